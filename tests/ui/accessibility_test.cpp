// What a screen reader finds in the windows, read through Qt's accessibility
// interfaces as the platform bridge reads them.
#include "ui/accessibility/accessibility.h"

#include <QAccessible>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <set>
#include <string>

#include "tests/support/expected_bands.h"
#include "tests/ui/ui_test.h"
#include "ui/toolkit/calculator_edit.h"
#include "ui/toolkit/controls.h"
#include "ui/windows/Unit1.h"
#include "ui/windows/czesto.h"
#include "ui/windows/falomir1.h"
#include "ui/windows/fla.h"
#include "ui/windows/podzmetr.h"
#include "ui/windows/result_lines.h"

namespace falomir::uitest {
namespace {

using ui::TForm;

QString Name(QObject* object) {
    return Accessible(object)->text(QAccessible::Name);
}
QString Description(QObject* object) {
    return Accessible(object)->text(QAccessible::Description);
}

QString ReadText(QObject* object) {
    QAccessibleTextInterface* text = Accessible(object)->textInterface();
    EXPECT_NE(text, nullptr) << "no text interface";
    return text == nullptr ? QString() : text->text(0, text->characterCount());
}

QString U(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

class Accessibility : public StartedProgram {};

// A frame named by its caption, minimised too: a reader told of its
// activation as it is restored names it.
TEST_F(Accessibility, WindowIsAFrameNamedByItsCaption) {
    ASSERT_TRUE(ShowActive(czestotliwosc));
    QAccessibleInterface* iface = Accessible(czestotliwosc);
    EXPECT_EQ(iface->role(), QAccessible::Window);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Znana częstotliwość"));
    czestotliwosc->setWindowState(czestotliwosc->windowState() | Qt::WindowMinimized);
    ASSERT_TRUE(czestotliwosc->isMinimized());
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Znana częstotliwość"));
    czestotliwosc->setWindowState(czestotliwosc->windowState() & ~Qt::WindowMinimized);
}

TEST_F(Accessibility, ResultLabelsKeepTheirTextAsNameAndNameTheirLine) {
    const struct Row {
        ui::TLabel* label;
        QString line;
    } rows[] = {
        {czestotliwosc->czest, QStringLiteral("Częstotliwość")},
        {czestotliwosc->dlugo, QStringLiteral("Długość fali")},
        {czestotliwosc->podzi, QStringLiteral("Podział metryczny")},
        {czestotliwosc->oznac, QStringLiteral("Oznaczenie")},
        {czestotliwosc->nomen, QStringLiteral("Nomenklatura")},
        {podzial->zakre, QStringLiteral("Zakres częstotliwości")},
        {podzial->zast1, QStringLiteral("Zastosowanie")},
        {podzial->zast2, QStringLiteral("Zastosowanie, ciąg dalszy")},
    };
    // A band's name as the calculator writes it, padding and double space
    // included.
    const QString band = U(testdata::CalculatorBand(4).nomen);
    for (const Row& row : rows) {
        ui::TLabel* label = row.label;
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_EQ(Accessible(label)->role(), QAccessible::StaticText);
        EXPECT_EQ(Description(label), row.line);
        EXPECT_EQ(Name(label), QString());  // empty until computed
        label->SetCaption(band);
        EXPECT_EQ(Name(label), band);
        EXPECT_EQ(ReadText(label), band);
        label->SetCaption(QStringLiteral("7 MHz"));
        EXPECT_EQ(Name(label), QStringLiteral("7 MHz"));
        EXPECT_EQ(ReadText(label), QStringLiteral("7 MHz"));
        EXPECT_EQ(Description(label), row.line);
    }
    // A static label describes nothing: its text says what it is.
    EXPECT_EQ(Name(czestotliwosc->Label3), QStringLiteral("Częstotliwość :"));
    EXPECT_EQ(Description(czestotliwosc->Label3), QString());
}

TEST_F(Accessibility, ResultLineIsKnownOnlyForResultLabels) {
    EXPECT_EQ(ui::ResultLine("czest"), QStringLiteral("Częstotliwość"));
    EXPECT_EQ(ui::ResultLine("zakre"), QStringLiteral("Zakres częstotliwości"));
    EXPECT_EQ(ui::ResultLine("Label1"), QString());
    EXPECT_EQ(ui::ResultLine(""), QString());
}

TEST_F(Accessibility, LabelTextInterfaceMapsCharactersToPlacesAndBack) {
    ASSERT_TRUE(ShowActive(czestotliwosc));
    ui::TLabel* label = czestotliwosc->czest;
    label->SetCaption(QStringLiteral("42,8571428571429 m"));
    QAccessibleTextInterface* text = Accessible(label)->textInterface();
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->characterCount(), 18);
    EXPECT_EQ(text->text(3, 10), QStringLiteral("8571428"));
    int previous_right = label->mapToGlobal(QPoint(0, 0)).x();
    for (int i = 0; i < text->characterCount(); ++i) {
        const QRect r = text->characterRect(i);
        SCOPED_TRACE(i);
        EXPECT_FALSE(r.isEmpty());
        EXPECT_EQ(r.left(), previous_right);  // characters follow each other
        previous_right = r.left() + r.width();
        EXPECT_EQ(text->offsetAtPoint(r.center()), i);
    }
    EXPECT_TRUE(text->characterRect(18).isNull());
    EXPECT_EQ(text->offsetAtPoint(label->mapToGlobal(QPoint(label->width() + 5, 2))), -1);
}

TEST_F(Accessibility, ButtonsAndUnitButtonsAreNamedByTheirTexts) {
    EXPECT_EQ(Accessible(czestotliwosc->BitBtn1)->role(), QAccessible::Button);
    EXPECT_EQ(Name(czestotliwosc->BitBtn1), QStringLiteral("OK"));
    EXPECT_EQ(Accessible(czestotliwosc->RadioButton3)->role(), QAccessible::RadioButton);
    EXPECT_EQ(Name(czestotliwosc->RadioButton3), QStringLiteral("MHz"));
}

// Each unit button says its group and its place in it, through Qt's own
// radio button interface: its role, its toggle action, and its state as
// the mouse holds it down and lets it go are Qt's.
TEST_F(Accessibility, UnitButtonsSayTheirPlaceAndKeepQtsState) {
    for (ui::CalculatorWindow* window : {static_cast<ui::CalculatorWindow*>(czestotliwosc),
                                         static_cast<ui::CalculatorWindow*>(fala)}) {
        ui::TRadioButton* buttons[] = {window->RadioButton1, window->RadioButton2,
                                       window->RadioButton3, window->RadioButton4};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(buttons[i]->text().toStdString());
            EXPECT_EQ(Description(buttons[i]), QStringLiteral("Jednostka, %1 z 4.").arg(i + 1));
        }
    }
    ASSERT_TRUE(ShowActive(czestotliwosc));
    czestotliwosc->RadioButton1->setChecked(true);
    ui::TRadioButton* mhz = czestotliwosc->RadioButton3;
    QAccessibleInterface* unit = Accessible(mhz);
    EXPECT_EQ(unit->role(), QAccessible::RadioButton);
    EXPECT_TRUE(unit->state().checkable);
    EXPECT_FALSE(unit->state().checked);
    EXPECT_FALSE(unit->state().pressed);
    // Held down: pressed, not yet checked; let go: checked, no longer
    // pressed. A reader (and the window rows' real clicks) watch for both.
    QTest::mousePress(mhz, Qt::LeftButton, {}, mhz->rect().center());
    EXPECT_TRUE(unit->state().pressed);
    EXPECT_FALSE(unit->state().checked);
    QTest::mouseRelease(mhz, Qt::LeftButton, {}, mhz->rect().center());
    EXPECT_FALSE(unit->state().pressed);
    EXPECT_TRUE(unit->state().checked);
    EXPECT_FALSE(Accessible(czestotliwosc->RadioButton1)->state().checked);
    EXPECT_EQ(Description(mhz), QStringLiteral("Jednostka, 3 z 4."));
    // The toggle action checks a unit as a click does.
    QAccessibleActionInterface* actions =
        Accessible(czestotliwosc->RadioButton2)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    actions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(czestotliwosc->RadioButton2->isChecked());
    EXPECT_FALSE(mhz->isChecked());
    czestotliwosc->RadioButton1->setChecked(true);
}

// The place is the one the window shows, top to bottom, whatever order the
// buttons were made in, among the unit buttons of one parent; each new one
// tells every place anew.
TEST_F(Accessibility, UnitButtonPlaceFollowsTheScreen) {
    QWidget parent;
    QWidget other;
    ui::TRadioButton* low = ui::NewRadioButton(&parent, "low", {0, 40, 50, 17}, "c");
    EXPECT_EQ(Description(low), QStringLiteral("Jednostka, 1 z 1."));
    ui::TRadioButton* high = ui::NewRadioButton(&parent, "high", {0, 0, 50, 17}, "a");
    EXPECT_EQ(Description(high), QStringLiteral("Jednostka, 1 z 2."));
    EXPECT_EQ(Description(low), QStringLiteral("Jednostka, 2 z 2."));
    ui::TRadioButton* middle = ui::NewRadioButton(&parent, "middle", {0, 20, 50, 17}, "&b");
    ui::NewButton(&parent, "ok", {0, 60, 50, 25}, "OK");
    ui::TRadioButton* alone = ui::NewRadioButton(&other, "alone", {0, 0, 50, 17}, "d");
    EXPECT_EQ(Description(high), QStringLiteral("Jednostka, 1 z 3."));
    EXPECT_EQ(Description(middle), QStringLiteral("Jednostka, 2 z 3."));
    EXPECT_EQ(Description(low), QStringLiteral("Jednostka, 3 z 3."));
    EXPECT_EQ(Description(alone), QStringLiteral("Jednostka, 1 z 1."));
    EXPECT_EQ(Name(middle), QStringLiteral("b"));
}

// Every object the window's accessible tree reaches.
void Collect(QAccessibleInterface* node, std::set<QObject*>& found) {
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface* child = node->child(i)) {
            found.insert(child->object());
            Collect(child, found);
        }
    }
}

