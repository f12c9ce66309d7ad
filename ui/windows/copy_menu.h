// Copying results: a right click on a result label opens a one-item menu,
// "Kopiuj", that puts the label's text on the clipboard, so that a computed
// frequency or wavelength can go into a log or another program without
// retyping. The keyboard does the same from anywhere in the window, where
// the focus already is: Alt+1 to Alt+5 copy the result line of that place
// (as the window shows them, top to bottom), Ctrl+Shift+C copies all of
// them, one line each with its name. A screen reader says what was copied.
#pragma once

#include <QString>
#include <initializer_list>

class QKeyEvent;
class QLabel;
class QWidget;

namespace falomir::ui {

// The menu's one item.
inline constexpr char kCopyItem[] = "Kopiuj";

// Gives each label the menu, and the labels' window the copy keys. What is
// copied is the label's text at the time, without its leading and trailing
// spaces (the results are padded with spaces for the eye, e.g. " HF"); the
// item is disabled while that leaves nothing. A left click stays what it
// was.
void InstallCopyMenu(std::initializer_list<QLabel*> labels);

// Copies by the copy keys in `window`, if `key` is one and the window has
// result labels; true when it was a copy key. What was copied, or that
// there was nothing, is said to a screen reader; an empty line or window
// leaves the clipboard as it was.
bool CopyByKey(QWidget* window, const QKeyEvent& key);

// The clipboard text of all result lines shown: "Częstotliwość: 7 MHz", one
// line each, top to bottom, empty ones left out.
QString AllResultsText(QWidget* window);

}  // namespace falomir::ui
