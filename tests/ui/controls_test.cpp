// The shared controls and the font mapping.
#include "ui/toolkit/controls.h"

#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QSignalSpy>
#include <optional>

#include "tests/ui/ui_test.h"
#include "ui/resources/fonts.h"
#include "ui/toolkit/form.h"

namespace falomir::uitest {
namespace {

using ui::TForm;

// Puts the shared labels, buttons and edit box on a small window and checks them through simulated
// mouse input, focus changes and grabbed pixels. Each widget test builds its own window on the
// stack, so captions, focus and colours do not carry over from one test to the next. Tests that
// send input or grab an image show the window first, while the auto-size test only settles its
// layout. BlackFrame and Locate turn a grabbed image into an answer a test can assert. The font
// test needs no window and asks Qt which face a requested family resolves to.
class ControlWindow : public TForm {
  public:
    ControlWindow()
        : TForm("ControlWindow", QStringLiteral("Test"), QSize(384, 293), SizeOf::Outer) {
        Label1 = ui::NewLabel(Client(), "Label1", {16, 80, 340, 20}, QStringLiteral("Znam"));
        // Only a position is given here, no size; the auto-size test relies on the caption alone
        // deciding the width and height.
        czest = ui::NewResultLabel(Client(), "czest", {96, 144}, QStringLiteral("Częstotliwość"));
        Edit1 = new QLineEdit(Client());
        Edit1->setObjectName(QStringLiteral("Edit1"));
        Edit1->setGeometry(120, 40, 73, 21);
        RadioButton1 = ui::NewRadioButton(Client(), "RadioButton1", {192, 64, 113, 17}, "Hz");
        BitBtn1 = ui::NewBitBtn(Client(), "BitBtn1", {288, 232, 75, 25}, ui::BitBtnKind::OK, "OK");
        BitBtn2 =
            ui::NewBitBtn(Client(), "BitBtn2", {208, 232, 75, 25}, ui::BitBtnKind::Help, "O mnie");
        SetTabOrder({Edit1, RadioButton1, BitBtn1, BitBtn2});
        // The frame test depends on this: BitBtn1 is the default button while the focus sits in
        // Edit1.
        SetDefaultButton(BitBtn1);
    }

    ui::TLabel* Label1;
    ui::TLabel* czest;
    QLineEdit* Edit1;
    ui::TRadioButton* RadioButton1;
    ui::TBitBtn* BitBtn1;
    ui::TBitBtn* BitBtn2;
};

// The controls on a window of their own, after the stand-in main window.
class Label : public OwnWindows {};
class UnitButton : public OwnWindows {};
class BitBtn : public OwnWindows {};

TEST_F(Label, ClicksOnReleaseOverItselfAfterAPressOnIt) {
    ControlWindow window;
    ASSERT_TRUE(ShowActive(&window));
    QSignalSpy clicks(window.Label1, &ui::TLabel::clicked);
    // Read after ShowActive, since a widget has no window handle before its native window exists.
    QWindow* handle = window.windowHandle();
    // Events go to the window and not to the label, so the points are in window coordinates and
    // Qt's own delivery decides which widget gets them.
    const QPoint inside = window.Label1->mapTo(&window, QPoint(5, 5));
    // The label is 20 px high, so y = 40 lies below it: 80 + 40 = 120 in the client area, still
    // above czest at 144.
    const QPoint outside = window.Label1->mapTo(&window, QPoint(5, 40));

    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_EQ(clicks.count(), 0) << "a press alone is no click";
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_EQ(clicks.count(), 1);

    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, inside);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, outside);
    // The spy adds up over the whole test, so a count that stays at 1 means this gesture added
    // nothing.
    EXPECT_EQ(clicks.count(), 1) << "released away from the label";

    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, outside);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_EQ(clicks.count(), 1) << "pressed away from the label";

    QTest::mouseClick(handle, Qt::RightButton, Qt::NoModifier, inside);
    EXPECT_EQ(clicks.count(), 1) << "right button";
}

