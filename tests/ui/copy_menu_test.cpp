// "Kopiuj" on the result labels of the three tool windows, with real right
// and left clicks delivered through the windows.
#include "ui/windows/copy_menu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>

#include "tests/support/expected_bands.h"
#include "tests/ui/ui_test.h"
#include "ui/windows/czesto.h"
#include "ui/windows/falomir1.h"
#include "ui/windows/fla.h"
#include "ui/windows/podzmetr.h"

namespace falomir::uitest {
namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}
QString U(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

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

// The copy keys, pressed where the focus is after a run: in the input box.
// Alt+N copies the N-th line as the window shows it (the wavelength window
// has its wavelength line first), Ctrl+Shift+C all of them with names.
TEST_F(CopyMenu, CopyKeysFromTheInputBoxCopyALineOrAllWithoutTouchingTheBox) {
    struct Row {
        ui::TForm* window;
        ui::TLabel* first;
        ui::TLabel* second;
        const char* all;  // UTF-8
    } const rows[] = {
        {czestotliwosc, czestotliwosc->czest, czestotliwosc->dlugo,
         "Częstotliwość: f\nDługość fali: d\nPodział metryczny: p\nOznaczenie: o\n"
         "Nomenklatura: n  [ KF ]"},
        {fala, fala->dlugo, fala->czest,
         "Długość fali: d\nCzęstotliwość: f\nPodział metryczny: p\nOznaczenie: o\n"
         "Nomenklatura: n  [ KF ]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window->objectName().toStdString());
        ASSERT_TRUE(ShowActive(row.window));
        auto* edit = Find<QLineEdit>(row.window, "Edit1");
        edit->setFocus();
        edit->setText(QStringLiteral("7"));
        for (auto [label, text] :
             {std::pair{"czest", " f "}, std::pair{"dlugo", " d"}, std::pair{"podzi", "p "},
              std::pair{"oznac", " o"}, std::pair{"nomen", " n  [ KF ] "}}) {
            Find<ui::TLabel>(row.window, label)->SetCaption(QString::fromUtf8(text));
        }
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            QString copied;
        } keys[] = {
            {Qt::Key_1, Qt::AltModifier, row.first->text().trimmed()},
            {Qt::Key_2, Qt::AltModifier, row.second->text().trimmed()},
            {Qt::Key_3, Qt::AltModifier, QStringLiteral("p")},
            {Qt::Key_4, Qt::AltModifier, QStringLiteral("o")},
            {Qt::Key_5, Qt::AltModifier, QStringLiteral("n  [ KF ]")},
            {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, QString::fromUtf8(row.all)},
        };
        for (const auto& key : keys) {
            QGuiApplication::clipboard()->setText(QStringLiteral("before"));
            Key(row.window, key.key, key.modifiers);
            EXPECT_EQ(QGuiApplication::clipboard()->text(), key.copied) << key.key;
            // Nothing typed, nothing moved.
            EXPECT_EQ(edit->text(), QStringLiteral("7"));
            EXPECT_EQ(Focused(row.window), edit);
        }
        row.window->MakeInvisible();
    }
}

TEST_F(CopyMenu, CopyKeysOnNothingLeaveTheClipboardAndOtherKeysCopyNothing) {
    ASSERT_TRUE(ShowActive(czestotliwosc));
    czestotliwosc->Edit1->setFocus();
    for (auto* label : {czestotliwosc->czest, czestotliwosc->dlugo, czestotliwosc->podzi,
                        czestotliwosc->oznac, czestotliwosc->nomen}) {
        label->SetCaption(QStringLiteral(" "));
    }
    czestotliwosc->czest->SetCaption(QStringLiteral("7 MHz"));
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {Qt::Key_2, Qt::AltModifier},                        // an empty line
        {Qt::Key_6, Qt::AltModifier},                        // no sixth line
        {Qt::Key_C, Qt::ControlModifier | Qt::AltModifier},  // not a copy key
        {Qt::Key_1, Qt::AltModifier | Qt::ShiftModifier},    // not a copy key
        {Qt::Key_1, Qt::AltModifier | Qt::KeypadModifier},   // the keypad's is not
    };
    for (const auto& key : keys) {
        Key(czestotliwosc, key.key, key.modifiers);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before")) << key.key;
    }
    // All five, with four empty, is the one line.
    Key(czestotliwosc, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), U("Częstotliwość: 7 MHz"));
    // Ctrl+C stays the box's own copy of its selection.
    czestotliwosc->Edit1->setText(QStringLiteral("14"));
    czestotliwosc->Edit1->selectAll();
    Key(czestotliwosc, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("14"));
}

// The band reference copies the same way from its list.
TEST_F(CopyMenu, CopyKeysWorkFromTheBandList) {
    ASSERT_TRUE(ShowActive(podzial));
    auto* list = podzial->ListBox1;
    list->setFocus();
    list->setCurrentRow(8);
    const testdata::ExpectedReferenceBand& band = testdata::ReferenceBand(8);
    Key(podzial, Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), U(band.zakre).trimmed());
    EXPECT_EQ(list->currentRow(), 8);
    Key(podzial, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(
        U("Zakres częstotliwości: ") + U(band.zakre).trimmed() + QLatin1Char('\n')))
        << QGuiApplication::clipboard()->text().toStdString();
}

}  // namespace
}  // namespace falomir::uitest
