// Helpers for the window tests. The runner (main.cpp) owns the
// QApplication; a test gets its windows from one of the fixtures below,
// which delete them after it:
//
//   CreatedWindows   the program's five windows as start-up creates them
//   StartedProgram   the same, the main window shown and active
//   OwnWindows       a stand-in main window, for the windows a test of TForm
//                    or of the controls builds itself after it
//
//   auto* edit = Find<QLineEdit>(window, "Edit1");   // fails the test if absent
//   ShowActive(window);                               // MakeVisible + wait
//   Key(window, Qt::Key_Return);                      // to its focused control
//   ClickLeft(label);  DoubleClickLeft(label);
//   std::optional<int> code = RunLoopUntilExit([&] { Key(window, Qt::Key_Escape); });
//   WithMessageBox([&] { Key(window, Qt::Key_Return); },     // a real box, dismissed
//                  [](QMessageBox* box) { Key(box, Qt::Key_Escape); });
//   ui::AnsweredMessages answers;                     // no box at all (ui/toolkit/message_box.h)
#pragma once

#include <gtest/gtest.h>

#include <QAccessible>
#include <QString>
#include <QTest>
#include <QWidget>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "ui/toolkit/form.h"

class QMessageBox;

// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace falomir::uitest {

// The child named `name` of the given kind; a test failure when missing.
template <class Control>
Control* Find(const QWidget* window, const char* name) {
    auto* control = window->findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << "no control " << name << " of the expected kind";
    return control;
}

// The program's five windows as start-up creates them, all hidden, after
// the settings start-up makes first (the application name "Falomir", which
// the message box's title reads, and numbers in the comma locale); the
// windows destroyed after the test as start-up does at the end, the
// settings put back.
class CreatedWindows : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

  private:
    QString application_name_;
};

// The same, with the main window shown and active, as when the loop starts.
class StartedProgram : public CreatedWindows {
  protected:
    void SetUp() override;
};

// The first TForm created is the program's main window, whose close ends
// the run. This one has no controls; it counts its activations.
class StandInMain : public ui::TForm {
  public:
    StandInMain() : TForm("Falomir", QStringLiteral("Falomir"), QSize(384, 293), SizeOf::Outer) {}
    int activations = 0;

  protected:
    void FormActivate() override { ++activations; }
};

// For the tests of TForm itself and of the controls on a bare window, which
// need windows of their own: the stand-in main window, created first and
// shown active. The test builds its windows after it and deletes them
// before it goes.
class OwnWindows : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    StandInMain& Main() { return *main_; }

  private:
    std::unique_ptr<StandInMain> main_;
};

// The accessible interface a screen reader finds for `object`; a test
// failure when there is none.
QAccessibleInterface* Accessible(QObject* object);

// Makes the window visible and waits until it is the active window.
bool ShowActive(ui::TForm* window);

// Activates an already visible window, as a click on its title would.
bool Activate(QWidget* window);

// Presses and releases `key` on the control that has the window's focus
// (the window itself when none has), as the keyboard would.
void Key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The control with the window's focus, or null.
QWidget* Focused(const QWidget* window);

// Mouse clicks delivered through the window, as a real mouse does, at the
// control's centre or at `pos` in the control.
void ClickLeft(QWidget* control, std::optional<QPoint> pos = std::nullopt);
void DoubleClickLeft(QWidget* control);

// The columns a text's glyphs cover when drawn at x = 0, overhangs of
// italic and script glyphs included (first > last when nothing is drawn).
struct InkColumns {
    int first = std::numeric_limits<int>::max();
    int last = std::numeric_limits<int>::min();
};
InkColumns MeasureInk(const QFont& font, const QString& text);

// Every label of the window shows its whole one-line text with the mapped
// fonts: its advance and its ink fit the width, one line fits the height.
void ExpectTextsFit(const QWidget* window);

// Runs `open`, which opens a real message box (the program's or Qt's own)
// and returns once it is dismissed, and calls `while_open` with the box as
// soon as the box is shown and active, from the box's own modal loop;
// `while_open` dismisses it (a box it leaves open fails the test and is
// closed). Returns whether it was called. Where the box is incidental to
// what a test checks, ui::AnsweredMessages opens none instead.
bool WithMessageBox(const std::function<void()>& open,
                    const std::function<void(QMessageBox*)>& while_open);

// Posts `action` into a running message loop and returns the loop's exit
// code, or nothing when the loop did not end within `timeout_ms`.
std::optional<int> RunLoopUntilExit(const std::function<void()>& action, int timeout_ms = 5000);

}  // namespace falomir::uitest