TEST_F(Label, DoubleClickIsOneClick) {
    ControlWindow window;
    ASSERT_TRUE(ShowActive(&window));
    QSignalSpy clicks(window.Label1, &ui::TLabel::clicked);
    DoubleClickLeft(window.Label1);
    // A double click carries two presses and two releases; the second pair must not emit clicked
    // again.
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(Label, AutoSizeFitsOneLineAndAnEmptyOneIsOneSpaceWide) {
    ControlWindow window;
    window.Settle();  // measured as on the first show
    // Metrics come from the label's own font, so the expected sizes follow whatever face is
    // installed.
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

TEST_F(Label, IsOpaqueOverWhatLiesBeneathIt) {
    ControlWindow window;
    // A red patch under the empty result label: the user must see the
    // label's own button-face colour there, not the patch.
    auto* beneath = new QWidget(window.Client());
    // From (96, 144) the patch starts at (86, 134) and is 40 x 33, so it reaches past the
    // one-space label on every side and shows around it.
    beneath->setGeometry(QRect(window.czest->pos() - QPoint(10, 10), QSize(40, 33)));
    QPalette red = beneath->palette();
    red.setColor(QPalette::Window, Qt::red);
    beneath->setPalette(red);
    // Without this a plain child widget paints no background, and the red would never appear.
    beneath->setAutoFillBackground(true);
    // A new child is stacked above its siblings; unless lowered, the patch would cover the label.
    beneath->lower();
    ASSERT_TRUE(ShowActive(&window));
    // The client area is grabbed, not the label alone, so the image includes how the two widgets
    // overlap.
    const QImage shown = window.Client()->grab().toImage();
    const QRect label = window.czest->geometry();
    // With an empty rectangle the centre would name no pixel of the label, and the next check
    // would prove nothing.
    ASSERT_GT(label.width(), 0);
    EXPECT_EQ(shown.pixelColor(label.center()), window.czest->palette().color(QPalette::Window));
    EXPECT_EQ(shown.pixelColor(beneath->geometry().topLeft()), QColor(Qt::red))
        << "the patch shows around the label";
}

TEST_F(UnitButton, TheWholeRectangleTakesTheClick) {
    ControlWindow window;
    ASSERT_TRUE(ShowActive(&window));
    // Two pixels from the right edge, x = 111 of 113, is far beyond the short "Hz" text, so a hit
    // area limited to circle and text would miss it.
    ClickLeft(window.RadioButton1, QPoint(window.RadioButton1->width() - 2, 8));
    EXPECT_TRUE(window.RadioButton1->isChecked());
}

// Judges the frame by its four corner pixels alone: one that is not pure black is enough for
// false.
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

TEST_F(BitBtn, DefaultOrFocusedButtonHasABlackFrame) {
    ControlWindow window;
    ASSERT_TRUE(ShowActive(&window));
    window.Edit1->setFocus();
    EXPECT_TRUE(window.IsActiveDefault(window.BitBtn1));
    EXPECT_TRUE(BlackFrame(window.BitBtn1)) << "default button, focus in the edit box";
    EXPECT_FALSE(BlackFrame(window.BitBtn2));

    // Focus on another button takes the frame away from the default one, so just one of the two is
    // framed at a time.
    window.BitBtn2->setFocus();
    EXPECT_FALSE(window.IsActiveDefault(window.BitBtn1));
    EXPECT_FALSE(BlackFrame(window.BitBtn1)) << "another button has the focus";
    EXPECT_TRUE(BlackFrame(window.BitBtn2)) << "focused button";
}

// Where the opaque pixels of `glyph` stand in `shown`, searched in `area`.
std::optional<QPoint> Locate(const QImage& shown, const QImage& glyph, const QRect& area) {
    // Tries each offset row by row and returns the first match. QRect's bottom and right are
    // inclusive, hence <=.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            bool all = true;
            for (int gy = 0; gy < glyph.height() && all; ++gy) {
                for (int gx = 0; gx < glyph.width() && all; ++gx) {
                    const QColor pixel = glyph.pixelColor(gx, gy);
                    // Pixels that are not fully opaque are skipped, because the button's
                    // background shows through them. An opaque one must match exactly; the `all`
                    // in both loop conditions stops at the first mismatch.
                    all = pixel.alpha() < 255 || shown.pixelColor(x + gx, y + gy) == pixel;
                }
            }
            if (all) {
                return QPoint(x, y);
            }
        }
    }
    return std::nullopt;
}

TEST_F(BitBtn, DrawsItsEighteenPixelStockGlyphLeftOfTheTextThePairCentred) {
    ControlWindow window;
    ASSERT_TRUE(ShowActive(&window));
    for (ui::TBitBtn* button : {window.BitBtn1, window.BitBtn2}) {
        SCOPED_TRACE(button->objectName().toStdString());
        // Both images are brought to one format, as Locate compares colours for exact equality.
        const QImage shown = button->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage glyph = button->icon()
                                 .pixmap(QSize(18, 18), 1.0)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        // An icon may hand back a smaller pixmap than requested, so the size is checked before it
        // is searched for.
        ASSERT_EQ(glyph.size(), QSize(18, 18));
        const int text = button->fontMetrics().horizontalAdvance(button->text());
        // The pair is glyph, 4 px gap and text. With a 31 px text on a 75 x 25 button: (75 - 53) /
        // 2 = 11 across and (25 - 18) / 2 = 3 down.
        const QPoint centred((button->width() - (18 + 4 + text)) / 2, (button->height() - 18) / 2);
        // The style rounds the centring its own way: a pixel either side.
        const auto found = Locate(shown, glyph, QRect(centred - QPoint(1, 1), QSize(3, 3)));
        EXPECT_TRUE(found.has_value())
            << "no 18 x 18 glyph near " << centred.x() << "," << centred.y();
    }
    EXPECT_EQ(window.BitBtn1->text(), QStringLiteral("OK")) << "no accelerator added";
}

TEST(Fonts, DesignedFamiliesMapToInstalledFacesAtExactPixelSizes) {
    ui::InstallFontSubstitutes();
    struct Row {
        // A reference, not a copy: the check for kCherry below compares addresses, and a copied
        // string would never match.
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
        // QFontInfo reports the face actually matched, whereas QFont would only repeat the family
        // asked for.
        const QFontInfo info(font);
        // Qt adds the foundry when two files give the same family.
        EXPECT_EQ(info.family().section(QStringLiteral(" ["), 0, 0), QString::fromLatin1(row.face));
        EXPECT_EQ(info.pixelSize(), row.pixels);
        if (&row.family != &ui::kCherry) {  // the About title is plain ASCII
            const QFontMetrics metrics(font);
            // Tested letter by letter, since a missing glyph would be drawn from some fallback
            // font without any error.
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
