// The five windows at a scale factor of 2, as on a high-resolution screen:
// the same layout as at scale 1, no text cut off, the glyphs and the
// program's picture drawn from artwork fine enough for twice the pixels.
//
// The runner starts itself again at scale 1 and at scale 2 with
// --dump-layout to compare the two layouts; the other checks run in this
// process, at scale 2.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <cstdio>
#include <map>

#include "ui/resources/icon.h"
#include "ui/startup.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/form.h"

namespace {

using falomir::ui::TForm;
using falomir::ui::WindowSet;

constexpr qreal kScale = 2;

// Every named control of every window, as "window/control".
std::map<QString, QWidget*> Controls() {
    std::map<QString, QWidget*> controls;
    for (TForm* form : WindowSet::Program().InCreationOrder()) {
        for (QWidget* control : form->Client()->findChildren<QWidget*>()) {
            if (!control->objectName().isEmpty() && !control->objectName().startsWith("qt_")) {
                controls[form->objectName() + "/" + control->objectName()] = control;
            }
        }
    }
    return controls;
}

QRect InClient(const QWidget* control) {
    const QWidget* client = static_cast<const TForm*>(control->window())->Client();
    return QRect(control->mapTo(client, QPoint(0, 0)), control->size());
}

// One line per window and control: name, left, top, width, height, and
// whether the control sizes itself to its text.
int DumpLayout() {
    falomir::ui::CreateForms();
    for (TForm* form : WindowSet::Program().InCreationOrder()) {
        form->Settle();  // measured as on its first show
    }
    for (TForm* form : WindowSet::Program().InCreationOrder()) {
        std::printf("%s %d %d\n", qPrintable(form->objectName()), form->width(), form->height());
    }
    for (const auto& [name, control] : Controls()) {
        const QRect r = InClient(control);
        const auto* label = qobject_cast<const QLabel*>(control);
        const bool sized_to_text = label != nullptr && label->text().isEmpty();
        std::printf("%s %d %d %d %d %d\n", qPrintable(name), r.x(), r.y(), r.width(), r.height(),
                    sized_to_text ? 1 : 0);
    }
    falomir::ui::DestroyForms();
    return 0;
}

QStringList LayoutAt(qreal scale) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_SCALE_FACTOR", QString::number(scale));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.start(QCoreApplication::applicationFilePath(), {"--dump-layout"});
    EXPECT_TRUE(process.waitForFinished(30000)) << "layout dump did not finish";
    EXPECT_EQ(process.exitCode(), 0);
    return QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

class HiDpi : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        falomir::ui::CreateForms();
        for (TForm* form : WindowSet::Program().InCreationOrder()) {
            form->show();
        }
    }
    static void TearDownTestSuite() { falomir::ui::DestroyForms(); }
};

TEST_F(HiDpi, RunsAtScaleTwo) {
    ASSERT_EQ(qApp->devicePixelRatio(), kScale);
    for (TForm* form : WindowSet::Program().InCreationOrder()) {
        // A grab is drawn at device pixels: twice the size, not blown up.
        const QPixmap picture = form->grab();
        EXPECT_EQ(picture.devicePixelRatio(), kScale);
        EXPECT_EQ(picture.size(), form->size() * kScale) << qPrintable(form->objectName());
    }
}

// Positions and the sizes the windows give are the same logical pixels at
// both scales; only a label that sizes itself to its text may differ, by
// what its font's metrics differ.
TEST_F(HiDpi, LayoutIsTheSameAtScaleOneAndTwo) {
    const QStringList one = LayoutAt(1);
    const QStringList two = LayoutAt(kScale);
    ASSERT_FALSE(one.isEmpty());
    ASSERT_EQ(one.size(), two.size());
    for (qsizetype i = 0; i < one.size(); ++i) {
        const QStringList a = one[i].split(' ');
        const QStringList b = two[i].split(' ');
        SCOPED_TRACE(one[i].toStdString() + "  vs  " + two[i].toStdString());
        ASSERT_EQ(a.size(), b.size());
        ASSERT_EQ(a[0], b[0]);
        const bool sized_to_text = a.size() == 6 && a[5] == "1";
        for (qsizetype k = 1; k < a.size(); ++k) {
            if (sized_to_text && (k == 3 || k == 4)) {
                continue;  // checked to fit its text below
            }
            EXPECT_EQ(a[k], b[k]);
        }
    }
}

