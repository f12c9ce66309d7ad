// Start-up and the main menu window: the windows it creates, the ways the
// program ends, and the tool lines.
#include "ui/falomir1.h"

#include <QApplication>
#include <QColor>

#include "tests/ui/ui_test.h"
#include "ui/Unit1.h"
#include "ui/czesto.h"
#include "ui/fla.h"
#include "ui/podzmetr.h"
#include "ui/startup.h"
#include "ui/window_set.h"

namespace falomir::uitest {
namespace {

// Counts the times a window is shown.
class ShowCounter : public QObject {
  public:
    explicit ShowCounter(QWidget* window) { window->installEventFilter(this); }
    int shows = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            ++shows;
        }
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
    EXPECT_EQ(names.join(QLatin1Char(' ')),
              QStringLiteral("Falomir czestotliwosc fala podzial AboutBox"));
    EXPECT_TRUE(Falomir->IsMainForm());
    EXPECT_EQ(QApplication::focusWidget(), Falomir->BitBtn1) << "the focus starts on Koniec";
}

TEST_F(MainMenu, EveryWayOfEndingTheProgramEndsTheLoopWithZero) {
    struct Row {
        const char* what;
        std::function<void()> action;
    } const rows[] = {
        {"Enter right after start-up", [] { Key(Falomir, Qt::Key_Return); }},
        {"Esc", [] { Key(Falomir, Qt::Key_Escape); }},
        {"click on Koniec", [] { ClickLeft(Falomir->BitBtn1); }},
        {"close box", [] { Falomir->close(); }},
        {"Koniec with tool windows open",
         [] {
             ClickLeft(Falomir->Label1);
             ClickLeft(Falomir->Label3);
             Falomir->BitBtn1->click();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::optional<int> code = RunLoopUntilExit(row.action);
        ASSERT_TRUE(code.has_value()) << "the program did not end";
        EXPECT_EQ(*code, 0);
        ASSERT_TRUE(Activate(Falomir));
        Falomir->BitBtn1->setFocus();
    }
}

TEST_F(MainMenu, EachToolLineTurnsRedAndOpensItsWindow) {
    struct Row {
        ui::TLabel* line;
        ui::TForm* window;
    } const rows[] = {
        {Falomir->Label1, czestotliwosc},
        {Falomir->Label2, fala},
        {Falomir->Label3, podzial},
    };
    const QColor text = Falomir->Label1->FontColor();
    EXPECT_NE(text, QColor(255, 0, 0));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line->objectName().toStdString());
        ASSERT_TRUE(Activate(Falomir));
        ClickLeft(row.line);
        EXPECT_EQ(row.line->FontColor(), QColor(255, 0, 0));
        EXPECT_TRUE(row.window->isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowActive(row.window));
    }
    EXPECT_TRUE(Falomir->Label1->FontColor() == QColor(255, 0, 0)) << "a used line stays red";
    EXPECT_FALSE(AboutBox->isVisible());
}

TEST_F(MainMenu, FirstLineClickedTwiceShowsTheWindowOnceAndDoesNotBringItForward) {
    ShowCounter counter(czestotliwosc);
    ClickLeft(Falomir->Label1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(czestotliwosc));
    ASSERT_TRUE(Activate(Falomir));
    ClickLeft(Falomir->Label1);
    QApplication::processEvents();
    EXPECT_EQ(counter.shows, 1);
    EXPECT_EQ(Falomir->Label1->FontColor(), QColor(255, 0, 0));
    EXPECT_TRUE(Falomir->isActiveWindow()) << "the open window came forward";
    EXPECT_FALSE(czestotliwosc->isActiveWindow());
}

// 1, 2 and 3, main row or keypad, do what a click on the line does; on a
// window open already they bring it forward, which a click does not.
TEST_F(MainMenu, KeysOneTwoThreeOpenTheToolsAndBringAnOpenOneForward) {
    struct Row {
        Qt::Key key;
        ui::TLabel* line;
        ui::TForm* window;
    } const rows[] = {
        {Qt::Key_1, Falomir->Label1, czestotliwosc},
        {Qt::Key_2, Falomir->Label2, fala},
        {Qt::Key_3, Falomir->Label3, podzial},
    };
    for (const Qt::KeyboardModifiers held : {Qt::NoModifier, Qt::KeypadModifier}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << row.line->objectName().toStdString()
                                            << (held == Qt::KeypadModifier ? " keypad" : ""));
            ShowCounter counter(row.window);
            ASSERT_TRUE(Activate(Falomir));
            Key(Falomir, row.key, held);
            EXPECT_EQ(row.line->FontColor(), QColor(255, 0, 0));
            EXPECT_TRUE(QTest::qWaitForWindowActive(row.window));
            // Lost behind the main window, the key brings it back.
            ASSERT_TRUE(Activate(Falomir));
            Key(Falomir, row.key, held);
            EXPECT_TRUE(QTest::qWaitForWindowActive(row.window)) << "not brought forward";
            EXPECT_EQ(counter.shows, held == Qt::NoModifier ? 1 : 0) << "shown once, first time";
        }
    }
}

TEST_F(MainMenu, ToolKeysWithCtrlOrAltAndOtherDigitsDoNothing) {
    Key(Falomir, Qt::Key_1, Qt::ControlModifier);
    Key(Falomir, Qt::Key_2, Qt::AltModifier);
    Key(Falomir, Qt::Key_4);
    Key(Falomir, Qt::Key_0, Qt::KeypadModifier);
    QApplication::processEvents();
    for (const ui::TForm* form : ui::WindowSet::Program().InCreationOrder()) {
        EXPECT_EQ(form->isVisible(), form == Falomir) << form->objectName().toStdString();
    }
    EXPECT_NE(Falomir->Label1->FontColor(), QColor(255, 0, 0));
}

TEST_F(MainMenu, OMnieOpensTheAboutWindowOnly) {
    ClickLeft(Falomir->BitBtn2);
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
