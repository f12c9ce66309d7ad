// The controls the five windows are made of, and one factory per kind so a
// window declares each control in one line: parent, designer name (also its
// objectName), geometry in the client area, text.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QString>

namespace falomir::ui {

// What a control asks of the window it sits in. The window base (TForm)
// answers; in any other window the controls act as in a settled window with
// no default button.
class ControlHost {
  public:
    // The window has measured its labels (TForm::Settle).
    virtual bool Settled() const = 0;
    // `button` is the window's default button and no button has the focus:
    // it draws the default frame and takes Enter.
    virtual bool IsActiveDefault(const QPushButton* button) const = 0;

  protected:
    ControlHost() = default;
    ControlHost(const ControlHost&) = default;
    ControlHost& operator=(const ControlHost&) = default;
    ~ControlHost() = default;
};

// The window host of a control, or null in a window that is none.
const ControlHost* HostOf(const QWidget* control);

// Enabled, shown and focusable.
bool CanFocus(const QWidget* control);
// Of the unit buttons only the checked one is a tab stop.
bool IsTabStop(const QWidget* control);

// A one-line label that paints its background and can be clicked. A click
// is a left press on the label followed by the release over it; the second
// press of a double click starts no click.
class TLabel : public QLabel {
    Q_OBJECT
  public:
    explicit TLabel(QWidget* parent);

    // An auto-sizing label takes the width of its text (one space when
    // empty) and the height of one line of its font, on every text or font
    // change. Any other label keeps the designed size it was given, widened
    // only where the mapped font needs more room than the designed one had.
    void SetAutoSize(bool on);
    void SetDesignedSize(QSize size);
    bool AutoSize() const { return auto_size_; }
    // Changes the text and refits the label (QLabel::setText does not).
    void SetCaption(const QString& text);
    // The text colour (the window-text colour until set).
    void SetFontColor(const QColor& color);
    QColor FontColor() const;
    // Takes the size the text needs, as described at SetAutoSize. In a
    // window that has not settled yet (ControlHost::Settled) it does nothing:
    // measuring would load the font before anything shows the label, and
    // the window fits all its labels as it settles.
    void FitToText();
    // Offers a screen reader the label's click as its press action ("Press",
    // shown as "Naciśnij"): pressing emits clicked(), as a click with the
    // mouse does. The label stays out of the keyboard's way: it takes no
    // focus and gets no accelerator or tab stop.
    void SetPressable(bool on) { pressable_ = on; }
    bool Pressable() const { return pressable_; }

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    bool auto_size_ = false;
    QSize designed_;
    bool pressed_ = false;
    bool pressable_ = false;
};

// A push button that frames itself with one black pixel while it is the
// window's active default button or has the focus. Enter, Esc and the
// default/cancel roles are the window's business (ControlHost), not Qt's.
class TButton : public QPushButton {
    Q_OBJECT
  public:
    explicit TButton(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// The stock kinds of a bitmap button: the glyph drawn left of the text.
enum class BitBtnKind { OK, Cancel, Help };

// A button with an 18 x 18 stock glyph from the style left of its text,
// 4 px between them (the style's icon spacing), the pair centred.
class TBitBtn : public TButton {
    Q_OBJECT
  public:
    TBitBtn(QWidget* parent, BitBtnKind kind);
    BitBtnKind Kind() const { return kind_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void LoadGlyph();
    BitBtnKind kind_;
};

// A unit button: a radio button whose whole rectangle takes the click, not
// only its indicator and text. Unit buttons with one parent form a group;
// NewRadioButton describes each to a screen reader by its place in it.
class TRadioButton : public QRadioButton {
    Q_OBJECT
  public:
    explicit TRadioButton(QWidget* parent);

  protected:
    bool hitButton(const QPoint& pos) const override;
};

// A single-selection list box with a vertical scroll bar. With nothing
// selected, Up and Down select the first item, so the arrows walk every
// item in turn: Qt makes the first item current (not selected) as the list
// takes the focus, and its first Down would go on to the second. The one
// selected item stays selected: a click, Ctrl+click or Ctrl+Space on it
// does not take the selection away (Qt's single selection would). Coming
// back to the list, a screen reader is told the selected item is the
// current one, so it says the band again.
class TListBox : public QListWidget {
    Q_OBJECT
  public:
    explicit TListBox(QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex& index, const QEvent* event = nullptr) const override;
};

// Bevels draw only a frame and take no mouse input.
enum class BevelShape {
    Box,    // a one-pixel sunken box
    Frame,  // an etched (two-pixel) frame
};

// Static label of the given rectangle; it keeps that size.
TLabel* NewLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text);
// Result label at `pos`, sized to its text, empty at first; `line` names the
// result it shows ("Częstotliwość"), which a screen reader says with it.
TLabel* NewResultLabel(QWidget* parent, const char* name, const QPoint& pos, const QString& line);
TButton* NewButton(QWidget* parent, const char* name, const QRect& geometry, const QString& text);
TBitBtn* NewBitBtn(QWidget* parent, const char* name, const QRect& geometry, BitBtnKind kind,
                   const QString& text);
// A unit button, and its group's places told anew ("Jednostka, 2 z 4." is
// each one's accessible description, top to bottom as the window shows
// them). Qt's own radio button interface stays: its state (pressed,
// checked) and its toggle action are Qt's.
TRadioButton* NewRadioButton(QWidget* parent, const char* name, const QRect& geometry,
                             const QString& text);
// List box of the given rectangle whose items are `item_height` high.
TListBox* NewListBox(QWidget* parent, const char* name, const QRect& geometry, int item_height);
QFrame* NewBevel(QWidget* parent, const char* name, const QRect& geometry, BevelShape shape);

}  // namespace falomir::ui