// Each text fits its control at scale 2, with the font as hinted there.
TEST_F(HiDpi, NoTextIsCutOff) {
    for (const auto& [name, control] : Controls()) {
        SCOPED_TRACE(name.toStdString());
        const QFontMetrics metrics = control->fontMetrics();
        if (auto* label = qobject_cast<QLabel*>(control);
            label != nullptr && !label->text().isEmpty()) {
            const QRect text =
                metrics.boundingRect(label->contentsRect(), int(label->alignment()), label->text());
            EXPECT_LE(metrics.horizontalAdvance(label->text()), label->contentsRect().width());
            EXPECT_LE(text.height(), label->contentsRect().height() + 1);
        } else if (auto* radio = qobject_cast<QRadioButton*>(control)) {
            QStyleOptionButton option;
            option.initFrom(radio);
            option.text = radio->text();
            const QRect room =
                radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
            EXPECT_LE(metrics.horizontalAdvance(radio->text()), room.width());
            EXPECT_LE(metrics.height(), radio->height());
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            const int glyph = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            const int frame =
                2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
            EXPECT_LE(glyph + metrics.horizontalAdvance(button->text()), button->width() - frame);
        }
    }
    auto* list = qobject_cast<QListWidget*>(Controls().at("podzial/ListBox1"));
    ASSERT_NE(list, nullptr);
    for (int row = 0; row < list->count(); ++row) {
        const QRect item = list->visualItemRect(list->item(row));
        EXPECT_LE(list->fontMetrics().horizontalAdvance(list->item(row)->text()),
                  list->viewport()->width())
            << list->item(row)->text().toStdString();
        EXPECT_GE(item.height(), list->fontMetrics().height() - 1);
    }
}

// The stock glyphs come from artwork of at least twice their 18 x 18
// pixels, and the program icon scales: drawn at scale 2 they are sharp.
TEST_F(HiDpi, GlyphsAndIconStaySharp) {
    for (const auto& [name, control] : Controls()) {
        auto* button = qobject_cast<falomir::ui::TBitBtn*>(control);
        if (button == nullptr) {
            continue;
        }
        SCOPED_TRACE(name.toStdString());
        const QSize wanted = button->iconSize() * kScale;
        // A glyph need not be square; its longer side fills the box.
        const QSize available = button->icon().actualSize(wanted);
        EXPECT_EQ(std::max(available.width(), available.height()), wanted.width());
        const QPixmap glyph = button->icon().pixmap(button->iconSize(), kScale);
        EXPECT_EQ(glyph.size(), wanted);
    }
    for (const QSize size : {QSize(32, 32), QSize(48, 48), QSize(64, 64)}) {
        EXPECT_EQ(falomir::ui::ProgramIcon().actualSize(size), size);
    }
    for (TForm* form : WindowSet::Program().InCreationOrder()) {
        if (form->objectName() != "AboutBox") {  // a dialog border shows no icon
            SCOPED_TRACE(form->objectName().toStdString());
            const QPixmap title_icon = form->windowIcon().pixmap(QSize(32, 32), kScale);
            EXPECT_EQ(title_icon.size(), QSize(64, 64));
        }
    }
    auto* picture = qobject_cast<QLabel*>(Controls().at("AboutBox/ProgramIcon"));
    ASSERT_NE(picture, nullptr);
    const QPixmap drawn = picture->pixmap();
    ASSERT_FALSE(drawn.isNull());
    // Drawn for the image's own size at device pixels, not stretched from a
    // smaller picture.
    EXPECT_EQ(drawn.size(), picture->size() * kScale);
    EXPECT_EQ(drawn.devicePixelRatio(), kScale);
}

}  // namespace

int main(int argc, char** argv) {
    const bool dump = argc > 1 && std::string_view(argv[1]) == "--dump-layout";
    if (!dump) {
        qputenv("QT_SCALE_FACTOR", QByteArray::number(kScale));
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (dump) {
        return DumpLayout();
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
