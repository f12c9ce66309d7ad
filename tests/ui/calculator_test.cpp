// The two calculator windows: layout, keys, focus and select-all, the unit
// rules on activation, hiding and showing, and the keypad's decimal key.
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/separator.h"
#include "tests/support/expected_bands.h"
#include "tests/ui/ui_test.h"
#include "ui/toolkit/message_box.h"
#include "ui/windows/czesto.h"
#include "ui/windows/falomir1.h"
#include "ui/windows/fla.h"

namespace falomir::uitest {
namespace {

using ui::CalculatorWindow;

enum class Kind { Frequency, Wavelength };

const char* Name(Kind kind) {
    return kind == Kind::Frequency ? "frequency" : "wavelength";
}

// The program as it starts, the two calculators opened from its main window.
class Calculators : public StartedProgram {
  protected:
    static CalculatorWindow* Window(Kind kind) {
        if (kind == Kind::Frequency) {
            return czestotliwosc;
        }
        return fala;
    }

    // Opens the window from the main window, as the main menu does.
    static CalculatorWindow* Open(Kind kind) {
        CalculatorWindow* window = Window(kind);
        EXPECT_TRUE(ShowActive(window)) << Name(kind) << " window did not become active";
        return window;
    }

    // Types `input`, checks `unit` and presses Enter in the input box.
    static void Run(CalculatorWindow* window, const QString& input, const char* unit) {
        window->Edit1->setText(input);
        Find<ui::TRadioButton>(window, unit)->setChecked(true);
        window->Edit1->setFocus();
        Key(window, Qt::Key_Return);
    }
};

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QString U(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// A band's three lines as the input box's description reads them: the
// label, then the text with its padding gone and its runs of spaces one.
QString Spoken(const testdata::ExpectedCalculatorBand& band) {
    return QStringLiteral("Podział metryczny: ") + U(band.podzi).simplified() +
           QStringLiteral(". Oznaczenie: ") + U(band.oznac).simplified() +
           QStringLiteral(". Nomenklatura: ") + U(band.nomen).simplified() + QLatin1Char('.');
}

std::vector<QString> Names(const std::vector<QWidget*>& controls) {
    std::vector<QString> names;
    names.reserve(controls.size());
    for (const QWidget* control : controls) {
        names.push_back(control->objectName());
    }
    return names;
}

TEST_F(Calculators, WindowsHaveTheirCaptionsSizesAndTabOrder) {
    struct Row {
        Kind kind;
        const char* caption;
        QSize outer;
        const char* title;
        std::vector<const char*> units;
        const char* ok;
    } const rows[] = {
        {Kind::Frequency,
         "Znana częstotliwość",
         {337, 347},
         "Częstotliwość",
         {"Hz", "kHz", "MHz", "GHz"},
         "OK"},
        {Kind::Wavelength,
         "Znana długość fali",
         {336, 344},
         "Długość fali",
         {"mm", "cm", "m", "km"},
         "O K"},
    };
    const std::vector<QString> tab_order = {
        "Edit1",        "RadioButton1", "RadioButton2", "RadioButton3",
        "RadioButton4", "BitBtn1",      "BitBtn2",
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Name(row.kind));
        CalculatorWindow* window = Open(row.kind);
        EXPECT_EQ(window->windowTitle(), U(row.caption));
        EXPECT_EQ(window->frameGeometry().size(), row.outer);
        EXPECT_EQ(window->Label1->text(), U(row.title));
        EXPECT_EQ(window->Label1->font().pixelSize(), 24);
        EXPECT_EQ(window->Label2->font().pixelSize(), 11);
        const std::vector<ui::TRadioButton*> units = {window->RadioButton1, window->RadioButton2,
                                                      window->RadioButton3, window->RadioButton4};
        for (std::size_t i = 0; i < units.size(); ++i) {
            EXPECT_EQ(units[i]->text(), U(row.units[i]));
        }
        EXPECT_EQ(window->BitBtn1->text(), U(row.ok));
        EXPECT_EQ(window->BitBtn2->text(), U("Koniec"));
        EXPECT_EQ(Names(window->TabOrder()), tab_order);
        EXPECT_EQ(window->DefaultButton(), window->BitBtn1);
        EXPECT_EQ(window->CancelButton(), window->BitBtn2);
        EXPECT_FALSE(window->windowIcon().isNull());
        // OK covers the right-hand end of the first two unit buttons and
        // takes the clicks there.
        EXPECT_EQ(window->Client()->childAt(250, 70), window->BitBtn1);
        EXPECT_EQ(window->Client()->childAt(250, 85), window->BitBtn1);
        EXPECT_EQ(window->Client()->childAt(250, 100), window->RadioButton3);
        window->MakeInvisible();
    }
}

TEST_F(Calculators, ResultLinesStandWhereEachWindowPutsThem) {
    // name, then (left, top) in the frequency and in the wavelength window:
    // the frequency and wavelength lines swap places.
    struct Row {
        const char* name;
        QPoint frequency;
        QPoint wavelength;
    } const rows[] = {
        {"Label3", {16, 144}, {16, 168}}, {"czest", {96, 144}, {91, 168}},
        {"Label4", {16, 168}, {16, 144}}, {"dlugo", {88, 168}, {83, 144}},
        {"P", {16, 192}, {16, 192}},      {"podzi", {112, 192}, {112, 192}},
        {"Label5", {16, 216}, {16, 216}}, {"oznac", {88, 216}, {88, 216}},
        {"Label6", {16, 240}, {16, 240}}, {"nomen", {96, 240}, {96, 240}},
    };
    czestotliwosc->Settle();  // measured as on the first show
    fala->Settle();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Find<QWidget>(czestotliwosc, row.name)->pos(), row.frequency);
        EXPECT_EQ(Find<QWidget>(fala, row.name)->pos(), row.wavelength);
    }
    // Every fixed line shows all of its text, whatever the face's widths.
    ExpectTextsFit(czestotliwosc);
    ExpectTextsFit(fala);
    EXPECT_EQ(czestotliwosc->Label3->text(), U("Częstotliwość :"));
    EXPECT_EQ(fala->Label4->text(), U("Długość fali :"));
    // Empty result lines are one space wide.
    const QFontMetrics metrics(czestotliwosc->czest->font());
    EXPECT_EQ(czestotliwosc->czest->width(), metrics.horizontalAdvance(QLatin1Char(' ')));
}

