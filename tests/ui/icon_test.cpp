// The program icon as the windows load it, against the picture as drawn.
#include "ui/resources/icon.h"

#include <QImage>
#include <QSet>

#include "tests/ui/ui_test.h"

namespace falomir::uitest {
namespace {

TEST(ProgramIcon, IsA32By32PictureOfAtMost16Colours) {
    const QImage image(QStringLiteral(":/icons/falomir-32.png"));
    ASSERT_FALSE(image.isNull()) << "icon resource missing";
    EXPECT_EQ(image.size(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            colours.insert(image.pixel(x, y));
        }
    }
    EXPECT_LE(colours.size(), 16);
    EXPECT_GT(colours.size(), 2) << "a picture, not a blank";
    EXPECT_TRUE(image.hasAlphaChannel()) << "the background is transparent";

    for (const int side : {16, 24, 48, 64, 256}) {
        EXPECT_EQ(QImage(QStringLiteral(":/icons/falomir-%1.png").arg(side)).size(),
                  QSize(side, side));
    }
    EXPECT_FALSE(ui::ProgramIcon().isNull());
    EXPECT_EQ(ui::ProgramIcon().pixmap(32, 32).size(), QSize(32, 32));
}

// Each size asked for gets the smallest picture that covers it, reduced to
// fit, or the largest one; the window manager is offered exactly five.
TEST(ProgramIcon, PicksThePictureThatCoversTheSizeAskedFor) {
    const struct {
        QSize asked, given;
    } cases[] = {{{16, 16}, {16, 16}}, {{20, 20}, {20, 20}}, {{24, 24}, {24, 24}},
                 {{40, 40}, {40, 40}}, {{64, 64}, {64, 64}}, {{100, 100}, {64, 64}},
                 {{32, 16}, {16, 16}}};
    const QIcon icon = ui::ProgramIcon();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.asked.width() << " x " << c.asked.height());
        EXPECT_EQ(icon.actualSize(c.asked), c.given);
        EXPECT_EQ(icon.pixmap(c.asked).size(), c.given);
    }
    EXPECT_EQ(icon.availableSizes(),
              QList<QSize>({{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}}));
    // The 32 x 32 picture is the hand-drawn one as it is in the source tree,
    // not a reduction nor a picture drawn from the scalable one.
    const QImage hand_drawn(QStringLiteral(FALOMIR_HAND_DRAWN_ICON));
    ASSERT_FALSE(hand_drawn.isNull()) << "cannot read " << FALOMIR_HAND_DRAWN_ICON;
    ASSERT_EQ(hand_drawn.size(), QSize(32, 32));
    EXPECT_EQ(icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
              hand_drawn.convertToFormat(QImage::Format_ARGB32));
}

}  // namespace
}  // namespace falomir::uitest
