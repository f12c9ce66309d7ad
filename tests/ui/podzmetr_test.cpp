// The band reference window: the list by mouse and keyboard, its keys, and
// what it keeps while hidden.
#include "ui/windows/podzmetr.h"

#include <QListWidget>
#include <QScrollBar>
#include <functional>
#include <string>

#include "tests/support/expected_bands.h"
#include "tests/ui/ui_test.h"

namespace falomir::uitest {
namespace {

// The window opened from the main window of the started program.
class BandWindow : public StartedProgram {
  protected:
    void SetUp() override {
        StartedProgram::SetUp();
        ASSERT_TRUE(ShowActive(podzial));
    }

    static QString Texts() {
        return QStringList{podzial->zakre->text(), podzial->oznac->text(), podzial->nomen->text(),
                           podzial->zast1->text(), podzial->zast2->text()}
            .join(QLatin1Char('|'));
    }
};

// The texts the window must show for the band in row `row` of the list.
QString Row(int row) {
    const testdata::ExpectedReferenceBand& band = testdata::ReferenceBand(row);
    QStringList texts;
    for (const std::string* text :
         {&band.zakre, &band.oznac, &band.nomen, &band.zast1, &band.zast2}) {
        texts << QString::fromStdString(*text);
    }
    return texts.join(QLatin1Char('|'));
}

QRect ItemRect(const QListWidget* list, int row) {
    return list->visualItemRect(list->item(row));
}

TEST_F(BandWindow, FirstShownNothingIsSelectedAndTheFocusIsInTheList) {
    EXPECT_TRUE(podzial->ListBox1->selectedItems().isEmpty());
    EXPECT_EQ(Texts(), QStringLiteral("||||"));
    EXPECT_EQ(QApplication::focusWidget(), podzial->ListBox1);
    EXPECT_EQ(podzial->ListBox1->count(), 9);
}

TEST_F(BandWindow, ClickingAnItemShowsItsRow) {
    QListWidget* list = podzial->ListBox1;
    // From the last band back to the first, each scrolled into view first.
    for (int row = 8; row >= 0; --row) {
        SCOPED_TRACE(row);
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          ItemRect(list, row).center());
        EXPECT_EQ(Texts(), Row(row));
    }
}

TEST_F(BandWindow, DownArrowFromTheFirstItemShowsTheNineBandsInOrder) {
    QListWidget* list = podzial->ListBox1;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, ItemRect(list, 0).center());
    EXPECT_EQ(Texts(), Row(0));
    for (int row = 1; row < 9; ++row) {
        SCOPED_TRACE(row);
        Key(podzial, Qt::Key_Down);
        EXPECT_EQ(Texts(), Row(row));
    }
    // Up walks back: row 6 after row 7 writes its own empty second line.
    Key(podzial, Qt::Key_Up);
    Key(podzial, Qt::Key_Up);
    Key(podzial, Qt::Key_Up);
    EXPECT_EQ(Texts(), Row(5));
    Key(podzial, Qt::Key_Down);
    EXPECT_EQ(podzial->zast2->text(), QString());
}

// The focus starts in the list with nothing selected: the first Down (or
// Up) shows the first band, then Down walks on through all nine.
class FirstArrow : public BandWindow, public testing::WithParamInterface<Qt::Key> {};

TEST_P(FirstArrow, FromNothingSelectedStartsAtTheFirstBand) {
    ASSERT_EQ(QApplication::focusWidget(), podzial->ListBox1);
    ASSERT_TRUE(podzial->ListBox1->selectedItems().isEmpty());
    Key(podzial, GetParam());
    EXPECT_EQ(Texts(), Row(0));
    for (int row = 1; row < 9; ++row) {
        Key(podzial, Qt::Key_Down);
        EXPECT_EQ(Texts(), Row(row)) << row;
    }
}

INSTANTIATE_TEST_SUITE_P(BandWindow, FirstArrow, testing::Values(Qt::Key_Down, Qt::Key_Up),
                         [](const testing::TestParamInfo<Qt::Key>& info) {
                             return info.param == Qt::Key_Down ? "Down" : "Up";
                         });

TEST_F(BandWindow, EnterInTheListDoesNothingAndEscHides) {
    Key(podzial, Qt::Key_Return);
    EXPECT_TRUE(podzial->isVisible());
    Key(podzial, Qt::Key_Escape);
    EXPECT_FALSE(podzial->isVisible());
}

TEST_F(BandWindow, EnterOnKoniecHides) {
    Key(podzial, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), podzial->BitBtn1);
    Key(podzial, Qt::Key_Return);
    EXPECT_FALSE(podzial->isVisible());
}

TEST_F(BandWindow, SelectionAndTextsStayWhileHidden) {
    QListWidget* list = podzial->ListBox1;
    list->scrollToItem(list->item(8));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, ItemRect(list, 8).center());
    ClickLeft(podzial->BitBtn1);
    ASSERT_FALSE(podzial->isVisible());
    ASSERT_TRUE(ShowActive(podzial));
    EXPECT_EQ(list->currentRow(), 8);
    EXPECT_TRUE(list->item(8)->isSelected());
    EXPECT_EQ(Texts(), Row(8));
}

TEST_F(BandWindow, TheListIsShorterThanItsItemsAndScrolls) {
    QListWidget* list = podzial->ListBox1;
    EXPECT_EQ(ItemRect(list, 0).height(), 13);
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    EXPECT_GT(list->verticalScrollBar()->maximum(), 0);
}

TEST_F(BandWindow, EveryTextFitsItsLabel) {
    ExpectTextsFit(podzial);
}

// The one selected band stays selected, and the panel keeps describing it:
// a click, Ctrl+click or Ctrl+Space on it takes nothing away.
TEST_F(BandWindow, TheSelectedBandStaysSelected) {
    QListWidget* list = podzial->ListBox1;
    const struct {
        const char* what;
        std::function<void()> action;
    } rows[] = {
        {"click",
         [&] {
             QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                               ItemRect(list, 1).center());
         }},
        {"Ctrl+click",
         [&] {
             QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                               ItemRect(list, 1).center());
         }},
        {"Ctrl+Space", [] { Key(podzial, Qt::Key_Space, Qt::ControlModifier); }},
    };
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, ItemRect(list, 1).center());
    ASSERT_EQ(list->currentRow(), 1);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        row.action();
        ASSERT_EQ(list->selectedItems().size(), 1);
        EXPECT_EQ(list->selectedItems().front(), list->item(1));
        EXPECT_EQ(Texts(), Row(1));
    }
    // Ctrl+click on another band still moves the selection there.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      ItemRect(list, 2).center());
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->selectedItems().front(), list->item(2));
    EXPECT_EQ(Texts(), Row(2));
}

}  // namespace
}  // namespace falomir::uitest
