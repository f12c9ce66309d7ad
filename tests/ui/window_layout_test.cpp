// The main, band reference and About windows as start-up makes them: each
// caption, size, static text, control position and tab order. (The two
// calculators have their own table in calculator_test.cpp.)
#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <map>
#include <vector>

#include "tests/ui/ui_test.h"
#include "ui/toolkit/form.h"
#include "ui/windows/Unit1.h"
#include "ui/windows/czesto.h"
#include "ui/windows/falomir1.h"
#include "ui/windows/fla.h"
#include "ui/windows/podzmetr.h"

namespace falomir::uitest {
namespace {

// A null text skips the comparison, while "" demands that the text be empty, as for the result
// labels zakre and oznac.
struct Control {
    const char* name;
    QPoint position;   // in the client area, or in Panel1 for its children
    const char* text;  // a label's or button's exact text; null for none
};

// One expected window. A null button name means that the window must have no such button: it turns
// into a null QString, which equals what NameOf returns for a null control.
struct WindowRow {
    ui::TForm* window;
    const char* caption;
    QSize size;  // outer, or the client area's for the About window
    bool client_size;
    std::vector<Control> controls;
    std::vector<QString> tab_order;
    const char* default_button;
    const char* cancel_button;
};

// Only labels and buttons have a text here. Other widgets give an empty string, so a "" in the
// table would match them too and prove nothing.
QString TextOf(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    return {};
}

QString NameOf(const QWidget* control) {
    return control != nullptr ? control->objectName() : QString();
}

// GoogleTest runs SetUp for each test, so both tests start with newly created windows that have
// never been shown. The second one depends on this.
class WindowLayout : public CreatedWindows {};

TEST_F(WindowLayout, CaptionsSizesTextsAndTabOrder) {
    // Built inside the test because the rows copy the window pointers, which must already point to
    // the windows created in SetUp.
    const WindowRow rows[] = {
        {Falomir,
         "Falomir",
         {384, 293},
         false,
         {
             {"Bevel3", {8, 152}, nullptr},
             {"Bevel2", {8, 112}, nullptr},
             {"Bevel1", {8, 72}, nullptr},
             {"Label1", {16, 80}, "Znam częstotliwość i chcę obliczyć długość fali."},
             {"Label2", {16, 120}, "Znam długość fali i chcę obliczyć częstotliwość."},
             {"Label3", {16, 160}, "Chcę zobaczyć podział metryczny fal."},
             {"Label4", {24, 16}, "Co chcesz wykonać ?"},
             {"BitBtn1", {288, 232}, "Koniec"},
             {"BitBtn2", {208, 232}, "O mnie"},
         },
         {"BitBtn1", "BitBtn2"},
         nullptr,
         "BitBtn1"},
        {podzial,
         "Podzial metryczny fal",
         {279, 362},
         false,
         {
             {"Label1", {48, 16}, "Podział metryczny"},
             {"Label2", {16, 64}, "Wybierz fale :"},
             {"Bevel1", {16, 152}, nullptr},
             {"Label3", {24, 168}, "Zakres częstotliwości : "},
             {"Label4", {24, 192}, "Oznaczenie : "},
             {"Label5", {24, 216}, "Nomenklatura : "},
             {"zakre", {136, 168}, ""},
             {"oznac", {96, 192}, ""},
             {"nomen", {104, 216}, ""},
             {"zas", {24, 240}, "Zastosowanie : "},
             {"zast1", {104, 240}, ""},
             {"zast2", {115, 256}, ""},
             {"ListBox1", {104, 56}, nullptr},
             {"BitBtn1", {184, 296}, "Koniec"},
         },
         {"ListBox1", "BitBtn1"},
         nullptr,
         "BitBtn1"},
        {AboutBox,
         "O mnie",
         {298, 227},
         true,
         {
             {"Panel1", {8, 8}, nullptr},
             {"ProgramIcon", {8, 8}, nullptr},
             {"ProductName", {72, 16}, "Falomir"},
             {"Version", {144, 40}, "v.1.0"},
             {"Copyright", {8, 80}, "Autor: Zespół Falomir, Kraków, grudzień 2026"},
             {"Label1", {8, 104}, "Zestaw programików dla krótkofalowców:"},
             {"Label2", {8, 120}, "- obliczanie długości fali"},
             {"Label3", {8, 136}, "- obliczanie częstotliwości"},
             {"Label4", {8, 152}, "- podział metryczny fal radiowych i ich zastosowanie."},
             {"OKButton", {111, 196}, "OK"},
         },
         {"OKButton"},
         "OKButton",
         nullptr},
    };
    for (const WindowRow& row : rows) {
        ui::TForm* window = row.window;
        // Failures below are then reported with the window's name, and those in the inner loop
        // with the control's name as well.
        SCOPED_TRACE(window->objectName().toStdString());
        // Labels take their final size just before the first showing, so nothing is measured
        // earlier. A failure here ends the whole test, leaving the later rows unchecked.
        ASSERT_TRUE(ShowActive(window));
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(row.caption));
        // frameGeometry() counts the title bar and borders, size() only the inside. The main
        // window is therefore held to 384 by 293 with its frame, the About window to 298 by 227
        // without it.
        EXPECT_EQ(row.client_size ? window->size() : window->frameGeometry().size(), row.size);
        for (const Control& control : row.controls) {
            SCOPED_TRACE(control.name);
            const auto* widget = Find<QWidget>(window, control.name);
            // Find has already recorded the failure, so the loop just goes on to the next control.
            if (widget == nullptr) {
                continue;
            }
            // pos() is relative to the parent widget: a control at 8, 8 in a panel that is itself
            // at 8, 8 lies at 16, 16 in the client area, but is listed as 8, 8.
            EXPECT_EQ(widget->pos(), control.position);
            if (control.text != nullptr) {
                // The literals hold Polish letters and need decoding as UTF-8. Object names are
                // plain ASCII, for which Latin-1 is enough.
                EXPECT_EQ(TextOf(widget), QString::fromUtf8(control.text));
            }
        }
        std::vector<QString> tab_order;
        for (const QWidget* control : window->TabOrder()) {
            tab_order.push_back(control->objectName());
        }
        // Compares order and count together, so a swapped, missing or additional tab stop fails.
        EXPECT_EQ(tab_order, row.tab_order);
        EXPECT_EQ(NameOf(window->DefaultButton()), QString::fromLatin1(row.default_button));
        EXPECT_EQ(NameOf(window->CancelButton()), QString::fromLatin1(row.cancel_button));
        window->MakeInvisible();
    }
}

// A hidden window measures its labels and draws its pictures just before
// it is first shown, and then they are exactly what showing it gives. A
// reader asking about a hidden window's label moves nothing.
TEST_F(WindowLayout, HiddenWindowsAreMeasuredAsTheyAreFirstShown) {
    // Checks the starting point: had creation already settled a window, the comparisons further
    // down would show nothing.
    for (ui::TForm* window : ui::WindowSet::Program().InCreationOrder()) {
        EXPECT_FALSE(window->Settled()) << window->objectName().toStdString();
    }
    EXPECT_TRUE(AboutBox->ProgramIcon->pixmap().isNull()) << "drawn before anything shows it";

    auto* czest = Find<ui::TLabel>(czestotliwosc, "czest");
    ASSERT_NE(czest, nullptr);
    // The geometry from creation is kept for two opposite checks: it must be unchanged after the
    // reader's questions, and different once the window has settled.
    const QRect created = czest->geometry();
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(czest);
    ASSERT_NE(reader, nullptr);
    // The answers to these three questions are thrown away; only their effect on the window
    // matters.
    reader->rect();
    ASSERT_NE(reader->textInterface(), nullptr);
    reader->textInterface()->characterRect(0);
    reader->textInterface()->offsetAtPoint(czest->mapToGlobal(QPoint(1, 1)));
    EXPECT_FALSE(czestotliwosc->Settled()) << "settled by a reader's question";
    EXPECT_EQ(czest->geometry(), created);

    // The braced list needs a single element type, so both pointers are cast to the common base.
    for (ui::TForm* window :
         {static_cast<ui::TForm*>(czestotliwosc), static_cast<ui::TForm*>(AboutBox)}) {
        SCOPED_TRACE(window->objectName().toStdString());
        // Settles the window while it is still hidden. The geometry recorded next must survive the
        // real showing unchanged.
        window->Settle();
        std::map<QString, QRect> settled;
        for (const QWidget* control : window->Client()->findChildren<QWidget*>()) {
            settled[control->objectName()] = control->geometry();
        }
        ASSERT_TRUE(ShowActive(window));
        for (const QWidget* control : window->Client()->findChildren<QWidget*>()) {
            // Unnamed controls would all share the one empty key in the map, and names starting
            // with "qt_" belong to Qt's internal widgets, so neither kind is compared.
            if (!control->objectName().isEmpty() && !control->objectName().startsWith("qt_")) {
                // A named control that first appears on showing has no entry; operator[] then
                // supplies a null rectangle, and the comparison fails unless the control's own is
                // null too.
                EXPECT_EQ(control->geometry(), settled[control->objectName()])
                    << control->objectName().toStdString();
            }
        }
        window->MakeInvisible();
    }
    const QFontMetrics metrics(czest->font());
    EXPECT_EQ(czest->size(), QSize(metrics.horizontalAdvance(QLatin1Char(' ')), metrics.height()));
    EXPECT_NE(czest->geometry(), created);
    EXPECT_FALSE(AboutBox->ProgramIcon->pixmap().isNull());
    // This window was never settled by hand, so it shows that showing alone does it.
    ASSERT_TRUE(ShowActive(podzial));
    EXPECT_TRUE(podzial->Settled());
}

}  // namespace
}  // namespace falomir::uitest