// Enter where the focus is: the computation runs and shows its results.
TEST_F(Calculators, EnterInTheInputOrOnAUnitButtonComputes) {
    using testdata::CalculatorBand;
    struct Row {
        Kind kind;
        const char* input;
        int unit;
        bool focus_on_unit;
        const char* czest;
        const char* dlugo_prefix;  // the stored wavelength is a Real48
        QString podzi;
        QString nomen;
    } const rows[] = {
        {Kind::Frequency, "7", 2, false, "7 MHz", "42,8571428571", U(CalculatorBand(4).podzi),
         U(CalculatorBand(4).nomen)},
        {Kind::Frequency, "7", 2, true, "7 MHz", "42,8571428571", U(CalculatorBand(4).podzi),
         U(CalculatorBand(4).nomen)},
        {Kind::Wavelength, "2", 2, false, "150 MHz", "2 m", U(CalculatorBand(5).podzi),
         U(CalculatorBand(5).nomen)},
        // Below the bands: no band row.
        {Kind::Wavelength, "300", 3, true, "1000 Hz", "300 km = 300000 m", QString(),
         U("   ZA NISKA CZĘSTOTLIWOŚĆ !")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << Name(row.kind) << " " << row.input << " unit "
                                        << row.unit << (row.focus_on_unit ? " on unit" : ""));
        CalculatorWindow* window = Open(row.kind);
        window->Edit1->setText(U(row.input));
        auto* unit =
            Find<ui::TRadioButton>(window, row.unit == 2 ? "RadioButton3" : "RadioButton4");
        unit->setChecked(true);
        (row.focus_on_unit ? static_cast<QWidget*>(unit) : window->Edit1)->setFocus();
        Key(window, Qt::Key_Return);
        EXPECT_EQ(window->czest->text(), U(row.czest));
        EXPECT_TRUE(window->dlugo->text().startsWith(U(row.dlugo_prefix)))
            << window->dlugo->text().toStdString();
        EXPECT_TRUE(window->dlugo->text().endsWith(QStringLiteral(" m")));
        EXPECT_EQ(window->podzi->text(), row.podzi);
        EXPECT_EQ(window->nomen->text(), row.nomen);
        EXPECT_TRUE(window->isVisible());
        // The result line sized itself to its new text: its advance, or
        // its ink where a glyph reaches further.
        const QFont font = window->czest->font();
        const QString text = window->czest->text();
        EXPECT_EQ(window->czest->width(), std::max(QFontMetrics(font).horizontalAdvance(text),
                                                   MeasureInk(font, text).last + 1));
        window->MakeInvisible();
    }
}

