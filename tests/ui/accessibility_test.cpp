// What a screen reader finds in the windows, read through Qt's accessibility
// interfaces as the platform bridge reads them.
#include "ui/accessibility.h"

#include <QAccessible>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <memory>
#include <set>

#include "tests/ui/ui_test.h"
#include "ui/Unit1.h"
#include "ui/calculator_edit.h"
#include "ui/controls.h"
#include "ui/falomir1.h"
#include "ui/podzmetr.h"

namespace falomir::uitest {
namespace {

using ui::TForm;

QAccessibleInterface* Accessible(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(iface, nullptr) << "no accessible interface";
    return iface;
}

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

class ResultWindow : public TForm {
  public:
    ResultWindow()
        : TForm("ResultWindow", QStringLiteral("Okno próbne"), QSize(300, 200), SizeOf::Client) {
        Label3 =
            ui::NewLabel(Client(), "Label3", {16, 144, 70, 13}, QStringLiteral("Częstotliwość :"));
        for (const char* name :
             {"czest", "dlugo", "podzi", "oznac", "nomen", "zakre", "zast1", "zast2"}) {
            results.push_back(
                ui::NewResultLabel(Client(), name, {96, 8 + 16 * int(results.size())}));
        }
        BitBtn1 = ui::NewBitBtn(Client(), "BitBtn1", {240, 64, 75, 25}, ui::BitBtnKind::OK, "OK");
        RadioButton3 = ui::NewRadioButton(Client(), "RadioButton3", {192, 96, 113, 17}, "MHz");
        SetTabOrder({RadioButton3, BitBtn1});
    }
    ui::TLabel* Label3;
    std::vector<ui::TLabel*> results;
    ui::TBitBtn* BitBtn1;
    ui::TRadioButton* RadioButton3;
};

TEST(Accessibility, WindowIsAFrameNamedByItsCaption) {
    ResultWindow window;
    QAccessibleInterface* iface = Accessible(&window);
    EXPECT_EQ(iface->role(), QAccessible::Window);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Okno próbne"));
}

TEST(Accessibility, ResultLabelsKeepTheirTextAsNameAndNameTheirLine) {
    ResultWindow window;
    const std::vector<QString> lines = {
        QStringLiteral("Częstotliwość"),     QStringLiteral("Długość fali"),
        QStringLiteral("Podział metryczny"), QStringLiteral("Oznaczenie"),
        QStringLiteral("Nomenklatura"),      QStringLiteral("Zakres częstotliwości"),
        QStringLiteral("Zastosowanie"),      QStringLiteral("Zastosowanie, ciąg dalszy"),
    };
    ASSERT_EQ(window.results.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ui::TLabel* label = window.results[i];
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_EQ(Accessible(label)->role(), QAccessible::StaticText);
        EXPECT_EQ(Description(label), lines[i]);
        EXPECT_EQ(Name(label), QString());  // empty until computed
        label->SetCaption(QStringLiteral(" krótkie (wysokie)  [ KF ]"));
        EXPECT_EQ(Name(label), QStringLiteral(" krótkie (wysokie)  [ KF ]"));
        EXPECT_EQ(ReadText(label), QStringLiteral(" krótkie (wysokie)  [ KF ]"));
        label->SetCaption(QStringLiteral("7 MHz"));
        EXPECT_EQ(Name(label), QStringLiteral("7 MHz"));
        EXPECT_EQ(ReadText(label), QStringLiteral("7 MHz"));
        EXPECT_EQ(Description(label), lines[i]);
    }
    // A static label describes nothing: its text says what it is.
    EXPECT_EQ(Name(window.Label3), QStringLiteral("Częstotliwość :"));
    EXPECT_EQ(Description(window.Label3), QString());
}

TEST(Accessibility, ResultLineIsKnownOnlyForResultLabels) {
    EXPECT_EQ(ui::ResultLine("czest"), QStringLiteral("Częstotliwość"));
    EXPECT_EQ(ui::ResultLine("zakre"), QStringLiteral("Zakres częstotliwości"));
    EXPECT_EQ(ui::ResultLine("Label1"), QString());
    EXPECT_EQ(ui::ResultLine(""), QString());
}

TEST(Accessibility, LabelTextInterfaceMapsCharactersToPlacesAndBack) {
    ResultWindow window;
    ShowActive(&window);
    ui::TLabel* label = window.results[0];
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

TEST(Accessibility, ButtonsAndUnitButtonsAreNamedByTheirTexts) {
    ResultWindow window;
    EXPECT_EQ(Accessible(window.BitBtn1)->role(), QAccessible::Button);
    EXPECT_EQ(Name(window.BitBtn1), QStringLiteral("OK"));
    EXPECT_EQ(Accessible(window.RadioButton3)->role(), QAccessible::RadioButton);
    EXPECT_EQ(Name(window.RadioButton3), QStringLiteral("MHz"));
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

TEST(Accessibility, BandReferenceReadsListAndResults) {
    StandInMain main;
    Tpodzial window;
    podzial = &window;
    ASSERT_TRUE(ShowActive(&main));
    ASSERT_TRUE(ShowActive(&window));
    ExpectReadable(&window);
    EXPECT_EQ(Name(window.ListBox1), QStringLiteral("Wybierz fale"));
    QAccessibleInterface* list = Accessible(window.ListBox1);
    EXPECT_EQ(list->role(), QAccessible::List);
    // The nine bands are the list's items, read by their names.
    QStringList items;
    for (int i = 0; i < list->childCount(); ++i) {
        if (list->child(i)->role() == QAccessible::ListItem) {
            items << list->child(i)->text(QAccessible::Name);
        }
    }
    ASSERT_EQ(items.size(), 9);
    EXPECT_EQ(items.front(), QStringLiteral("myriametrowe"));
    EXPECT_EQ(items.back(), QStringLiteral("decy-milimetrowe"));
    // Each item describes its band as the panel shows it, read after the
    // name as the selection moves.
    EXPECT_EQ(window.ListBox1->item(0)->data(Qt::AccessibleDescriptionRole).toString(),
              QStringLiteral("3 - 30 kHz, VLF, bardzo niskie (bardzo długie), Łączność z okrętami "
                             "podwodnymi."));
    EXPECT_EQ(window.ListBox1->item(8)->data(Qt::AccessibleDescriptionRole).toString(),
              QStringLiteral("300 - 3000 GHz, elektronika kwantowa."));

    ClickLeft(window.ListBox1->viewport(),
              window.ListBox1->visualItemRect(window.ListBox1->item(0)).center());
    EXPECT_EQ(Name(window.zakre), QStringLiteral(" 3 - 30 kHz"));
    EXPECT_EQ(Description(window.zakre), QStringLiteral("Zakres częstotliwości"));
    EXPECT_EQ(ReadText(window.zast1), QStringLiteral("Łączność z okrętami"));
    EXPECT_EQ(ReadText(window.zast2), QStringLiteral("podwodnymi"));
    podzial = nullptr;
}

// The input box's text is one run without attributes, so a reader puts the
// whole text together; selection, caret and editing are the box's own.
TEST(Accessibility, InputBoxOffersItsWholeTextAsOneRun) {
    ResultWindow window;
    auto* edit = new ui::CalculatorEdit(window.Client());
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

TEST(Accessibility, KoniecInTheMainWindowDescribesTheToolKeys) {
    TFalomir main;
    EXPECT_EQ(Description(main.BitBtn1),
              QStringLiteral("Klawisz 1: częstotliwość na długość fali. Klawisz 2: długość fali na "
                             "częstotliwość. Klawisz 3: podział metryczny fal."));
    EXPECT_EQ(Name(main.BitBtn1), QStringLiteral("Koniec"));
}

TEST(Accessibility, AboutWindowReadsItsLines) {
    StandInMain main;
    TAboutBox window;
    AboutBox = &window;
    ASSERT_TRUE(ShowActive(&main));
    ASSERT_TRUE(ShowActive(&window));
    // A dialog, whose lines Orca reads as it opens; of those it skips the
    // ones under three words, so the name line says the version too.
    ExpectReadable(&window, QAccessible::Dialog);
    EXPECT_EQ(Name(window.ProductName), QStringLiteral("Falomir, wersja 1.0"));
    EXPECT_EQ(ReadText(window.ProductName), QStringLiteral("Falomir"));
    EXPECT_EQ(Name(window.Version), QStringLiteral("v.1.0"));
    EXPECT_EQ(Name(window.OKButton), QStringLiteral("OK"));
    EXPECT_EQ(ReadText(window.Label4),
              QStringLiteral("- podział metryczny fal radiowych i ich zastosowanie."));
    AboutBox = nullptr;
}

}  // namespace
}  // namespace falomir::uitest
