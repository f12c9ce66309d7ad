// "Kopiuj" on the result labels of the three tool windows, with real right
// and left clicks delivered through the windows.
#include "ui/copy_menu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QSignalSpy>

#include "tests/support/expected_bands.h"
#include "tests/ui/ui_test.h"
#include "ui/czesto.h"
#include "ui/falomir1.h"
#include "ui/fla.h"
#include "ui/podzmetr.h"

namespace falomir::uitest {
namespace {

QPoint InWindow(QWidget* control) {
    return control->mapTo(control->window(), control->rect().center());
}

// The popup a right click on `control` opened, or null.
QMenu* RightClick(QWidget* control) {
    QTest::mouseClick(control->window()->windowHandle(), Qt::RightButton, Qt::NoModifier,
                      InWindow(control));
    QApplication::processEvents();
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

void CloseMenus() {
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        QApplication::processEvents();
    }
}

// In the started program, as the user meets them.
class CopyMenu : public StartedProgram {
  protected:
    void SetUp() override {
        StartedProgram::SetUp();
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }
    void TearDown() override {
        CloseMenus();
        StartedProgram::TearDown();
    }
};

TEST_F(CopyMenu, EveryResultLabelCopiesItsTextWithoutOuterSpaces) {
    struct Row {
        ui::TForm* window;
        ui::TLabel* label;
    } const rows[] = {
        {czestotliwosc, czestotliwosc->czest},
        {czestotliwosc, czestotliwosc->dlugo},
        {czestotliwosc, czestotliwosc->podzi},
        {czestotliwosc, czestotliwosc->oznac},
        {czestotliwosc, czestotliwosc->nomen},
        {fala, fala->czest},
        {fala, fala->dlugo},
        {fala, fala->podzi},
        {fala, fala->oznac},
        {fala, fala->nomen},
        {podzial, podzial->zakre},
        {podzial, podzial->oznac},
        {podzial, podzial->nomen},
        {podzial, podzial->zast1},
        {podzial, podzial->zast2},
    };
    // A band's name as the calculator writes it: a space before it and two
    // inside it.
    const QString band = QString::fromStdString(testdata::CalculatorBand(4).nomen);
    for (const Row& row : rows) {
        const QString where = row.window->objectName() + QLatin1Char('.') + row.label->objectName();
        SCOPED_TRACE(where.toStdString());
        ASSERT_TRUE(ShowActive(row.window));
        // Leading and trailing spaces go; the ones inside stay.
        row.label->SetCaption(QStringLiteral("   ") + where + band + QStringLiteral("  "));
        QMenu* menu = RightClick(row.label);
        ASSERT_NE(menu, nullptr) << "no menu";
        ASSERT_EQ(menu->actions().size(), 1);
        QAction* copy = menu->actions().front();
        EXPECT_EQ(copy->text(), QStringLiteral("Kopiuj"));
        ASSERT_TRUE(copy->isEnabled());
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          menu->actionGeometry(copy).center());
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }))
            << "the menu stays open";
        EXPECT_EQ(QGuiApplication::clipboard()->text(), where + band);
        row.window->MakeInvisible();
    }
}

TEST_F(CopyMenu, NothingToCopyLeavesTheClipboardAlone) {
    ASSERT_TRUE(ShowActive(podzial));
    // Empty, and the last band's designation, one space.
    for (const QString& blank :
         {QString(), QString::fromStdString(testdata::ReferenceBand(8).oznac)}) {
        ASSERT_TRUE(blank.trimmed().isEmpty());
        podzial->oznac->SetCaption(blank);
        QMenu* menu = RightClick(podzial->oznac);
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_FALSE(menu->actions().front()->isEnabled());
        CloseMenus();
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

TEST_F(CopyMenu, OnlyResultsHaveItAndClicksStayAsTheyWere) {
    ASSERT_TRUE(ShowActive(czestotliwosc));
    czestotliwosc->czest->SetCaption(QStringLiteral("7 MHz"));
    // A left click on a result opens nothing and copies nothing.
    ClickLeft(czestotliwosc->czest);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Prompts and captions have no menu.
    EXPECT_EQ(RightClick(czestotliwosc->Label3), nullptr);
    EXPECT_EQ(RightClick(czestotliwosc->Label1), nullptr);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    // A right click is no click: the main menu's lines stay as they were.
    ASSERT_TRUE(Activate(Falomir));
    QSignalSpy clicks(Falomir->Label1, &ui::TLabel::clicked);
    EXPECT_EQ(RightClick(Falomir->Label1), nullptr);
    EXPECT_EQ(clicks.count(), 0);
    ClickLeft(Falomir->Label1);
    EXPECT_EQ(clicks.count(), 1);
}

}  // namespace
}  // namespace falomir::uitest
