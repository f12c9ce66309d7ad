// The About window: its keys, its close box and its picture.
#include "tests/ui/ui_test.h"
#include "ui/windows/Unit1.h"
#include "ui/windows/falomir1.h"

namespace falomir::uitest {
namespace {

// Opened from the main window of the started program.
class AboutWindow : public StartedProgram {
  protected:
    void SetUp() override {
        StartedProgram::SetUp();
        ASSERT_TRUE(ShowActive(AboutBox));
    }
};

TEST_F(AboutWindow, OnlyTheOkButtonTakesTheFocus) {
    EXPECT_EQ(QApplication::focusWidget(), AboutBox->OKButton);
    Key(AboutBox, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), AboutBox->OKButton);
    Key(AboutBox, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), AboutBox->OKButton);
}

TEST_F(AboutWindow, EscDoesNothingAndEnterHides) {
    Key(AboutBox, Qt::Key_Escape);
    EXPECT_TRUE(AboutBox->isVisible());
    Key(AboutBox, Qt::Key_Return);
    EXPECT_FALSE(AboutBox->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(Falomir)) << "the main window is active again";
}

TEST_F(AboutWindow, OkButtonAndCloseBoxHide) {
    ClickLeft(AboutBox->OKButton);
    EXPECT_FALSE(AboutBox->isVisible());
    ASSERT_TRUE(ShowActive(AboutBox));
    EXPECT_FALSE(AboutBox->close());
    EXPECT_FALSE(AboutBox->isVisible());
    EXPECT_TRUE(Falomir->isVisible());
}

TEST_F(AboutWindow, FixedClientSizeAndNoSizingBoxes) {
    EXPECT_EQ(AboutBox->size(), QSize(298, 227));
    EXPECT_EQ(AboutBox->minimumSize(), AboutBox->maximumSize());
    const Qt::WindowFlags flags = AboutBox->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
}

TEST_F(AboutWindow, ProgramIconIsStretchedOverTheImage) {
    EXPECT_EQ(AboutBox->ProgramIcon->size(), QSize(65, 57));
    EXPECT_TRUE(AboutBox->ProgramIcon->hasScaledContents());
    // The artwork (32 x 32) drawn over 65 x 57: its ground, a green bar at
    // x 1..23, y 28..31, lands at x 2..46, y 50..56; its top-left corner
    // and its right-hand side below the signal are empty.
    const QImage picture = AboutBox->ProgramIcon->pixmap().toImage();
    EXPECT_EQ(picture.size(), QSize(65, 57));
    EXPECT_EQ(picture.pixelColor(24, 53), QColor(0x00, 0x80, 0x00));
    EXPECT_EQ(picture.pixelColor(44, 53), QColor(0x00, 0x80, 0x00));
    EXPECT_EQ(picture.pixelColor(60, 35).alpha(), 0);
    EXPECT_EQ(picture.pixelColor(2, 2).alpha(), 0);
}

TEST_F(AboutWindow, EveryTextFitsItsLabel) {
    ExpectTextsFit(AboutBox);
    // The maker's and the introduction line are ours: they keep the sizes
    // they were given.
    EXPECT_EQ(AboutBox->Copyright->size(), QSize(266, 13));
    EXPECT_EQ(AboutBox->Label1->size(), QSize(215, 13));
    EXPECT_TRUE(AboutBox->Label1->text().endsWith(QLatin1Char(':')));
}

}  // namespace
}  // namespace falomir::uitest
