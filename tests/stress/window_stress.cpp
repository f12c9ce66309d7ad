// A seeded random run of the five windows, in-process on the offscreen
// platform: key presses, typing, pastes, clicks on any control, list
// selections, showing windows from the main menu, hiding them by "Koniec",
// Esc or the close box, activation changes, and the message boxes that
// failing computations open, dismissed by Enter, Esc, Space, a click on OK
// or the close box. After every step:
//   - none of the five windows has been destroyed;
//   - at most one message box is open, and it says one of the two texts;
//   - every result label of both calculators holds a text of an allowed
//     shape, and the band reference shows the selected band's row;
//   - a window that was hidden shows, when it is shown again, the input,
//     unit and results it had (the frequency window may be back on Hz).
//
//   FALOMIR_STRESS_SEED   the seed (default: a random one, printed)
//   FALOMIR_STRESS_STEPS  how many steps (default 20000)
//
// Actions that would end the program (Esc, "Koniec" or the close box of the
// main window) are left out: they would end the run.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/bands.h"
#include "core/separator.h"
#include "tests/support/result_shapes.h"
#include "ui/startup.h"
#include "ui/toolkit/form.h"

namespace {

using falomir::ui::TForm;

// Converts to UTF-8, which the core's string views, the log and stdio all use, so label texts can
// be compared with the band table directly.
std::string Utf8(const QString& text) {
    return text.toStdString();
}

// What a window shows that must survive hiding it.
struct Snapshot {
    QString input;
    // The zero-based index of the checked RadioButtonN, so RadioButton3 gives 2. It stays -1 when
    // the window has no such button or none is checked.
    int unit = -1;
    // Label texts in the fixed order of Take's name list. Comparing two snapshots relies on that
    // order being the same for both.
    std::vector<QString> texts;
    std::vector<int> selected;
};

// Runs as a chain of zero-delay timers on the Qt event loop: Run starts the chain, Step acts
// through Act or Dismiss and then calls Check, and Fail or the last step ends the loop. Random
// choices come from one seeded generator, so adding, removing or reordering a draw changes what an
// existing seed does from that point on.
class Stress : public QObject {
  public:
    // The seed is kept beside the generator because the summary and the replay line of a failure
    // both print it.
    Stress(std::uint64_t seed, int steps) : seed_(seed), steps_(steps), random_(seed) {}

    // Returns the exit code of the program: 0 after the full number of steps, 1 for any failure.
    // The forms must already have been created, and the object can be run once, since its flags
    // and counters are not reset.
    int Run() {
        for (TForm* form : falomir::ui::WindowSet::Program().InCreationOrder()) {
            // Held through QPointer, which turns null when its object is destroyed. That is how
            // Check can notice a lost window instead of following a dangling pointer.
            forms_.emplace_back(form);
        }
        if (forms_.size() != 5) {
            Fail("start-up made " + std::to_string(forms_.size()) + " windows, not 5");
            return 1;
        }
        // The first form in creation order is taken as the main window. It has to be active before
        // the first step, because PressKey, Type and Paste do nothing while no window has the
        // focus.
        Main()->MakeVisible();
        if (!QTest::qWaitForWindowActive(Main())) {
            Fail("the main window did not become active");
            return 1;
        }
        // Recorded after the main window is up, so its first appearance is not counted as a show.
        // Every form gets an entry here, which CheckHiddenAndShown then compares with.
        for (const auto& form : forms_) {
            was_visible_[form.data()] = form->isVisible();
        }
        clock_.start();
        // The timer fires only once exec() is running. Because this object is the timer's context,
        // a step still queued when the object is destroyed is dropped.
        QTimer::singleShot(0, this, &Stress::Step);
        QApplication::exec();
        // Step and Fail set their flag before they call exit(), so a loop that ends with neither
        // flag set was ended by something the windows did.
        if (!failed_ && !finished_) {
            Fail("the program's message loop ended");
        }
        if (failed_) {
            return 1;
        }
        std::printf(
            "window stress: seed %llu, %d steps in %.1f s: %d keys, %d typed texts, %d pastes, "
            "%d clicks, %d calculations, %d shows, %d hides, %d message boxes dismissed\n",
            static_cast<unsigned long long>(seed_), done_,
            static_cast<double>(clock_.elapsed()) / 1000.0, keys_, typed_, pastes_, clicks_,
            computations_, shows_, hides_, dismissed_);
        return 0;
    }

