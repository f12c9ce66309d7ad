#include "ui/accessibility/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <utility>

#include "ui/toolkit/calculator_edit.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/form.h"

namespace falomir::ui {

namespace {

// The text interface over a widget's one line of plain text (a label's, a
// line edit's), offered as one run without attributes. Qt's own interfaces
// give every character a run of its own, of length nothing, and Orca,
// putting the line together from the runs, leaves out the last character.
template <class Widget>
class OneRunText : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    OneRunText(Widget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    using QAccessibleWidget::text;
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // QAccessibleTextInterface
    QString text(int start, int end) const override {
        return widget()->text().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(widget()->text().size()); }
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

  protected:
    Widget* widget() const { return static_cast<Widget*>(object()); }
};

// A label of ours: static text, named by its text, the text also offered
// through the text interface (read-only, no caret, no selection). The
// description comes from the widget (QAccessibleWidget reads it there).
class LabelInterface : public OneRunText<TLabel> {
  public:
    explicit LabelInterface(TLabel* label) : OneRunText(label, QAccessible::StaticText) {}

    using OneRunText::text;

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && label()->accessibleName().isEmpty()) {
            return label()->text();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }

    // QAccessibleActionInterface (QAccessibleWidget's own, which offers a
    // label nothing): the press action, on the labels that have one.
    QStringList actionNames() const override {
        return Pressable() ? QStringList{pressAction()} : QAccessibleWidget::actionNames();
    }
    // Qt's AT-SPI bridge sends the action's name untranslated ("Press")
    // and the description as its text, so both say it in Polish.
    QString localizedActionName(const QString& action) const override {
        return action == pressAction() && Pressable()
                   ? QStringLiteral("Naciśnij")
                   : QAccessibleWidget::localizedActionName(action);
    }
    QString localizedActionDescription(const QString& action) const override {
        return action == pressAction() && Pressable()
                   ? QStringLiteral("Naciśnij")
                   : QAccessibleWidget::localizedActionDescription(action);
    }
    void doAction(const QString& action) override {
        if (action == pressAction() && Pressable()) {
            emit label()->clicked();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    // QAccessibleTextInterface: read-only, no caret, no selection.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // Character places along the one line, from the widths of the text
    // before and up to each character, so that neighbours share an edge.
    QRect characterRect(int offset) const override {
        const QString t = label()->text();
        if (offset < 0 || offset >= t.size()) {
            return {};
        }
        const QRect r = label()->contentsRect();
        const int left = r.left() + Advance(offset);
        const QRect local(left, r.top(), r.left() + Advance(offset + 1) - left,
                          label()->fontMetrics().height());
        return QRect(label()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const int x = label()->mapFromGlobal(point).x() - label()->contentsRect().left();
        if (x < 0) {
            return -1;
        }
        for (int i = 0; i < characterCount(); ++i) {
            if (x < Advance(i + 1)) {
                return i;
            }
        }
        return -1;
    }
    void scrollToSubstring(int, int) override {}

  private:
    TLabel* label() const { return widget(); }
    bool Pressable() const { return label()->Pressable(); }
    int Advance(int characters) const {
        return label()->fontMetrics().horizontalAdvance(label()->text().left(characters));
    }
};

// The calculators' input box: Qt's own line edit interface, except that
// the text is one run without attributes (OneRunText: Qt's own cuts the
// last character off what Orca reads, "ab" for "abc").
class EditInterface : public OneRunText<QLineEdit>, public QAccessibleEditableTextInterface {
  public:
    explicit EditInterface(QLineEdit* edit) : OneRunText(edit, QAccessible::EditableText) {}

    using OneRunText::text;

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return edit()->text();
        }
        if (t == QAccessible::Description) {
            // The unit checked beside the box comes first, so the box says
            // what its number is in as the focus comes to it: "Jednostka:
            // Hz." then the last results.
            const QString unit = CheckedUnit();
            QString results = QAccessibleWidget::text(t);
            if (unit.isEmpty()) {
                return results;
            }
            const QString said = QStringLiteral("Jednostka: ") + unit + QLatin1Char('.');
            return results.isEmpty() ? said : said + QLatin1Char(' ') + results;
        }
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value) {
            edit()->setText(text);
            return;
        }
        QAccessibleWidget::setText(t, text);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !edit()->isReadOnly();
        s.readOnly = edit()->isReadOnly();
        s.selectableText = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return OneRunText::interface_cast(type);
    }

    // QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) {
            edit()->deselect();
        }
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) {
            edit()->setSelection(start, end - start);
        }
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QRect characterRect(int offset) const override {
        const QString t = edit()->text();
        if (offset < 0 || offset >= t.size()) {
            return {};
        }
        // The caret's place, less the width of the text before it, is where
        // the (possibly scrolled) text starts.
        const QFontMetrics metrics = edit()->fontMetrics();
        const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int origin =
            caret.left() - metrics.horizontalAdvance(t.left(edit()->cursorPosition()));
        const int left = origin + metrics.horizontalAdvance(t.left(offset));
        const QRect local(left, caret.top(),
                          origin + metrics.horizontalAdvance(t.left(offset + 1)) - left,
                          caret.height());
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = edit()->mapFromGlobal(point);
        return edit()->rect().contains(local) ? edit()->cursorPositionAt(local) : -1;
    }
    void scrollToSubstring(int start, int end) override {
        edit()->setCursorPosition(end);
        edit()->setCursorPosition(start);
    }

    // QAccessibleEditableTextInterface
    void deleteText(int start, int end) override {
        edit()->setText(edit()->text().remove(start, end - start));
    }
    void insertText(int offset, const QString& text) override {
        edit()->setText(edit()->text().insert(offset, text));
    }
    void replaceText(int start, int end, const QString& text) override {
        edit()->setText(edit()->text().replace(start, end - start, text));
    }

  private:
    QLineEdit* edit() const { return widget(); }
    // The text of the checked one of the unit buttons beside the box.
    QString CheckedUnit() const {
        const QWidget* beside = edit()->parentWidget();
        if (beside == nullptr) {
            return {};
        }
        for (const QRadioButton* unit :
             beside->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (unit->isChecked()) {
                return unit->text();
            }
        }
        return {};
    }
};

// One of the program's windows: a frame (a dialog, with a dialog border)
// named by its caption, minimised or not. QAccessibleWidget names a
// minimised window by its icon text, which ours do not have: the window
// would be a frame with no name as it is restored, and its activation,
// sent while it is still minimised, would say only "ramka.".
class WindowInterface : public QAccessibleWidget {
  public:
    explicit WindowInterface(TForm* form)
        : QAccessibleWidget(form, form->IsDialog() ? QAccessible::Dialog : QAccessible::Window) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return widget()->windowTitle();
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (auto* label = qobject_cast<TLabel*>(object)) {
        return new LabelInterface(label);
    }
    if (auto* edit = qobject_cast<CalculatorEdit*>(object)) {
        return new EditInterface(edit);
    }
    if (auto* form = qobject_cast<TForm*>(object); form != nullptr && form->isWindow()) {
        return new WindowInterface(form);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

QString Sentence(const QString& line) {
    QString sentence = line.simplified();
    if (!sentence.isEmpty() && !sentence.endsWith(QLatin1Char('.')) &&
        !sentence.endsWith(QLatin1Char('!'))) {
        sentence += QLatin1Char('.');
    }
    return sentence;
}

void NameByPrompt(QWidget* control, QLabel* prompt) {
    QString name = prompt->text().trimmed();
    if (name.endsWith(QLatin1Char(':'))) {
        name.chop(1);
    }
    control->setAccessibleName(name.trimmed());
    prompt->setBuddy(control);
}

}  // namespace falomir::ui