// After a computation the input box, where the focus is, describes the
// results to a screen reader: one sentence per shown line, top to bottom
// (the wavelength window echoes the wavelength first), the labels' padding
// gone, empty lines left out, a line ending in "!" left as it is.
TEST_F(Calculators, ResultsBecomeTheInputBoxDescriptionInTheOrderShown) {
    using testdata::CalculatorBand;
    struct Row {
        Kind kind;
        const char* input;
        const char* unit;
        QString description;
    } const rows[] = {
        {Kind::Frequency, "7", "RadioButton3",
         U("Częstotliwość: 7 MHz. Długość fali: 42,8571428571595 m. ") + Spoken(CalculatorBand(4))},
        {Kind::Wavelength, "2", "RadioButton3",
         U("Długość fali: 2 m. Częstotliwość: 150 MHz. ") + Spoken(CalculatorBand(5))},
        {Kind::Wavelength, "300", "RadioButton4",
         U("Długość fali: 300 km = 300000 m. Częstotliwość: 1000 Hz. Nomenklatura: ZA NISKA "
           "CZĘSTOTLIWOŚĆ !")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << Name(row.kind) << " " << row.input);
        CalculatorWindow* window = Open(row.kind);
        Run(window, U(row.input), row.unit);
        EXPECT_EQ(window->Edit1->accessibleDescription(), row.description);
        window->MakeInvisible();
    }
}

// After a run that ends in its message box, the input box describes what
// the window shows, already while the box is open (the box hands the focus
// back to the input box, and a reader reads it then): a wavelength failure
// clears the earlier results but for its own echo, and a frequency failure
// changes nothing, so the earlier results stand.
TEST_F(Calculators, AfterAFailureTheInputBoxDescribesWhatIsShown) {
    struct Row {
        Kind kind;
        const char* unit;
        const char* good;
        const char* failing;
        QString after;
    } const rows[] = {
        {Kind::Wavelength, "RadioButton3", "2", "1e-30", U("Długość fali: 1e-30 m.")},
        {Kind::Frequency, "RadioButton1", "7", "abc",
         U("Częstotliwość: 7 Hz. Długość fali: ZBYT DŁUGIE FALE. Nomenklatura: ZA NISKA "
           "CZĘSTOTLIWOŚĆ.")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << Name(row.kind) << " " << row.failing);
        CalculatorWindow* window = Open(row.kind);
        Run(window, U(row.good), row.unit);
        const QString good = window->Edit1->accessibleDescription();
        ASSERT_FALSE(good.isEmpty());

        window->Edit1->setText(U(row.failing));
        QString while_open;
        const bool boxed = WithMessageBox([&] { Key(window, Qt::Key_Return); },
                                          [&](QMessageBox* box) {
                                              while_open = window->Edit1->accessibleDescription();
                                              box->done(0);
                                          });
        ASSERT_TRUE(boxed) << "the run fails";
        EXPECT_EQ(while_open, row.after);
        EXPECT_EQ(window->Edit1->accessibleDescription(), row.after);
        if (row.kind == Kind::Frequency) {
            EXPECT_EQ(row.after, good);
        }
        window->MakeInvisible();
    }
}