// What any window must offer a screen reader: itself as a named frame, every
// control of its tab order in its tree with a name of its own, and every
// result label with the line it shows.
void ExpectReadable(TForm* form, QAccessible::Role role = QAccessible::Window) {
    SCOPED_TRACE(form->objectName().toStdString());
    QAccessibleInterface* window = Accessible(form);
    EXPECT_EQ(window->role(), role);
    EXPECT_EQ(window->text(QAccessible::Name), form->windowTitle());
    std::set<QObject*> reachable;
    Collect(window, reachable);
    for (QWidget* control : form->TabOrder()) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_TRUE(reachable.count(control)) << "not in the accessible tree";
        EXPECT_FALSE(Name(control).trimmed().isEmpty()) << "no accessible name";
    }
    for (ui::TLabel* label : form->Client()->findChildren<ui::TLabel*>()) {
        const QString line = ui::ResultLine(label->objectName().toStdString());
        EXPECT_TRUE(reachable.count(label)) << label->objectName().toStdString();
        EXPECT_EQ(Description(label), line) << label->objectName().toStdString();
    }
}

TEST_F(Accessibility, BandReferenceReadsListAndResults) {
    using testdata::ReferenceBand;
    Tpodzial* window = podzial;
    ASSERT_TRUE(ShowActive(window));
    ExpectReadable(window);
    EXPECT_EQ(Name(window->ListBox1), QStringLiteral("Wybierz fale"));
    QAccessibleInterface* list = Accessible(window->ListBox1);
    EXPECT_EQ(list->role(), QAccessible::List);
    // The nine bands are the list's items, read by their names.
    QStringList items;
    for (int i = 0; i < list->childCount(); ++i) {
        if (list->child(i)->role() == QAccessible::ListItem) {
            items << list->child(i)->text(QAccessible::Name);
        }
    }
    ASSERT_EQ(items.size(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(items[i], U(ReferenceBand(i).name)) << i;
    }
    // Each item describes its band as the panel shows it, read after the
    // name as the selection moves; the last band has no designation and no
    // name, which its sentence leaves out.
    for (int i = 0; i < 9; ++i) {
        const testdata::ExpectedBandDescription& expected = testdata::BandDescription(i);
        ASSERT_EQ(expected.name, ReferenceBand(i).name) << "band_descriptions.tsv row " << i;
        EXPECT_EQ(window->ListBox1->item(i)->data(Qt::AccessibleDescriptionRole).toString(),
                  U(expected.description))
            << expected.name;
    }
    const testdata::ExpectedReferenceBand& first = ReferenceBand(0);

    ClickLeft(window->ListBox1->viewport(),
              window->ListBox1->visualItemRect(window->ListBox1->item(0)).center());
    EXPECT_EQ(Name(window->zakre), U(first.zakre));
    EXPECT_EQ(Description(window->zakre), QStringLiteral("Zakres częstotliwości"));
    EXPECT_EQ(ReadText(window->zast1), U(first.zast1));
    EXPECT_EQ(ReadText(window->zast2), U(first.zast2));
}

// The input box's text is one run without attributes, so a reader puts the
// whole text together; selection, caret and editing are the box's own.
TEST_F(Accessibility, InputBoxOffersItsWholeTextAsOneRun) {
    ui::CalculatorEdit* edit = czestotliwosc->Edit1;
    edit->setText(QStringLiteral("7,5"));
    QAccessibleInterface* box = Accessible(edit);
    EXPECT_EQ(box->role(), QAccessible::EditableText);
    EXPECT_TRUE(box->state().editable);
    EXPECT_EQ(box->text(QAccessible::Value), QStringLiteral("7,5"));
    QAccessibleTextInterface* text = box->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("7,5"));
    for (int offset = 0; offset < 3; ++offset) {
        int start = -1;
        int end = -1;
        EXPECT_EQ(text->attributes(offset, &start, &end), QString());
        EXPECT_EQ(start, 0) << offset;
        EXPECT_EQ(end, 3) << offset;
    }
    edit->setSelection(1, 2);
    int start = -1;
    int end = -1;
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);
    text->setCursorPosition(1);
    EXPECT_EQ(edit->cursorPosition(), 1);
    QAccessibleEditableTextInterface* editable = box->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    editable->replaceText(1, 2, QStringLiteral("."));
    editable->insertText(3, QStringLiteral("0"));
    editable->deleteText(0, 1);
    EXPECT_EQ(edit->text(), QStringLiteral(".50"));
}