  private:
    // One step: act, then check. The next step is queued first, so that it
    // also runs inside the message loop of a message box the action opens.
    //
    // QTest's input functions run the event loop, so a queued step can start
    // inside an action. It may run only when that action is waiting in a
    // message box it opened; otherwise it waits its turn.
    void Step() {
        if (failed_ || finished_) {
            return;
        }
        // Queued even when this call is about to return without acting, so a waiting step simply
        // tries again on the next pass of the event loop.
        QTimer::singleShot(0, this, &Stress::Step);
        QMessageBox* box = OpenBox();
        // Example: a step begins with no box and pushes null. Its click opens box B, so a queued
        // step now sees B, which differs from null, and runs inside B's loop, pushing B. While
        // that inner step sends keys, further steps find B on top, or no box once B has closed,
        // and return. Without this test a second action could start halfway through the first.
        if (!entry_boxes_.empty() && (box == nullptr || box == entry_boxes_.back())) {
            return;
        }
        entry_boxes_.push_back(box);
        // With the count used up, no new actions start. Steps go on only to dismiss open boxes, so
        // the nested loops unwind before the run ends.
        if (done_ >= steps_) {
            // No box here also means that this is the outermost step: a nested one with no box has
            // already returned above. Exiting at this point therefore leaves no action half done.
            if (box == nullptr) {
                finished_ = true;
                entry_boxes_.pop_back();
                QCoreApplication::exit(0);
                return;
            }
            Dismiss(box);  // only wind down
        } else {
            // Counted before acting, so that the log lines of this step carry its number and steps
            // nested inside the action get higher ones. An action that finds nothing to do still
            // uses up its step.
            ++done_;
            // In about half of the steps with a box open, the ordinary actions go on behind it,
            // which tests that the box's modality holds them back. The draw is made only when
            // there is a box.
            if (box != nullptr && Chance(50)) {
                Dismiss(box);
            } else {
                Act();
            }
        }
        Check();
        entry_boxes_.pop_back();
    }

    // --- choosing ----------------------------------------------------------