// The window scrolls exactly while some text reaches past what it shows:
// after a long result, after a resize either way, after a short result.
// The frequency window's longest texts (a value below 1 Hz, the wavelength
// in km with an exponent) still fit it.
TEST_F(Calculators, ScrollBarExactlyWhileSomeTextDoesNotFit) {
    const struct Row {
        Kind kind;
        const char* input;
        const char* unit;
        bool too_long;
    } rows[] = {
        {Kind::Wavelength, "1234567890,123456789", "RadioButton1", true},
        {Kind::Wavelength, "1,23456789012345E-15", "RadioButton4", true},
        {Kind::Frequency, "1,23456789012345E-20", "RadioButton1", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.input);
        CalculatorWindow* window = Open(row.kind);
        auto* area = window->findChild<QScrollArea*>();
        ASSERT_NE(area, nullptr);
        const QSize designed = window->size();
        // What some label needs beyond the visible part of the client area.
        const auto overflows = [&] {
            int right = 0;
            for (const ui::TLabel* label : window->findChildren<ui::TLabel*>()) {
                right = std::max(right, label->geometry().right() + 1);
            }
            return right > area->viewport()->width();
        };
        const auto scrolls = [&] { return area->horizontalScrollBar()->isVisible(); };

        window->Edit1->setText(U(row.input));
        Find<ui::TRadioButton>(window, row.unit)->setChecked(true);
        window->Edit1->setFocus();
        const ui::AnsweredMessages failure;
        Key(window, Qt::Key_Return);
        ASSERT_EQ(failure.Texts(), QStringList()) << "the input computes";
        if (!row.too_long) {
            QTest::qWait(20);
            EXPECT_FALSE(overflows());
            EXPECT_FALSE(scrolls());
            window->MakeInvisible();
            continue;
        }
        ASSERT_TRUE(QTest::qWaitFor(overflows)) << "the result is longer than the window";
        EXPECT_TRUE(QTest::qWaitFor(scrolls));
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        EXPECT_EQ(area->widget()->x() + area->widget()->width(), area->viewport()->width())
            << "scrolled right, the client area's right edge is in view";

        window->resize(designed + QSize(window->Client()->childrenRect().right(), 0));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !overflows() && !scrolls(); }));
        window->resize(designed);
        EXPECT_TRUE(QTest::qWaitFor([&] { return overflows() && scrolls(); }));

        window->Edit1->setText(QStringLiteral("2"));
        Key(window, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !overflows() && !scrolls(); }))
            << "a short result fits again";
        window->MakeInvisible();
    }
}

TEST_F(Calculators, EscFromAnyControlAndEnterOnKoniecHide) {
    const struct Row {
        const char* focus;
        Qt::Key key;
    } rows[] = {
        {"Edit1", Qt::Key_Escape},   {"RadioButton1", Qt::Key_Escape}, {"BitBtn1", Qt::Key_Escape},
        {"BitBtn2", Qt::Key_Escape}, {"BitBtn2", Qt::Key_Return},
    };
    for (Kind kind : {Kind::Frequency, Kind::Wavelength}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message()
                         << Name(kind) << " " << row.focus << " key " << Qt::Key(row.key));
            CalculatorWindow* window = Open(kind);
            window->Edit1->setText(QStringLiteral("abc"));  // would fail if computed
            Find<QWidget>(window, row.focus)->setFocus();
            Key(window, row.key);
            EXPECT_FALSE(window->isVisible());
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            EXPECT_TRUE(QTest::qWaitForWindowActive(Falomir)) << "main window not active again";
        }
    }
}