// The box says the unit it is read in as the focus comes to it: its
// description begins with the checked unit, then the last results.
TEST_F(Accessibility, InputBoxDescriptionBeginsWithTheCheckedUnit) {
    const struct Row {
        ui::CalculatorWindow* window;
        const char* unit_button;
        const char* results;
        const char* description;
    } rows[] = {
        {czestotliwosc, "RadioButton1", "", "Jednostka: Hz."},
        {czestotliwosc, "RadioButton3", "Częstotliwość: 7,1 MHz.",
         "Jednostka: MHz. Częstotliwość: 7,1 MHz."},
        {fala, "RadioButton4", "", "Jednostka: km."},
        {fala, "RadioButton2", "Długość fali: 40 cm = 0,4 m.",
         "Jednostka: cm. Długość fali: 40 cm = 0,4 m."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.description);
        Find<ui::TRadioButton>(row.window, row.unit_button)->setChecked(true);
        row.window->Edit1->setAccessibleDescription(QString::fromUtf8(row.results));
        EXPECT_EQ(Description(row.window->Edit1), QString::fromUtf8(row.description));
    }
}

// The keys are the main window's; "Koniec" is described as nothing else.
TEST_F(Accessibility, MainWindowDescribesTheToolKeys) {
    EXPECT_EQ(Description(Falomir),
              QStringLiteral("Klawisz 1: częstotliwość na długość fali. Klawisz 2: długość fali na "
                             "częstotliwość. Klawisz 3: podział metryczny fal."));
    EXPECT_EQ(Name(Falomir->BitBtn1), QStringLiteral("Koniec"));
    EXPECT_EQ(Description(Falomir->BitBtn1), QString());
}

TEST_F(Accessibility, AboutWindowReadsItsLines) {
    TAboutBox* window = AboutBox;
    ASSERT_TRUE(ShowActive(window));
    // A dialog, whose lines Orca reads as it opens; of those it skips the
    // ones under three words, so the name line says the version too.
    ExpectReadable(window, QAccessible::Dialog);
    EXPECT_EQ(Name(window->ProductName), QStringLiteral("Falomir, wersja 1.0"));
    EXPECT_EQ(ReadText(window->ProductName), QStringLiteral("Falomir"));
    EXPECT_EQ(Name(window->Version), QStringLiteral("v.1.0"));
    EXPECT_EQ(Name(window->OKButton), QStringLiteral("OK"));
    EXPECT_EQ(ReadText(window->Label4),
              QStringLiteral("- podział metryczny fal radiowych i ich zastosowanie."));
}

}  // namespace
}  // namespace falomir::uitest
