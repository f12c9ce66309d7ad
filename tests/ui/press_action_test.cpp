// The main menu's tool lines pressed the way a screen reader presses them:
// through the accessible press action, which must do what a click does and
// leave the keyboard as it was.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>

#include "tests/ui/ui_test.h"
#include "ui/Unit1.h"
#include "ui/czesto.h"
#include "ui/falomir1.h"
#include "ui/fla.h"
#include "ui/podzmetr.h"

namespace falomir::uitest {
namespace {

QAccessibleActionInterface* Actions(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(iface, nullptr);
    return iface == nullptr ? nullptr : iface->actionInterface();
}

class PressAction : public StartedProgram {};

TEST_F(PressAction, EachToolLineTurnsRedAndOpensItsWindowOnceLikeAClick) {
    struct Row {
        ui::TLabel* line;
        ui::TForm* window;
    } const rows[] = {
        {Falomir->Label1, czestotliwosc},
        {Falomir->Label2, fala},
        {Falomir->Label3, podzial},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line->objectName().toStdString());
        QAccessibleActionInterface* actions = Actions(row.line);
        ASSERT_NE(actions, nullptr);
        ASSERT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        EXPECT_EQ(actions->localizedActionName(QAccessibleActionInterface::pressAction()),
                  QStringLiteral("Naciśnij"));
        EXPECT_EQ(actions->localizedActionDescription(QAccessibleActionInterface::pressAction()),
                  QStringLiteral("Naciśnij"));
        EXPECT_TRUE(
            actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()).isEmpty());

        ASSERT_TRUE(Activate(Falomir));
        EXPECT_NE(row.line->FontColor(), QColor(255, 0, 0));
        actions->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(row.line->FontColor(), QColor(255, 0, 0));
        ASSERT_TRUE(QTest::qWaitForWindowActive(row.window));

        // A second press, with the tool window already open behind the main
        // menu, neither shows it again nor brings it forward.
        ASSERT_TRUE(Activate(Falomir));
        actions->doAction(QAccessibleActionInterface::pressAction());
        QApplication::processEvents();
        EXPECT_TRUE(Falomir->isActiveWindow());
        EXPECT_TRUE(row.window->isVisible());
    }
    EXPECT_FALSE(AboutBox->isVisible());
}

TEST_F(PressAction, KeyboardAndOtherLabelsUnchanged) {
    for (ui::TLabel* line : {Falomir->Label1, Falomir->Label2, Falomir->Label3}) {
        EXPECT_EQ(line->focusPolicy(), Qt::NoFocus) << line->objectName().toStdString();
    }
    // Tab and Shift+Tab still go round Koniec and O mnie alone.
    ASSERT_EQ(Focused(Falomir), Falomir->BitBtn1);
    Key(Falomir, Qt::Key_Tab);
    EXPECT_EQ(Focused(Falomir), Falomir->BitBtn2);
    Key(Falomir, Qt::Key_Tab);
    EXPECT_EQ(Focused(Falomir), Falomir->BitBtn1);
    Key(Falomir, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(Falomir), Falomir->BitBtn2);

    // Labels that open nothing offer nothing to press.
    for (QObject* label :
         {static_cast<QObject*>(Falomir->Label4), static_cast<QObject*>(czestotliwosc->czest),
          static_cast<QObject*>(podzial->Label1)}) {
        QAccessibleActionInterface* actions = Actions(label);
        ASSERT_NE(actions, nullptr);
        EXPECT_TRUE(actions->actionNames().isEmpty()) << label->objectName().toStdString();
    }
}

}  // namespace
}  // namespace falomir::uitest