TEST_F(Calculators, AfterAMouseClickOnKoniecEnterHidesAgainWhenShownAgain) {
    CalculatorWindow* window = Open(Kind::Wavelength);
    ClickLeft(window->BitBtn2);
    ASSERT_FALSE(window->isVisible());
    ASSERT_TRUE(ShowActive(window));
    EXPECT_EQ(Focused(window), window->BitBtn2);
    Key(window, Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
}

// Tab and the arrows over the calculator's controls.
TEST_F(Calculators, TabVisitsInputCheckedUnitOkAndKoniecAndArrowsCheckUnits) {
    for (Kind kind : {Kind::Frequency, Kind::Wavelength}) {
        SCOPED_TRACE(Name(kind));
        CalculatorWindow* window = Open(kind);
        window->RadioButton3->setChecked(true);
        window->Edit1->setFocus();
        const std::vector<QWidget*> forward = {window->RadioButton3, window->BitBtn1,
                                               window->BitBtn2, window->Edit1};
        for (QWidget* expected : forward) {
            Key(window, Qt::Key_Tab);
            EXPECT_EQ(Focused(window), expected);
        }
        Key(window, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(Focused(window), window->BitBtn2);

        // From Koniec, Right wraps to the input box; Left walks back over OK
        // onto the unit buttons and checks each it reaches.
        Key(window, Qt::Key_Right);
        EXPECT_EQ(Focused(window), window->Edit1);
        window->BitBtn1->setFocus();
        Key(window, Qt::Key_Left);
        EXPECT_EQ(Focused(window), window->RadioButton4);
        EXPECT_TRUE(window->RadioButton4->isChecked());
        Key(window, Qt::Key_Up);
        Key(window, Qt::Key_Up);
        EXPECT_EQ(Focused(window), window->RadioButton2);
        EXPECT_TRUE(window->RadioButton2->isChecked());
        EXPECT_FALSE(window->RadioButton3->isChecked());
        EXPECT_FALSE(window->RadioButton4->isChecked());
        Key(window, Qt::Key_Left);
        Key(window, Qt::Key_Left);
        EXPECT_EQ(Focused(window), window->Edit1);
        // In the input box the arrows move the caret.
        Key(window, Qt::Key_Left);
        EXPECT_EQ(Focused(window), window->Edit1);
        EXPECT_TRUE(window->RadioButton1->isChecked());
        window->MakeInvisible();
    }
}

// Up and Down in the input box: the caret moves, by one character like Left
// and Right, the selection grows with Shift, and the focus stays.
TEST_F(Calculators, UpAndDownInTheInputMoveTheCaretByOneCharacter) {
    struct Row {
        int caret;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int caret_after;
        int selection_start;  // -1: nothing selected
        int selected;
    } const rows[] = {
        {1, Qt::Key_Up, Qt::NoModifier, 0, -1, 0},
        {1, Qt::Key_Down, Qt::NoModifier, 2, -1, 0},
        {4, Qt::Key_Up, Qt::NoModifier, 3, -1, 0},
        {4, Qt::Key_Down, Qt::NoModifier, 4, -1, 0},  // at the end already
        {0, Qt::Key_Up, Qt::NoModifier, 0, -1, 0},    // at the start already
        {1, Qt::Key_Down, Qt::ShiftModifier, 2, 1, 1},
        {4, Qt::Key_Up, Qt::ShiftModifier, 3, 3, 1},
        // Ctrl or Alt with them is no caret key of the box's.
        {2, Qt::Key_Up, Qt::ControlModifier, 2, -1, 0},
        {2, Qt::Key_Down, Qt::AltModifier, 2, -1, 0},
    };
    for (Kind kind : {Kind::Frequency, Kind::Wavelength}) {
        CalculatorWindow* window = Open(kind);
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << Name(kind) << ": caret " << row.caret << ", "
                                            << Qt::Key(row.key) << " " << row.modifiers);
            window->Edit1->setText(QStringLiteral("14,2"));
            window->Edit1->setFocus();
            window->Edit1->setCursorPosition(row.caret);
            Key(window, row.key, row.modifiers);
            EXPECT_EQ(Focused(window), window->Edit1);
            EXPECT_EQ(window->Edit1->cursorPosition(), row.caret_after);
            EXPECT_EQ(window->Edit1->selectionStart(), row.selection_start);
            EXPECT_EQ(window->Edit1->selectedText().size(), row.selected);
            EXPECT_EQ(window->Edit1->text(), QStringLiteral("14,2"));
        }
        // Shift+Down twice from the start selects the first two characters.
        window->Edit1->setCursorPosition(0);
        Key(window, Qt::Key_Down, Qt::ShiftModifier);
        Key(window, Qt::Key_Down, Qt::ShiftModifier);
        EXPECT_EQ(window->Edit1->selectedText(), QStringLiteral("14"));
        window->MakeInvisible();
    }
}

