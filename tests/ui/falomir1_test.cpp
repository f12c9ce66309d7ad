// Start-up and the main menu window: the windows it creates, the ways the
// program ends, and the tool lines, clicked, pressed by a screen reader's
// press action and opened by their keys.
#include "ui/windows/falomir1.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QColor>
#include <functional>
#include <ostream>
#include <vector>

#include "tests/ui/ui_test.h"
#include "ui/startup.h"
#include "ui/toolkit/form.h"
#include "ui/windows/Unit1.h"
#include "ui/windows/czesto.h"
#include "ui/windows/fla.h"
#include "ui/windows/podzmetr.h"

namespace falomir::uitest {
namespace {

// Counts the times a window is shown.
class ShowCounter : public QObject {
  public:
    // The counter only watches the window and does not own it; Qt drops the filter when the
    // counter is destroyed, so one may live for a single loop pass.
    explicit ShowCounter(QWidget* window) { window->installEventFilter(this); }
    int shows = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Raising or activating a window that is already visible sends no Show event, which lets
        // the count tell opening from bringing forward.
        if (event->type() == QEvent::Show) {
            ++shows;
        }
        // False passes the event on, so the watched window behaves as it would without the
        // counter.
        return false;
    }
};

class MainMenu : public StartedProgram {};

TEST_F(MainMenu, StartUpCreatesTheFiveWindowsInOrderAllHiddenButTheMain) {
    QStringList names;
    for (const ui::TForm* form : ui::WindowSet::Program().InCreationOrder()) {
        names << form->objectName();
        EXPECT_EQ(form->isVisible(), form == Falomir) << form->objectName().toStdString();
    }
    // Comparing the joined names catches a wrong order, a missing window and an extra one in a
    // single check.
    EXPECT_EQ(names.join(QLatin1Char(' ')),
              QStringLiteral("Falomir czestotliwosc fala podzial AboutBox"));
    EXPECT_TRUE(Falomir->IsMainForm());
    EXPECT_EQ(QApplication::focusWidget(), Falomir->BitBtn1) << "the focus starts on Koniec";
}

TEST_F(MainMenu, EveryWayOfEndingTheProgramEndsTheLoopWithZero) {
    struct Row {
        const char* what;
        // The actions capture nothing; they reach the windows through the global pointers when
        // they run.
        std::function<void()> action;
    } const rows[] = {
        {"Enter right after start-up", [] { Key(Falomir, Qt::Key_Return); }},
        {"Esc", [] { Key(Falomir, Qt::Key_Escape); }},
        {"click on Koniec", [] { ClickLeft(Falomir->BitBtn1); }},
        {"close box", [] { Falomir->close(); }},
        {"Koniec with tool windows open",
         [] {
             // Two tool windows are left open on purpose: the loop has to end although they are
             // still visible.
             ClickLeft(Falomir->Label1);
             ClickLeft(Falomir->Label3);
             Falomir->BitBtn1->click();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // All rows run in the same started program, one loop after another. The Enter row comes
        // first because it relies on the focus that start-up left on Koniec.
        const std::optional<int> code = RunLoopUntilExit(row.action);
        ASSERT_TRUE(code.has_value()) << "the program did not end";
        EXPECT_EQ(*code, 0);
        // Puts back what the next row expects, the main window active with the focus on Koniec,
        // since an action may have closed it or put other windows in front.
        ASSERT_TRUE(Activate(Falomir));
        Falomir->BitBtn1->setFocus();
    }
}

// The ways a tool line is used: a mouse click, a screen reader's press
// action, or the main window's key for it (1, 2, 3) on the main row or the
// keypad. Used again on its window, open behind the main window, a key
// brings the window forward; a click or a press leaves it where it is.
enum class How { Click, PressAction, Key, KeypadKey };

// These names also become test name suffixes below, so they must stay unique and use only
// characters GoogleTest accepts there.
const char* NameOf(How how) {
    switch (how) {
        case How::Click:
            return "Click";
        case How::PressAction:
            return "PressAction";
        case How::Key:
            return "Key";
        case How::KeypadKey:
            return "KeypadKey";
    }
    return "?";
}

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of How.
void PrintTo(How how, std::ostream* out) {
    *out << NameOf(how);
}

bool BringsAnOpenWindowForward(How how) {
    return how == How::Key || how == How::KeypadKey;
}

struct ToolLine {
    ui::TLabel* line;
    ui::TForm* window;
    Qt::Key key;
};

// Dereferences Falomir and reads the window pointers at each call, so it may be called only once
// the program has started.
std::vector<ToolLine> ToolLines() {
    return {
        {Falomir->Label1, czestotliwosc, Qt::Key_1},
        {Falomir->Label2, fala, Qt::Key_2},
        {Falomir->Label3, podzial, Qt::Key_3},
    };
}

const QString& Press() {
    return QAccessibleActionInterface::pressAction();
}

// Null both when the object has no accessible interface and when that interface has no actions, so
// callers check before using it.
QAccessibleActionInterface* Actions(QObject* object) {
    QAccessibleInterface* iface = Accessible(object);
    return iface == nullptr ? nullptr : iface->actionInterface();
}

// Performs one use of the line in the given way and checks nothing about the outcome; that is left
// to the caller. Keys go to the main window, the click and the press to the line itself.
void Use(How how, const ToolLine& tool) {
    switch (how) {
        case How::Click:
            ClickLeft(tool.line);
            break;
        case How::PressAction:
            if (QAccessibleActionInterface* actions = Actions(tool.line)) {
                actions->doAction(Press());
            } else {
                // Recorded as a failure instead of dereferencing null; the test then carries on to
                // its own checks.
                ADD_FAILURE() << "no press action";
            }
            break;
        case How::Key:
            Key(Falomir, tool.key);
            break;
        case How::KeypadKey:
            Key(Falomir, tool.key, Qt::KeypadModifier);
            break;
    }
}

class ToolLineUse : public StartedProgram, public testing::WithParamInterface<How> {};

// Uses each line twice, first with its window hidden and then with it open behind the main window,
// and repeats this for each How.
TEST_P(ToolLineUse, EachLineTurnsRedAndOpensItsWindowOnce) {
    const QColor red(255, 0, 0);
    for (const ToolLine& tool : ToolLines()) {
        SCOPED_TRACE(tool.line->objectName().toStdString());
        // Created before the first use, so that opening is counted too.
        ShowCounter counter(tool.window);
        ASSERT_TRUE(Activate(Falomir));
        // Shows that the red seen next comes from this use, and that using the earlier lines did
        // not colour this one.
        EXPECT_NE(tool.line->FontColor(), red);
        Use(GetParam(), tool);
        EXPECT_EQ(tool.line->FontColor(), red);
        EXPECT_TRUE(tool.window->isVisible());
        // Waits until the tool window is really active; otherwise its late activation could undo
        // the switch back to the main window below.
        ASSERT_TRUE(QTest::qWaitForWindowActive(tool.window));

        // Again, with the window open behind the main window.
        ASSERT_TRUE(Activate(Falomir));
        Use(GetParam(), tool);
        if (BringsAnOpenWindowForward(GetParam())) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(tool.window)) << "not brought forward";
        } else {
            // Nothing is expected to happen here, so pending events are handled first; a window
            // that wrongly came forward would otherwise go unnoticed.
            QApplication::processEvents();
            EXPECT_TRUE(Falomir->isActiveWindow()) << "the open window came forward";
            EXPECT_FALSE(tool.window->isActiveWindow());
        }
        EXPECT_TRUE(tool.window->isVisible());
        EXPECT_EQ(counter.shows, 1) << "shown once, the first time";
        EXPECT_EQ(tool.line->FontColor(), red);
    }
    // A second pass after all lines have been used: opening a later window must not reset the
    // colour of an earlier line.
    for (const ToolLine& tool : ToolLines()) {
        EXPECT_EQ(tool.line->FontColor(), red) << "a used line stays red";
    }
    EXPECT_FALSE(AboutBox->isVisible());
}

INSTANTIATE_TEST_SUITE_P(MainMenu, ToolLineUse,
                         testing::Values(How::Click, How::PressAction, How::Key, How::KeypadKey),
                         [](const testing::TestParamInfo<How>& info) {
                             // Gives each run a readable name ending in, say, KeypadKey, where the
                             // default would be an index.
                             return NameOf(info.param);
                         });

// What a screen reader offers on a tool line: one action, press, in Polish,
// with no key of its own (the main window's 1, 2, 3 are told by Koniec).
TEST_F(MainMenu, ToolLinesOfferOnePressAction) {
    for (const ToolLine& tool : ToolLines()) {
        SCOPED_TRACE(tool.line->objectName().toStdString());
        QAccessibleActionInterface* actions = Actions(tool.line);
        ASSERT_NE(actions, nullptr);
        // Compares the whole list, so an additional action fails as much as a missing one.
        ASSERT_EQ(actions->actionNames(), QStringList{Press()});
        EXPECT_EQ(actions->localizedActionName(Press()), QStringLiteral("Naciśnij"));
        EXPECT_EQ(actions->localizedActionDescription(Press()), QStringLiteral("Naciśnij"));
        EXPECT_TRUE(actions->keyBindingsForAction(Press()).isEmpty());
    }
}

// The press action leaves the keyboard as it was, and labels that open
// nothing offer nothing to press.
TEST_F(MainMenu, KeyboardAndOtherLabelsUnchangedByThePressAction) {
    for (ui::TLabel* line : {Falomir->Label1, Falomir->Label2, Falomir->Label3}) {
        EXPECT_EQ(line->focusPolicy(), Qt::NoFocus) << line->objectName().toStdString();
    }
    // Tab and Shift+Tab still go round Koniec and O mnie alone.
    ASSERT_EQ(Focused(Falomir), Falomir->BitBtn1);
    // With two stops, two Tabs lead back to Koniec, and Shift+Tab from there wraps to O mnie. A
    // focusable tool line would show up as a third stop.
    Key(Falomir, Qt::Key_Tab);
    EXPECT_EQ(Focused(Falomir), Falomir->BitBtn2);
    Key(Falomir, Qt::Key_Tab);
    EXPECT_EQ(Focused(Falomir), Falomir->BitBtn1);
    Key(Falomir, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(Falomir), Falomir->BitBtn2);

    // The casts give the braced list one element type, which the loop needs to deduce it.
    for (QObject* label :
         {static_cast<QObject*>(Falomir->Label4), static_cast<QObject*>(czestotliwosc->czest),
          static_cast<QObject*>(podzial->Label1)}) {
        QAccessibleActionInterface* actions = Actions(label);
        // The interface itself exists on these labels as well; what sets them apart is the empty
        // list of actions.
        ASSERT_NE(actions, nullptr);
        EXPECT_TRUE(actions->actionNames().isEmpty()) << label->objectName().toStdString();
    }
}

TEST_F(MainMenu, ToolKeysWithCtrlOrAltAndOtherDigitsDoNothing) {
    Key(Falomir, Qt::Key_1, Qt::ControlModifier);
    Key(Falomir, Qt::Key_2, Qt::AltModifier);
    Key(Falomir, Qt::Key_4);
    Key(Falomir, Qt::Key_0, Qt::KeypadModifier);
    // Lets a window opened by a queued event appear before the check that none did.
    QApplication::processEvents();
    for (const ui::TForm* form : ui::WindowSet::Program().InCreationOrder()) {
        EXPECT_EQ(form->isVisible(), form == Falomir) << form->objectName().toStdString();
    }
    EXPECT_NE(Falomir->Label1->FontColor(), QColor(255, 0, 0));
}

TEST_F(MainMenu, OMnieOpensTheAboutWindowOnly) {
    ClickLeft(Falomir->BitBtn2);
    // Activation arrives asynchronously from the window system, hence a wait and not a plain
    // check.
    EXPECT_TRUE(QTest::qWaitForWindowActive(AboutBox));
    EXPECT_FALSE(czestotliwosc->isVisible());
    EXPECT_FALSE(fala->isVisible());
    EXPECT_FALSE(podzial->isVisible());
    // Its help kind adds nothing: F1 does nothing either.
    Key(AboutBox, Qt::Key_F1);
    Key(Falomir, Qt::Key_F1);
    EXPECT_TRUE(AboutBox->isVisible());
}

TEST_F(MainMenu, EveryTextFitsItsLabel) {
    ExpectTextsFit(Falomir);
}

// The rows fix the rule: directories go, the name ends at its first dot, and all but the first
// character become lower case. "C:/Programy/FaLoMiR.old.exe" loses ".old.exe" and gives "Falomir",
// while "faLOMIR.sh" keeps its small f. The last row extends the lowering to Polish letters.
TEST(ApplicationTitle, FileNameUpToTheFirstDotFirstCharacterAsItIs) {
    struct Row {
        const char* path;
        const char* title;
    } const rows[] = {
        {"/usr/bin/falomir", "falomir"},
        {"/usr/bin/Falomir", "Falomir"},
        {"/opt/FALOMIR.EXE", "Falomir"},
        {"C:/Programy/FaLoMiR.old.exe", "Falomir"},
        {"/usr/local/bin/faLOMIR.sh", "falomir"},
        {"/tmp/x", "x"},
        {"ŁÓDŹ.bin", "Łódź"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ui::ApplicationTitle(QString::fromUtf8(row.path)), QString::fromUtf8(row.title))
            << row.path;
    }
}

}  // namespace
}  // namespace falomir::uitest
