// The band reference window: the list by mouse and keyboard, its keys, and
// what it keeps while hidden.
#include "ui/podzmetr.h"

#include <QListWidget>
#include <QScrollBar>
#include <functional>
#include <memory>

#include "core/bands.h"
#include "tests/ui/ui_test.h"

namespace falomir::uitest {
namespace {

// The window as start-up makes it, with a main window in front of it.
class BandWindow : public testing::Test {
  protected:
    void SetUp() override {
        main_ = std::make_unique<StandInMain>();
        window_ = std::make_unique<Tpodzial>();
        podzial = window_.get();
        ASSERT_TRUE(ShowActive(main_.get()));
        ASSERT_TRUE(ShowActive(podzial));
    }
    void TearDown() override {
        window_.reset();
        podzial = nullptr;
    }

    QString Texts() const {
        return QStringList{podzial->zakre->text(), podzial->oznac->text(), podzial->nomen->text(),
                           podzial->zast1->text(), podzial->zast2->text()}
            .join(QLatin1Char('|'));
    }

    std::unique_ptr<StandInMain> main_;
    std::unique_ptr<Tpodzial> window_;
};

// The texts the window must show for the band in row `row` of the list.
QString Row(int row) {
    const ReferenceBand& band = kReferenceBands.at(static_cast<std::size_t>(row));
    QStringList texts;
    for (const std::string_view text :
         {band.zakre, band.oznac, band.nomen, band.zast1, band.zast2}) {
        texts << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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
TEST_F(BandWindow, FromNothingSelectedTheArrowsStartAtTheFirstBand) {
    for (const Qt::Key first : {Qt::Key_Down, Qt::Key_Up}) {
        SCOPED_TRACE(first == Qt::Key_Down ? "Down" : "Up");
        window_ = std::make_unique<Tpodzial>();
        podzial = window_.get();
        ASSERT_TRUE(ShowActive(podzial));
        ASSERT_EQ(QApplication::focusWidget(), podzial->ListBox1);
        Key(podzial, first);
        EXPECT_EQ(Texts(), Row(0));
        for (int row = 1; row < 9; ++row) {
            Key(podzial, Qt::Key_Down);
            EXPECT_EQ(Texts(), Row(row)) << row;
        }
    }
}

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