// Select-all by how Edit1 gets the focus.
TEST_F(Calculators, InputSelectsAllOnKeyboardAndProgramFocusNotOnMouse) {
    struct Row {
        const char* how;
        std::function<void(CalculatorWindow*)> focus_input;
        bool selects_all;
    } const rows[] = {
        {"Tab from Koniec",
         [](CalculatorWindow* w) {
             w->BitBtn2->setFocus();
             Key(w, Qt::Key_Tab);
         },
         true},
        {"Shift+Tab from the unit button",
         [](CalculatorWindow* w) {
             w->RadioButton1->setFocus();
             Key(w, Qt::Key_Backtab, Qt::ShiftModifier);
         },
         true},
        {"arrow from the unit button",
         [](CalculatorWindow* w) {
             w->RadioButton1->setFocus();
             Key(w, Qt::Key_Up);
         },
         true},
        // The computation asks for the focus after OK took it.
        {"mouse click on OK", [](CalculatorWindow* w) { ClickLeft(w->BitBtn1); }, true},
        {"mouse click into the box",
         [](CalculatorWindow* w) {
             w->BitBtn2->setFocus();
             ClickLeft(w->Edit1, QPoint(4, 10));
         },
         false},
    };
    for (Kind kind : {Kind::Frequency, Kind::Wavelength}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << Name(kind) << ": " << row.how);
            CalculatorWindow* window = Open(kind);
            window->Edit1->setText(QStringLiteral("12"));
            window->Edit1->setSelection(0, 1);
            row.focus_input(window);
            EXPECT_EQ(Focused(window), window->Edit1);
            EXPECT_EQ(window->Edit1->selectedText(),
                      row.selects_all ? QStringLiteral("12") : QString());
            window->MakeInvisible();
        }
    }
}

TEST_F(Calculators, EnterAndReactivationLeaveTheSelectionAsItWas) {
    CalculatorWindow* window = Open(Kind::Frequency);
    window->Edit1->setFocus();
    QTest::keyClicks(window->Edit1, QStringLiteral("7"));
    Key(window, Qt::Key_Return);  // the focus never left the box
    EXPECT_EQ(window->czest->text(), QStringLiteral("7 Hz"));
    EXPECT_FALSE(window->Edit1->hasSelectedText());

    window->Edit1->setSelection(0, 1);
    ASSERT_TRUE(Activate(Falomir));
    ASSERT_TRUE(Activate(window));
    EXPECT_EQ(Focused(window), window->Edit1);
    EXPECT_EQ(window->Edit1->selectionStart(), 0);
    EXPECT_EQ(window->Edit1->selectedText(), QStringLiteral("7"));
    window->Edit1->setCursorPosition(1);
    ASSERT_TRUE(Activate(Falomir));
    ASSERT_TRUE(Activate(window));
    EXPECT_FALSE(window->Edit1->hasSelectedText());
}

TEST_F(Calculators, FocusStartsInTheInputAndComesBackWhereItWas) {
    for (Kind kind : {Kind::Frequency, Kind::Wavelength}) {
        SCOPED_TRACE(Name(kind));
        CalculatorWindow* window = Open(kind);
        EXPECT_EQ(QApplication::focusWidget(), window->Edit1);
        window->BitBtn1->setFocus();
        Key(window, Qt::Key_Escape);
        ASSERT_FALSE(window->isVisible());
        ASSERT_TRUE(ShowActive(window));
        EXPECT_EQ(QApplication::focusWidget(), window->BitBtn1);
        window->MakeInvisible();
    }
}

