// The keys the program's windows share: Enter and Esc click the default and
// cancel buttons, Tab walks the tab stops, the arrows on buttons walk the
// whole tab order. One application-wide filter applies them to the TForms
// only; message boxes and other windows keep Qt's own keys.
#pragma once

class QKeyEvent;
class QWidget;

namespace falomir::ui {

class TForm;

// Keys of the windows' own, tried after the shared rules left a key alone;
// true when one took it.
using WindowKeys = bool (*)(QWidget* window, const QKeyEvent& key);

// Installs the filter on the application once, with the windows' own keys
// if given; later calls do nothing.
void InstallKeyRules(WindowKeys window_keys = nullptr);

// Applies the rules to a key pressed in `form`; true when they took it.
bool HandleKey(TForm& form, QKeyEvent* event);

// Moves the focus to the next (or previous) control of the tab order that
// can take it, wrapping round: with `tab_stops_only` the tab stops alone,
// otherwise every control, checking a unit button reached that way.
void MoveFocus(TForm& form, bool forward, bool tab_stops_only);

}  // namespace falomir::ui