    bool Chance(int percent) { return Pick(100) < percent; }
    // Gives 0 to n - 1, both included. n must be at least 1, as the distribution needs a range
    // that is not reversed.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    template <class T>
    const T& PickOf(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Pick(static_cast<int>(items.size())))];
    }

    TForm* Main() const { return forms_.front().data(); }
    // Finds a window by object name and gives null when none matches. SelectBand, CheckCalculator
    // and CheckReference use the result directly, so the names they pass must be those of created
    // forms.
    TForm* Form(const char* name) const {
        for (const auto& form : forms_) {
            if (form && form->objectName() == QLatin1String(name)) {
                return form.data();
            }
        }
        return nullptr;
    }

    std::vector<TForm*> Visible() const {
        std::vector<TForm*> visible;
        for (const auto& form : forms_) {
            if (form && form->isVisible()) {
                visible.push_back(form.data());
            }
        }
        return visible;
    }

    // Gives the box that is modal now, or null when there is none or the active modal widget is of
    // another kind. With several boxes it sees just one, which is why Check counts the top-level
    // widgets instead.
    static QMessageBox* OpenBox() {
        return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    }

    // Would this end the program? Only the main window's cancel does.
    bool EndsProgram(QWidget* control) const {
        return control != nullptr && control->window() == Main() &&
               control == Main()->CancelButton();
    }

    // --- acting --------------------------------------------------------------

    void Log(std::string what) {
        log_.push_back(std::to_string(done_) + ": " + std::move(what));
        if (log_.size() > 25) {
            log_.pop_front();
        }
    }

    // The bounds are cumulative, so each share is the difference from the bound before: keys 18%,
    // typing 8%, calculations 10%, pastes 4%, clicks 30%, main menu 10%, bands 5%, close box 5%,
    // activation 10%. A new action has to take its share from a neighbour.
    void Act() {
        const int roll = Pick(100);
        if (roll < 18) {
            PressKey();
        } else if (roll < 26) {
            Type();
        } else if (roll < 36) {
            Compute();
        } else if (roll < 40) {
            Paste();
        } else if (roll < 70) {
            ClickControl();
        } else if (roll < 80) {
            OpenFromMainMenu();
        } else if (roll < 85) {
            SelectBand();
        } else if (roll < 90) {
            CloseBox();
        } else {
            ActivateWindow();
        }
    }

    void PressKey() {
        static const std::vector<Qt::Key> kKeys = {
            Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Left,      Qt::Key_Right,  Qt::Key_Up,
            Qt::Key_Down,  Qt::Key_Return,  Qt::Key_Enter,     Qt::Key_Escape, Qt::Key_Space,
            Qt::Key_Home,  Qt::Key_End,     Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_F1,
            Qt::Key_Comma, Qt::Key_Period,  Qt::Key_A,         Qt::Key_7,      Qt::Key_PageDown};
        // Repeated entries act as weights: five of the nine are NoModifier, so a little over half
        // of the keys are sent plain.
        static const std::vector<Qt::KeyboardModifiers> kModifiers = {
            Qt::NoModifier,      Qt::NoModifier,  Qt::NoModifier,
            Qt::NoModifier,      Qt::NoModifier,  Qt::ShiftModifier,
            Qt::ControlModifier, Qt::AltModifier, Qt::KeypadModifier};
        QWindow* window = QGuiApplication::focusWindow();
        if (window == nullptr) {
            return;
        }
        const Qt::Key key = PickOf(kKeys);
        const Qt::KeyboardModifiers modifiers = PickOf(kModifiers);
        QWidget* focused = QApplication::focusWidget();
        // False while a message box is the active window, so Esc and Enter still reach the box
        // even when it was opened over the main window.
        const bool main = QApplication::activeWindow() == Main();
        // Esc is skipped anywhere in the main window, but Enter and Space only while its cancel
        // button has the focus, since those keys press the focused button.
        if (main && (key == Qt::Key_Escape ||
                     ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
                      EndsProgram(focused)))) {
            return;
        }
        Log("key " + std::to_string(key) + " mods " + std::to_string(modifiers.toInt()) + " to " +
            Utf8(focused != nullptr ? focused->objectName() : window->objectName()));
        ++keys_;
        QTest::keyClick(window, key, modifiers);
    }

    // Joins one to six pieces, so valid fragments can combine into odd ones: "1e12" followed by
    // "300" reads "1e12300", and "," twice gives a doubled separator. The pieces outside ASCII
    // include a character that takes two UTF-16 units and a right-to-left override.
    QString RandomText() {
        static const QStringList kPieces = {"0",
                                            "1",
                                            "2",
                                            "3",
                                            "5",
                                            "7",
                                            "9",
                                            "00",
                                            ",",
                                            ".",
                                            "e",
                                            "E",
                                            "-",
                                            "+",
                                            " ",
                                            "e-",
                                            "e+",
                                            "1e12",
                                            "300",
                                            "0,0001",
                                            "3000",
                                            "1e-30",
                                            "1,8e-30",
                                            "1e306",
                                            "abc",
                                            QString::fromUtf8("\u0105"),
                                            QString::fromUtf8("\u20AC"),
                                            QString::fromUtf8("\U0001F4E1"),
                                            QString::fromUtf8("\u202E"),
                                            QString::fromUtf8("\u066B"),
                                            QString(QChar(0x09))};
        QString text;
        const int n = 1 + Pick(6);
        for (int i = 0; i < n; ++i) {
            text += kPieces[Pick(static_cast<int>(kPieces.size()))];
        }
        return text;
    }

    // Types into the focused input box, one key event per character.
    void Type() {
        QWindow* window = QGuiApplication::focusWindow();
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (window == nullptr || edit == nullptr) {
            return;
        }
        const QString text = RandomText();
        Log("type \"" + Utf8(text) + "\"");
        ++typed_;
        // In the other 70% of cases the text goes in at the cursor or over the current selection,
        // so inputs also grow out of earlier leftovers.
        if (Chance(30)) {
            QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);  // replace it all
        }
        TypeInto(window, text);
    }

    // A number as a user would type it, mostly with the program's separator:
    // digits, maybe a fraction, maybe an exponent around the unit and band
    // limits, now and then a sign.
    QString RandomNumber() {
        const std::string_view sv = falomir::DecimalSeparator();
        const QString separator = QString::fromUtf8(sv.data(), static_cast<qsizetype>(sv.size()));
        QString text;
        if (Chance(8)) {
            text += Chance(50) ? "-" : "+";
        }
        // Counting down from Pick(4) to 0 gives one to four digits: a draw of 0 still writes one,
        // a draw of 3 writes four. The fraction below works the same way, so a separator is always
        // followed by a digit.
        for (int i = Pick(4); i >= 0; --i) {
            text += QChar('0' + Pick(10));
        }
        if (Chance(40)) {
            text += Chance(90) ? separator : QStringLiteral(".");
            for (int i = Pick(4); i >= 0; --i) {
                text += QChar('0' + Pick(10));
            }
        }
        if (Chance(40)) {
            // Pick(95) is 0 to 94, so the exponent runs from -40 to 54.
            text += QStringLiteral("e%1").arg(Pick(95) - 40);
        }
        return text;
    }

    static void TypeInto(QWindow* window, const QString& text) {
        for (const QChar c : text) {
            // Qt's key codes for ASCII letters and digits equal the upper-case character, so "e"
            // is sent as Key_E while the event's text keeps the lower-case "e". Other characters
            // have no such code and travel in the text alone. A character beyond the 16-bit range
            // is sent as two events, one for each half.
            const Qt::Key key =
                c.unicode() < 0x80 ? static_cast<Qt::Key>(c.toUpper().unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, window, key, QString(c), Qt::NoModifier);
        }
    }

    // A whole calculation: click into a calculator's input box, type over
    // it (now and then odd text), maybe pick a unit, then Enter or OK.
    void Compute() {
        // A visible window counts as a calculator if it has an Edit1, so the band reference and
        // the main menu need no special case as long as they have none.
        std::vector<TForm*> calculators;
        for (TForm* form : Visible()) {
            if (form->findChild<QLineEdit*>(QStringLiteral("Edit1")) != nullptr) {
                calculators.push_back(form);
            }
        }
        if (calculators.empty()) {
            return;
        }
        TForm* window = PickOf(calculators);
        QWindow* handle = window->windowHandle();
        auto* edit = window->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        // Sends the click to the window at the control's position instead of to the control
        // itself, so that Qt's own hit testing and modal blocking decide who receives it.
        const auto click = [&](QWidget* control, QPoint at) {
            QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, control->mapTo(window, at));
        };
        click(edit, edit->rect().center());
        if (QApplication::focusWidget() != edit) {
            return;  // a message box holds the input back
        }
        const QString text = Chance(85) ? RandomNumber() : RandomText();
        // Ctrl+A selects the old input and the first typed character replaces it, so the text
        // computed does not depend on earlier steps.
        QTest::keyClick(handle, Qt::Key_A, Qt::ControlModifier);
        TypeInto(handle, text);
        std::string unit = "as it was";
        if (Chance(60)) {
            const int index = Pick(4);
            if (auto* button = window->findChild<QRadioButton*>(
                    QStringLiteral("RadioButton%1").arg(index + 1))) {
                unit = std::to_string(index);
                // Aims near the left edge, where the button's round mark is, and not at the
                // centre, which can fall on empty space beside a short caption.
                click(button, QPoint(8, button->height() / 2));
            }
        }
        const bool enter = Chance(50);
        Log("compute " + Utf8(window->objectName()) + " \"" + Utf8(text) + "\" unit " + unit +
            (enter ? " Enter" : " OK"));
        ++computations_;
        if (enter) {
            // Clicking a unit can move the focus to its radio button. The focus goes back to the
            // input box first, so that Enter is pressed from there, as after typing.
            if (QApplication::focusWidget() != edit) {
                click(edit, edit->rect().center());
            }
            QTest::keyClick(handle, Qt::Key_Return);
        } else if (auto* ok = window->findChild<QWidget*>(QStringLiteral("BitBtn1"))) {
            click(ok, ok->rect().center());
        }
    }

    // A hostile paste through the clipboard and Ctrl+V.
    void Paste() {
        QWindow* window = QGuiApplication::focusWindow();
        if (window == nullptr || qobject_cast<QLineEdit*>(QApplication::focusWidget()) == nullptr) {
            return;
        }
        // Very long runs, an exponent padded with zeros, an invisible direction mark, a leading
        // NUL and bare separators. The 40000 nines exceed QLineEdit's default limit of 32767
        // characters, and "1e4931" and "1e-4951" lie near the two ends of the 80-bit extended
        // range.
        static const std::vector<QString> kPastes = {
            QString(40000, QChar('9')),
            QString(5000, QChar(' ')) + "7",
            "1e" + QString(3000, QChar('0')) + "5",
            QString::fromUtf8("7\u200F,5"),
            QString(QChar(0)) + "7",
            "1e4931",
            "1e-4951",
            "0," + QString(5200, QChar('0')) + "1",
            QString::fromUtf8("\xF0\x9F\x93\xA1 7"),
            ",,,,",
        };
        const QString& text = PickOf(kPastes);
        // Only the length is logged, because a paste of 40000 characters would bury the other
        // actions in a failure report.
        Log("paste " + std::to_string(text.size()) + " characters");
        ++pastes_;
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    }

    // A click (now and then a double click) on any visible control of any
    // visible window, through the window system, so that a message box's
    // modality holds it back as it would a real mouse.
    void ClickControl() {
        std::vector<TForm*> windows = Visible();
        if (windows.empty()) {
            return;
        }
        TForm* window = PickOf(windows);
        std::vector<QWidget*> controls;
        for (QWidget* control : window->Client()->findChildren<QWidget*>()) {
            // Controls without a name are passed over because the log identifies a control by its
            // name. The main window's cancel button is left out here, as a click on it would end
            // the run.
            if (control->isVisible() && !control->objectName().isEmpty() && !EndsProgram(control)) {
                controls.push_back(control);
            }
        }
        if (controls.empty()) {
            return;
        }
        QWidget* control = PickOf(controls);
        // A point of the control inside the window (a result label can be
        // wider than its window).
        const QRect area = QRect(control->mapTo(window, QPoint(0, 0)), control->size())
                               .intersected(window->rect());
        if (area.isEmpty()) {
            return;
        }
        const QPoint at(area.left() + Pick(area.width()), area.top() + Pick(area.height()));
        const bool twice = Chance(10);
        Log(std::string(twice ? "double click " : "click ") + Utf8(window->objectName()) + "." +
            Utf8(control->objectName()));
        ++clicks_;
        if (twice) {
            QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        } else {
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        }
    }

    // One of the main menu's three lines or "O mnie".
    void OpenFromMainMenu() {
        // Clicks here count in clicks_, not in shows_: a show is counted only when
        // CheckHiddenAndShown sees a window turn visible, and the window may already be open or a
        // message box may block the click.
        static const std::vector<const char*> kNames = {"Label1", "Label2", "Label3", "BitBtn2"};
        const char* name = PickOf(kNames);
        auto* control = Main()->findChild<QWidget*>(QLatin1String(name));
        if (control == nullptr || !Main()->isVisible()) {
            return;
        }
        Log(std::string("main menu ") + name);
        ++clicks_;
        QTest::mouseClick(Main()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          control->mapTo(Main(), control->rect().center()));
    }

    void SelectBand() {
        TForm* reference = Form("podzial");
        auto* list = reference->findChild<QListWidget*>(QStringLiteral("ListBox1"));
        if (!reference->isVisible() || list == nullptr || list->count() == 0) {
            return;
        }
        const int row = Pick(list->count());
        // Scrolling comes first because visualItemRect gives the place relative to the viewport as
        // it is now scrolled. Taken earlier, the point could lie outside the visible list and the
        // click would miss the row.
        list->scrollToItem(list->item(row));
        const QRect item = list->visualItemRect(list->item(row));
        if (item.isEmpty()) {
            return;
        }
        // Ctrl with a click can take the selection off a row, which leads CheckReference into its
        // case without a selection.
        const Qt::KeyboardModifiers modifiers = Chance(10) ? Qt::ControlModifier : Qt::NoModifier;
        Log("select band " + std::to_string(row));
        ++clicks_;
        QTest::mouseClick(reference->windowHandle(), Qt::LeftButton, modifiers,
                          list->viewport()->mapTo(reference, item.center()));
    }

    void CloseBox() {
        // The main window is left out because closing it ends the program.
        std::vector<TForm*> windows;
        for (TForm* form : Visible()) {
            if (form != Main()) {
                windows.push_back(form);
            }
        }
        if (windows.empty()) {
            return;
        }
        TForm* window = PickOf(windows);
        Log("close box " + Utf8(window->objectName()));
        window->close();
    }

    void ActivateWindow() {
        std::vector<TForm*> windows = Visible();
        if (windows.empty()) {
            return;
        }
        TForm* window = PickOf(windows);
        Log("activate " + Utf8(window->objectName()));
        window->activateWindow();
    }

    // Tries one of five ways with equal chance. A try may leave the box open; a later step then
    // finds it again and picks anew.
    void Dismiss(QMessageBox* box) {
        QWindow* window = box->windowHandle();
        switch (Pick(5)) {
            case 0:
                Log("message box: Enter");
                QTest::keyClick(window, Qt::Key_Return);
                break;
            case 1:
                Log("message box: Esc");
                QTest::keyClick(window, Qt::Key_Escape);
                break;
            case 2:
                Log("message box: Space");
                QTest::keyClick(window, Qt::Key_Space);
                break;
            case 3: {
                Log("message box: click OK");
                // value(0) gives null for an empty list, where indexing would not be allowed.
                QAbstractButton* ok = box->buttons().value(0);
                if (ok != nullptr) {
                    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                                      ok->mapTo(box, ok->rect().center()));
                }
                break;
            }
            default:
                Log("message box: close box");
                box->close();
                break;
        }
        // Only a box that really went away is counted. The box is read after the event that may
        // close it, so it has to outlive that event.
        if (!box->isVisible()) {
            ++dismissed_;
        }
    }

    // --- checking ------------------------------------------------------------

    void Check() {
        // The action, or a step nested inside it, may already have failed. The windows are then
        // left alone while the loops unwind.
        if (failed_) {
            return;
        }
        // Has to come first: the checks below use the window pointers without testing them.
        for (const auto& form : forms_) {
            if (!form) {
                return Fail("a window was destroyed");
            }
        }
        int boxes = 0;
        // Looks through all top-level widgets, since activeModalWidget() would show one box even
        // if a second were open behind it.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(top); box != nullptr && box->isVisible()) {
                ++boxes;
                const QString text = box->text();
                if (text != QString::fromUtf8("błąd") && text != QString::fromUtf8("BŁĄD !!!")) {
                    return Fail("a message box says \"" + Utf8(text) + "\"");
                }
            }
        }
        if (boxes > 1) {
            return Fail(std::to_string(boxes) + " message boxes are open");
        }
        CheckCalculator("czestotliwosc", falomir::shapes::Calculator::kFrequency);
        CheckCalculator("fala", falomir::shapes::Calculator::kWavelength);
        CheckReference();
        CheckHiddenAndShown();
    }

    // A missing label gives a marker text instead of an empty one, so that it cannot pass for a
    // label that is merely blank.
    static QString LabelText(TForm* window, const char* name) {
        auto* label = window->findChild<QLabel*>(QLatin1String(name));
        return label != nullptr ? label->text() : QStringLiteral("<no label>");
    }

    void CheckCalculator(const char* name, falomir::shapes::Calculator calculator) {
        TForm* window = Form(name);
        std::array<std::string, 5> fields;
        const std::array<const char*, 5> kNames = {"czest", "dlugo", "podzi", "oznac", "nomen"};
        for (std::size_t i = 0; i < fields.size(); ++i) {
            fields[i] = Utf8(LabelText(window, kNames[i]));
        }
        // The current separator is accepted along with the three listed ones.
        const std::array<std::string_view, 4> separators = {
            falomir::DecimalSeparator(), falomir::shapes::kSeparators[0],
            falomir::shapes::kSeparators[1], falomir::shapes::kSeparators[2]};
        const std::string why = falomir::shapes::CheckResultTexts(calculator, fields, separators);
        if (!why.empty()) {
            Fail(std::string(name) + ": " + why);
        }
    }

    void CheckReference() {
        TForm* window = Form("podzial");
        auto* list = window->findChild<QListWidget*>(QStringLiteral("ListBox1"));
        const std::array<QString, 5> texts = {
            LabelText(window, "zakre"), LabelText(window, "oznac"), LabelText(window, "nomen"),
            LabelText(window, "zast1"), LabelText(window, "zast2")};
        const auto shows = [&](const falomir::ReferenceBand& band) {
            const std::array<std::string_view, 5> row = {band.zakre, band.oznac, band.nomen,
                                                         band.zast1, band.zast2};
            for (std::size_t i = 0; i < row.size(); ++i) {
                if (Utf8(texts[i]) != row[i]) {
                    return false;
                }
            }
            return true;
        };
        const int selected = list != nullptr && !list->selectedItems().isEmpty()
                                 ? list->row(list->selectedItems().front())
                                 : -1;
        // The row number is used as the index into kReferenceBands, so the list must hold the
        // bands in the order of that table.
        if (selected >= 0) {
            if (!shows(falomir::kReferenceBands[static_cast<std::size_t>(selected)])) {
                Fail("the band reference does not show the selected band " +
                     std::to_string(selected));
            }
            return;
        }
        // With nothing selected there are two valid states: all five labels empty, or all five
        // still showing one and the same band. A mixture of two bands' texts fails.
        bool any =
            std::all_of(texts.begin(), texts.end(), [](const QString& t) { return t.isEmpty(); });
        for (const falomir::ReferenceBand& band : falomir::kReferenceBands) {
            any = any || shows(band);
        }
        if (!any) {
            Fail("the band reference shows texts of no band");
        }
    }

    // Works for every window: what a window lacks keeps its default or marker value, so it
    // compares equal in both snapshots and needs no case of its own.
    static Snapshot Take(TForm* window) {
        Snapshot s;
        if (auto* edit = window->findChild<QLineEdit*>(QStringLiteral("Edit1"))) {
            s.input = edit->text();
        }
        for (int i = 0; i < 4; ++i) {
            auto* unit =
                window->findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(i + 1));
            if (unit != nullptr && unit->isChecked()) {
                s.unit = i;
            }
        }
        for (const char* name :
             {"czest", "dlugo", "podzi", "oznac", "nomen", "zakre", "zast1", "zast2"}) {
            s.texts.push_back(LabelText(window, name));
        }
        if (auto* list = window->findChild<QListWidget*>(QStringLiteral("ListBox1"))) {
            for (QListWidgetItem* item : list->selectedItems()) {
                s.selected.push_back(list->row(item));
            }
        }
        return s;
    }

    static std::string Describe(const Snapshot& s) {
        std::string text =
            "  input \"" + Utf8(s.input) + "\", unit " + std::to_string(s.unit) + ", selected";
        for (int row : s.selected) {
            text += " " + std::to_string(row);
        }
        for (const QString& t : s.texts) {
            text += "\n    \"" + Utf8(t) + "\"";
        }
        return text;
    }

    // Detects changes by comparing visibility with the previous check. Visible then hidden takes a
    // snapshot; hidden then visible compares with it and drops it. A window hidden and shown again
    // between two checks leaves no trace here.
    void CheckHiddenAndShown() {
        for (const auto& form : forms_) {
            TForm* window = form.data();
            const bool visible = window->isVisible();
            // A reference into the map, so the assignment at the end of the loop stores the state
            // for the next check. It must stay after the comparisons, which need the old value.
            bool& was = was_visible_[window];
            if (was && !visible) {
                ++hides_;
                // Taken after the window has gone: hiding a widget leaves its texts and selection
                // in place, so they can still be read.
                hidden_[window] = Take(window);
            } else if (!was && visible) {
                ++shows_;
                // A window shown for the first time has no snapshot, so it is counted but not
                // compared.
                if (const auto it = hidden_.find(window); it != hidden_.end()) {
                    const Snapshot now = Take(window);
                    const Snapshot& then = it->second;
                    // The frequency window returns to Hz as it becomes active.
                    const bool unit_ok =
                        now.unit == then.unit ||
                        (window->objectName() == QLatin1String("czestotliwosc") && now.unit == 0);
                    if (now.input != then.input || !unit_ok || now.texts != then.texts ||
                        now.selected != then.selected) {
                        return Fail(Utf8(window->objectName()) +
                                    " shown again does not show what it had when hidden:\n" +
                                    Describe(then) + "\n  now\n" + Describe(now));
                    }
                    hidden_.erase(it);
                }
            }
            was = visible;
        }
    }

    // Reports the first failure only; later calls return at once, so follow-on errors do not hide
    // the cause. It does not stop its caller, so a check that should go no further has to return
    // after it.
    void Fail(const std::string& what) {
        if (failed_) {
            return;
        }
        failed_ = true;
        std::fprintf(stderr, "window stress FAILED at step %d: %s\n", done_, what.c_str());
        std::fprintf(stderr, "last actions:\n");
        for (const std::string& line : log_) {
            std::fprintf(stderr, "  %s\n", line.c_str());
        }
        std::fprintf(stderr, "replay with FALOMIR_STRESS_SEED=%llu FALOMIR_STRESS_STEPS=%d\n",
                     static_cast<unsigned long long>(seed_), steps_);
        // Close any message box so that every loop can end.
        if (QMessageBox* box = OpenBox()) {
            box->done(0);
        }
        QCoreApplication::exit(1);
    }

    std::uint64_t seed_;
    int steps_;
    std::mt19937_64 random_;
    // In creation order, the main window first.
    std::vector<QPointer<TForm>> forms_;
    std::map<TForm*, bool> was_visible_;
    // Holds windows that were seen to go away and have not been seen again since.
    std::map<TForm*, Snapshot> hidden_;
    std::deque<std::string> log_;
    // The message box open when each running step began (null for none).
    std::vector<QMessageBox*> entry_boxes_;
    QElapsedTimer clock_;
    int done_ = 0;
    bool failed_ = false;
    bool finished_ = false;
    int keys_ = 0, typed_ = 0, pastes_ = 0, clicks_ = 0, computations_ = 0, shows_ = 0, hides_ = 0,
        dismissed_ = 0;
};