// The frequency window goes back to Hz when it becomes active coming from
// another of the program's windows, and only then.
TEST_F(Calculators, FrequencyUnitReturnsToHzOnlyFromAnotherProgramWindow) {
    CalculatorWindow* window = Open(Kind::Frequency);
    EXPECT_TRUE(window->RadioButton1->isChecked()) << "opened from the main window";
    window->RadioButton3->setChecked(true);

    // Another application in front and back: the unit stays.
    QWidget stranger;
    stranger.show();
    ASSERT_TRUE(Activate(&stranger));
    ASSERT_TRUE(Activate(window));
    EXPECT_TRUE(window->RadioButton3->isChecked());

    // Its own message box: the unit stays.
    window->Edit1->setText(QStringLiteral("abc"));
    window->Edit1->setFocus();
    EXPECT_TRUE(WithMessageBox([&] { Key(window, Qt::Key_Return); },
                               [](QMessageBox* box) { Key(box, Qt::Key_Escape); }));
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_TRUE(window->RadioButton3->isChecked());

    // The main window and back, or the wavelength window and back: Hz.
    ASSERT_TRUE(Activate(Falomir));
    ASSERT_TRUE(Activate(window));
    EXPECT_TRUE(window->RadioButton1->isChecked());
    window->RadioButton4->setChecked(true);
    ASSERT_TRUE(ShowActive(fala));
    ASSERT_TRUE(Activate(window));
    EXPECT_TRUE(window->RadioButton1->isChecked());

    // Shown again from the main window: Hz, with the text and results kept.
    window->RadioButton2->setChecked(true);
    window->Edit1->setText(QStringLiteral("5"));
    ClickLeft(window->BitBtn1);
    ASSERT_EQ(window->czest->text(), QStringLiteral("5 kHz"));
    ClickLeft(window->BitBtn2);
    ASSERT_TRUE(Activate(Falomir));
    ASSERT_TRUE(ShowActive(window));
    EXPECT_TRUE(window->RadioButton1->isChecked());
    EXPECT_FALSE(window->RadioButton2->isChecked());
    EXPECT_EQ(window->Edit1->text(), QStringLiteral("5"));
    EXPECT_EQ(window->czest->text(), QStringLiteral("5 kHz"));
    EXPECT_EQ(window->dlugo->text(), QStringLiteral("60 km"));
}

TEST_F(Calculators, WavelengthStartsOnMmAndKeepsItsUnitTextAndResults) {
    Tfala* window = fala;
    EXPECT_TRUE(window->RadioButton1->isChecked()) << "checked at creation, before any show";
    Open(Kind::Wavelength);
    window->RadioButton4->setChecked(true);
    window->Edit1->setText(QStringLiteral("1"));
    window->BitBtn1->click();
    ASSERT_EQ(window->czest->text(), QStringLiteral("300 kHz"));
    const std::vector<QString> results = {window->czest->text(), window->dlugo->text(),
                                          window->podzi->text(), window->oznac->text(),
                                          window->nomen->text()};

    Key(window, Qt::Key_Escape);
    ASSERT_FALSE(window->isVisible());
    ASSERT_TRUE(ShowActive(window));
    ASSERT_TRUE(Activate(Falomir));
    ASSERT_TRUE(Activate(window));
    EXPECT_TRUE(window->RadioButton4->isChecked());
    EXPECT_EQ(window->Edit1->text(), QStringLiteral("1"));
    const std::vector<QString> shown = {window->czest->text(), window->dlugo->text(),
                                        window->podzi->text(), window->oznac->text(),
                                        window->nomen->text()};
    EXPECT_EQ(shown, results);
}

TEST_F(Calculators, KeypadDecimalKeyTypesTheLocaleSeparator) {
    struct Row {
        const char* separator;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* typed;
    } const rows[] = {
        {",", Qt::Key_Period, Qt::KeypadModifier, "1,5"},
        {",", Qt::Key_Comma, Qt::KeypadModifier, "1,5"},
        {".", Qt::Key_Comma, Qt::KeypadModifier, "1.5"},
        {"\xc2\xb7", Qt::Key_Period, Qt::KeypadModifier,
         "1\xc2\xb7"
         "5"},
        // The main keyboard's keys type themselves.
        {",", Qt::Key_Period, Qt::NoModifier, "1.5"},
    };
    CalculatorWindow* window = Open(Kind::Wavelength);
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << "separator " << row.separator << " key " << Qt::Key(row.key));
        SetDecimalSeparator(row.separator);
        window->Edit1->clear();
        window->Edit1->setFocus();
        QTest::keyClick(window->Edit1, Qt::Key_1);
        QTest::keyClick(window->Edit1, row.key, row.modifiers);
        QTest::keyClick(window->Edit1, Qt::Key_5);
        EXPECT_EQ(window->Edit1->text(), U(row.typed));
    }
}

}  // namespace
}  // namespace falomir::uitest
