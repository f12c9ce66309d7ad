// What the windows tell a screen reader, beyond what Qt tells by itself.
//
// Qt already names buttons and unit buttons by their texts and labels by
// theirs, and the toolkit describes each unit button by its place in its
// group, "Jednostka, 2 z 4." (NewRadioButton), so Qt's own radio button
// interface says it. On top of that:
//   * each of the program's windows is a window (a "frame" on the desktop's
//     accessibility bus), named by its caption, minimised too, rather than
//     a bare pane;
//   * every label of ours offers its text through the text interface, so a
//     reader can read it and learns of a change of it as a text change;
//   * a result label keeps its text as its name (that is the result) and
//     names its line in its description, e.g. "Częstotliwość";
//   * a result that changes is announced as a text change (TLabel::SetCaption);
//   * a label that opens something offers its click as a press action
//     (TLabel::SetPressable);
//   * the calculators' input box offers its text as one run, without the
//     empty attribute runs of Qt's own interface that cut the last
//     character off what Orca reads;
//   * a window with a dialog border (the About window) is a dialog, so a
//     reader reads its text as it opens;
//   * a control may carry a description that is spoken as it changes
//     (SetSpokenDescription): the calculators' input box says the results.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace falomir::ui {

// Installs the program's accessible interfaces; call before the first
// window is created. Calling it again does nothing.
void InstallAccessibility();

// Names an input control by the prompt label in front of it ("Podaj
// częstotliwość :" names the box "Podaj częstotliwość"), and makes the label
// its buddy so readers relate the two. The prompts carry no accelerator, so
// nothing changes for the keyboard.
void NameByPrompt(QWidget* control, QLabel* prompt);

// Sets the control's accessible description and has a screen reader speak
// it now, if the control has the focus (ui/accessibility/spoken_description.cpp).
void SetSpokenDescription(QWidget* control, const QString& text);

// Has a screen reader speak `text` now, if the control (or, in a list, its
// current item) has the focus, leaving its description as it is.
void SayNow(QWidget* control, const QString& text);

// A result line as one spoken sentence: its padding and column spaces
// dropped, a full stop added unless it ends in one or in "!".
QString Sentence(const QString& line);

}  // namespace falomir::ui