// Reads a decimal number. A variable that is unset, empty, not a number or too large gives the
// other value.
std::uint64_t EnvOr(const char* name, std::uint64_t otherwise) {
    const QByteArray value = qgetenv(name);
    bool ok = false;
    const qulonglong parsed = value.toULongLong(&ok);
    return ok ? parsed : otherwise;
}

}  // namespace

// The offscreen platform says so for every window operation it lacks.
void QuietPlatform(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Dropped whatever its type. Everything else is printed here because an installed handler
    // replaces Qt's own output.
    if (message.startsWith(QLatin1String("This plugin does not support"))) {
        return;
    }
    std::fprintf(stderr, "%s\n", Utf8(message).c_str());
    if (type == QtFatalMsg) {
        std::abort();
    }
}

int main(int argc, char** argv) {
    // Installed before QApplication exists, so that messages from loading the platform plugin pass
    // through it too.
    qInstallMessageHandler(QuietPlatform);
    // A platform set by the caller wins, so the run can be watched on a real display. It has to be
    // settled here because the QApplication constructor loads the plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const std::uint64_t seed = EnvOr("FALOMIR_STRESS_SEED", std::random_device{}());
    const int steps = static_cast<int>(EnvOr("FALOMIR_STRESS_STEPS", 20000));
    std::printf("window stress: seed %llu, %d steps (FALOMIR_STRESS_SEED replays)\n",
                static_cast<unsigned long long>(seed), steps);
    // Puts the seed out before the first step: if the run crashes, text still in the buffer would
    // be lost, and with it the means to replay.
    std::fflush(stdout);
    // As start-up does, in the Polish locale the program is made for.
    QApplication::setQuitOnLastWindowClosed(false);
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    // QLocale() yields the default set on the line before, so the order matters: for Polish the
    // decimal point is a comma.
    falomir::SetDecimalSeparator(QLocale().decimalPoint().toStdString());
    falomir::ui::CreateForms();
    // The Stress object is a temporary that is gone by the end of this statement, so no queued
    // step can reach the forms while they are being destroyed.
    const int result = Stress(seed, steps).Run();
    falomir::ui::DestroyForms();
    return result;
}
