#include "ui/toolkit/controls.h"

#include <QAccessible>
#include <QEvent>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

namespace falomir::ui {

namespace {

// Tells the accessibility layer that a label's text went from `before` to
// its current text, so a screen reader learns of it as a text change.
void AnnounceTextChange(QLabel* label, const QString& before) {
    if (before == label->text() || !QAccessible::isActive()) {
        return;
    }
    QAccessibleTextUpdateEvent event(label, 0, before, label->text());
    QAccessible::updateAccessibility(&event);
}

// Gives each unit button of `parent` its group and its place in it as its
// accessible description, "Jednostka, 2 z 4.": Qt 6.4's bridge offers a
// reader no member-of relation and no position in a group, and Orca speaks
// a radio button's description as the focus comes to it. The place is the
// one the window shows, top to bottom, as the arrows walk the group.
void DescribeUnitPlaces(QWidget* parent) {
    QList<TRadioButton*> group =
        parent->findChildren<TRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
    std::stable_sort(group.begin(), group.end(), [](const QWidget* a, const QWidget* b) {
        const QPoint p = a->pos();
        const QPoint q = b->pos();
        return p.y() != q.y() ? p.y() < q.y() : p.x() < q.x();
    });
    for (qsizetype i = 0; i < group.size(); ++i) {
        group[i]->setAccessibleDescription(
            QStringLiteral("Jednostka, %1 z %2.").arg(i + 1).arg(group.size()));
    }
}

}  // namespace

const ControlHost* HostOf(const QWidget* control) {
    return dynamic_cast<const ControlHost*>(control->window());
}

bool CanFocus(const QWidget* control) {
    return control->isEnabled() && control->isVisibleTo(control->window()) &&
           control->focusPolicy() != Qt::NoFocus;
}

bool IsTabStop(const QWidget* control) {
    if (const auto* unit = qobject_cast<const QRadioButton*>(control)) {
        return unit->isChecked();
    }
    return (control->focusPolicy() & Qt::TabFocus) != 0;
}

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
}

void TLabel::SetAutoSize(bool on) {
    auto_size_ = on;
    FitToText();
}

void TLabel::SetCaption(const QString& text) {
    const QString before = this->text();
    setText(text);
    FitToText();
    AnnounceTextChange(this, before);
}

void TLabel::SetFontColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

QColor TLabel::FontColor() const {
    return palette().color(QPalette::WindowText);
}

void TLabel::SetDesignedSize(QSize size) {
    designed_ = size;
    FitToText();
}

void TLabel::FitToText() {
    if (const ControlHost* host = HostOf(this); host != nullptr && !host->Settled()) {
        return;
    }
    const QFontMetrics metrics = fontMetrics();
    const QString measured = text().isEmpty() ? QStringLiteral(" ") : text();
    // Italic and script glyphs reach past their advance (the "?" of the
    // main menu's title): the label takes their ink too, so nothing of the
    // text is cut off.
    const int overhang = std::max(0, -metrics.rightBearing(measured.back()));
    const QSize needed(metrics.horizontalAdvance(measured) + overhang, metrics.height());
    if (auto_size_) {
        resize(needed);
    } else if (designed_.isValid()) {
        resize(designed_.expandedTo(needed));
    }
    // The window's client area follows the labels' extent (scroll bars).
    updateGeometry();
}

void TLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
    }
    QLabel::mousePressEvent(event);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        pressed_ = false;
    }
    QLabel::mouseReleaseEvent(event);
    if (click) {
        emit clicked();
    }
}

void TLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click: its release must not click.
    pressed_ = false;
    event->accept();
}

void TLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        FitToText();
    }
}

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    setDefault(false);
}

void TButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    const ControlHost* host = HostOf(this);
    if (hasFocus() || (host != nullptr && host->IsActiveDefault(this))) {
        QPainter painter(this);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

TBitBtn::TBitBtn(QWidget* parent, BitBtnKind kind) : TButton(parent), kind_(kind) {
    setIconSize(QSize(18, 18));
    LoadGlyph();
}

void TBitBtn::LoadGlyph() {
    QStyle::StandardPixmap pixmap = QStyle::SP_DialogOkButton;
    switch (kind_) {
        case BitBtnKind::OK:
            pixmap = QStyle::SP_DialogOkButton;
            break;
        case BitBtnKind::Cancel:
            pixmap = QStyle::SP_DialogCancelButton;
            break;
        case BitBtnKind::Help:
            pixmap = QStyle::SP_DialogHelpButton;
            break;
    }
    // The style decodes every size of a stock icon each time it is asked;
    // the buttons of one kind share one decoded icon per style. The style's
    // name keys it, not its address: a style created later may reuse the
    // address of one that is gone.
    static QHash<QPair<QString, int>, QIcon> glyphs;
    const QPair<QString, int> key(style()->name(), static_cast<int>(pixmap));
    auto found = glyphs.find(key);
    if (found == glyphs.end()) {
        found = glyphs.insert(key, style()->standardIcon(pixmap, nullptr, this));
    }
    setIcon(*found);
}

void TBitBtn::changeEvent(QEvent* event) {
    TButton::changeEvent(event);
    if (event->type() == QEvent::StyleChange) {
        LoadGlyph();
    }
}

TRadioButton::TRadioButton(QWidget* parent) : QRadioButton(parent) {}

bool TRadioButton::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

TListBox::TListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TListBox::keyPressEvent(QKeyEvent* event) {
    const bool up_or_down = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (up_or_down && plain && count() > 0 && selectedItems().isEmpty()) {
        // The first item is current already, and a screen reader hears of
        // an item as it becomes current: it is made current afresh, so the
        // reader says the band now selected.
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        setCurrentRow(0);
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void TListBox::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    // Qt tells of the current item only as it changes; coming back, the
    // list alone would be said. Told once the list's own focus is told,
    // which Qt does after this event, so the item is the last word.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const QModelIndex current = currentIndex();
            if (QAccessible::isActive() && hasFocus() && current.isValid() &&
                selectionModel()->isSelected(current)) {
                QAccessibleEvent focus(this, QAccessible::Focus);
                focus.setChild(current.row());
                QAccessible::updateAccessibility(&focus);
            }
        },
        Qt::QueuedConnection);
}

QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    const bool takes_away =
        (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)) != 0;
    if (takes_away && index.isValid() && selectionModel()->isSelected(index)) {
        return QItemSelectionModel::NoUpdate;
    }
    return command;
}

namespace {

// Items `height` pixels high.
class ItemHeight : public QStyledItemDelegate {
  public:
    ItemHeight(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

  private:
    int height_;
};

template <class Control>
Control* Named(Control* control, const char* name, const QRect& geometry) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

}  // namespace

TLabel* NewLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text) {
    auto* label = Named(new TLabel(parent), name, geometry);
    label->setText(text);
    label->SetDesignedSize(geometry.size());
    return label;
}

TLabel* NewResultLabel(QWidget* parent, const char* name, const QPoint& pos, const QString& line) {
    auto* label = Named(new TLabel(parent), name, QRect(pos, QSize(1, 1)));
    label->SetAutoSize(true);
    // The text is the result and so the label's accessible name; the
    // description says which line it is.
    label->setAccessibleDescription(line);
    return label;
}

TButton* NewButton(QWidget* parent, const char* name, const QRect& geometry, const QString& text) {
    auto* button = Named(new TButton(parent), name, geometry);
    button->setText(text);
    return button;
}

TBitBtn* NewBitBtn(QWidget* parent, const char* name, const QRect& geometry, BitBtnKind kind,
                   const QString& text) {
    auto* button = Named(new TBitBtn(parent, kind), name, geometry);
    button->setText(text);
    return button;
}

TRadioButton* NewRadioButton(QWidget* parent, const char* name, const QRect& geometry,
                             const QString& text) {
    auto* button = Named(new TRadioButton(parent), name, geometry);
    button->setText(text);
    // A new unit changes every place of its group, its own among them.
    if (parent != nullptr) {
        DescribeUnitPlaces(parent);
    }
    return button;
}

TListBox* NewListBox(QWidget* parent, const char* name, const QRect& geometry, int item_height) {
    auto* list = Named(new TListBox(parent), name, geometry);
    list->setItemDelegate(new ItemHeight(item_height, list));
    return list;
}

QFrame* NewBevel(QWidget* parent, const char* name, const QRect& geometry, BevelShape shape) {
    auto* bevel = Named(new QFrame(parent), name, geometry);
    // Box|Sunken draws a shadow line inside a light one: the etched look.
    // Panel|Sunken with one pixel is the plain sunken box.
    bevel->setFrameStyle(shape == BevelShape::Frame ? QFrame::Box | QFrame::Sunken
                                                    : QFrame::Panel | QFrame::Sunken);
    bevel->setLineWidth(1);
    bevel->setMidLineWidth(0);
    bevel->setAttribute(Qt::WA_TransparentForMouseEvents);
    return bevel;
}

}  // namespace falomir::ui
