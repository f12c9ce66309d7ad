// The program's modal message box: the text and one "OK" button.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QTimer>

class QWidget;

namespace falomir::ui {

// No icon, the application title, the text wrapped within half the screen
// width, one "OK" that is both default and cancel (Enter, Esc and the close
// box dismiss it), centred on the screen. Application-modal, so every other
// window of the program takes no input while it is open.
class MessageBox : public QMessageBox {
    Q_OBJECT

  public:
    explicit MessageBox(const QString& text, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

  private:
    // At least this wide, so the title bar shows the whole title.
    int CaptionWidth() const;
    void Centre();

    void CentreOnceFramed();

    static constexpr int kFrameCheckMs = 25;
    static constexpr int kFrameChecks = 40;  // a second
    bool frame_pending_ = false;             // shown, the frame may still change
    QTimer frame_watch_;
    int frame_checks_ = 0;
    QMargins centred_for_;  // the frame the box was last centred with
};

// Shows `text` in a MessageBox and returns once the user has dismissed it,
// with the window and control that had the focus before having it again.
void ShowMessage(const QString& text, QWidget* parent = nullptr);

}  // namespace falomir::ui
