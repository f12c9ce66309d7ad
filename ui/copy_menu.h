// "Kopiuj" on the result labels: a right click on one opens a one-item menu
// that puts the label's text on the clipboard, so that a computed frequency
// or wavelength can go into a log or another program without retyping.
#pragma once

#include <initializer_list>

class QLabel;

namespace falomir::ui {

// The menu's one item.
inline constexpr char kCopyItem[] = "Kopiuj";

// Gives each label the menu. What is copied is the label's text at the time,
// without its leading and trailing spaces (the results are padded with
// spaces for the eye, e.g. " HF"); the item is disabled while that leaves
// nothing. A left click stays what it was.
void InstallCopyMenu(std::initializer_list<QLabel*> labels);

}  // namespace falomir::ui
