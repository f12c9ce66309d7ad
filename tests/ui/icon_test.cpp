// The program icon as the windows load it.
#include "ui/icon.h"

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

}  // namespace
}  // namespace falomir::uitest
