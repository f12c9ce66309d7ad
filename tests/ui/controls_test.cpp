// The shared controls and the font mapping.
#include "ui/controls.h"

#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>

#include "tests/ui/ui_test.h"
#include "ui/fonts.h"
#include "ui/form.h"

namespace falomir::uitest {
namespace {

using ui::TForm;

class ControlWindow : public TForm {
  public:
    ControlWindow()
        : TForm("ControlWindow", QStringLiteral("Test"), QSize(384, 293), SizeOf::Outer) {
        Label1 = ui::NewLabel(Client(), "Label1", {16, 80, 340, 20}, QStringLiteral("Znam"));
        czest = ui::NewResultLabel(Client(), "czest", {96, 144});
        Edit1 = new QLineEdit(Client());
        Edit1->setObjectName(QStringLiteral("Edit1"));
        Edit1->setGeometry(120, 40, 73, 21);
        RadioButton1 = ui::NewRadioButton(Client(), "RadioButton1", {192, 64, 113, 17}, "Hz");
        BitBtn1 = ui::NewBitBtn(Client(), "BitBtn1", {288, 232, 75, 25}, ui::BitBtnKind::OK, "OK");
        BitBtn2 =
            ui::NewBitBtn(Client(), "BitBtn2", {208, 232, 75, 25}, ui::BitBtnKind::Help, "O mnie");
        SetTabOrder({Edit1, RadioButton1, BitBtn1, BitBtn2});
        SetDefaultButton(BitBtn1);
    }

    ui::TLabel* Label1;
    ui::TLabel* czest;
    QLineEdit* Edit1;
    ui::TRadioButton* RadioButton1;
    ui::TBitBtn* BitBtn1;
    ui::TBitBtn* BitBtn2;
};

TEST(Label, ClicksOnReleaseOverItselfAfterAPressOnIt) {
    ControlWindow window;
    ASSERT_TRUE(ShowActive(&window));
    QSignalSpy clicks(window.Label1, &ui::TLabel::clicked);
    QWindow* handle = window.windowHandle();
    const QPoint inside = window.Label1->mapTo(&window, QPoint(5, 5));
    const QPoint outside = window.Label1->mapTo(&window, QPoint(5, 40));

    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_EQ(clicks.count(), 0) << "a press alone is no click";
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_EQ(clicks.count(), 1);

    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, inside);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, outside);
    EXPECT_EQ(clicks.count(), 1) << "released away from the label";

    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, outside);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_EQ(clicks.count(), 1) << "pressed away from the label";

    QTest::mouseClick(handle, Qt::RightButton, Qt::NoModifier, inside);
    EXPECT_EQ(clicks.count(), 1) << "right button";
}

TEST(Label, DoubleClickIsOneClick) {
    ControlWindow window;
    ASSERT_TRUE(ShowActive(&window));
    QSignalSpy clicks(window.Label1, &ui::TLabel::clicked);
    DoubleClickLeft(window.Label1);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(Label, AutoSizeFitsOneLineAndAnEmptyOneIsOneSpaceWide) {
    ControlWindow window;
    const QFontMetrics metrics(window.czest->font());
    EXPECT_EQ(window.czest->size(), QSize(metrics.horizontalAdvance(' '), metrics.height()));
    const QString text = QStringLiteral(" 42,8571428571595 m");
    window.czest->SetCaption(text);
    EXPECT_EQ(window.czest->size(), QSize(metrics.horizontalAdvance(text), metrics.height()));
    EXPECT_EQ(window.czest->pos(), QPoint(96, 144));
    // A static label keeps the rectangle it was given.
    window.Label1->SetCaption(QStringLiteral("Znam częstotliwość i chcę obliczyć długość fali."));
    EXPECT_EQ(window.Label1->geometry(), QRect(16, 80, 340, 20));
}

TEST(Label, IsOpaque) {
    ControlWindow window;
    EXPECT_TRUE(window.Label1->autoFillBackground());
    EXPECT_TRUE(window.czest->autoFillBackground());
}

TEST(UnitButton, TheWholeRectangleTakesTheClick) {
    ControlWindow window;
    ASSERT_TRUE(ShowActive(&window));
    ClickLeft(window.RadioButton1, QPoint(window.RadioButton1->width() - 2, 8));
    EXPECT_TRUE(window.RadioButton1->isChecked());
}

bool BlackFrame(QWidget* button) {
    const QImage image = button->grab().toImage();
    const QPoint corners[] = {{0, 0},
                              {image.width() - 1, 0},
                              {0, image.height() - 1},
                              {image.width() - 1, image.height() - 1}};
    for (const QPoint& corner : corners) {
        if (image.pixelColor(corner) != QColor(Qt::black)) {
            return false;
        }
    }
    return true;
}

TEST(BitBtn, DefaultOrFocusedButtonHasABlackFrame) {
    ControlWindow window;
    ASSERT_TRUE(ShowActive(&window));
    window.Edit1->setFocus();
    EXPECT_TRUE(TForm::IsActiveDefault(window.BitBtn1));
    EXPECT_TRUE(BlackFrame(window.BitBtn1)) << "default button, focus in the edit box";
    EXPECT_FALSE(BlackFrame(window.BitBtn2));

    window.BitBtn2->setFocus();
    EXPECT_FALSE(TForm::IsActiveDefault(window.BitBtn1));
    EXPECT_FALSE(BlackFrame(window.BitBtn1)) << "another button has the focus";
    EXPECT_TRUE(BlackFrame(window.BitBtn2)) << "focused button";
}

TEST(BitBtn, DrawsAnEighteenPixelStockGlyph) {
    ControlWindow window;
    EXPECT_EQ(window.BitBtn1->iconSize(), QSize(18, 18));
    EXPECT_FALSE(window.BitBtn1->icon().isNull());
    EXPECT_FALSE(window.BitBtn2->icon().isNull());
    EXPECT_EQ(window.BitBtn1->text(), QStringLiteral("OK")) << "no accelerator added";
}

TEST(Fonts, DesignedFamiliesMapToInstalledFacesAtExactPixelSizes) {
    ui::InstallFontSubstitutes();
    struct Row {
        const QString& family;
        int pixels;
        const char* face;
    } const rows[] = {
        {ui::kBookAntiqua, 16, "P052"},          {ui::kCorsiva, 35, "Z003"},
        {ui::kSansSerif, 11, "Liberation Sans"}, {ui::kSansSerif, 24, "Liberation Sans"},
        {ui::kCherry, 24, "Cabin Sketch"},
    };
    const QString polish = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.family.toStdString());
        const QFont font = ui::PixelFont(row.family, row.pixels);
        const QFontInfo info(font);
        // Qt adds the foundry when two files give the same family.
        EXPECT_EQ(info.family().section(QStringLiteral(" ["), 0, 0), QString::fromLatin1(row.face));
        EXPECT_EQ(info.pixelSize(), row.pixels);
        if (&row.family != &ui::kCherry) {  // the About title is plain ASCII
            const QFontMetrics metrics(font);
            for (const QChar c : polish) {
                EXPECT_TRUE(metrics.inFont(c)) << QString(c).toStdString();
            }
        }
    }
    // One line of the 11 px window font fits the 13 px label rows.
    EXPECT_LE(QFontMetrics(ui::PixelFont(ui::kSansSerif, 11)).height(), 13);
}

}  // namespace
}  // namespace falomir::uitest
