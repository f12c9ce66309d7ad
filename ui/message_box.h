// The program's modal message box: the text and one "OK" button.
#pragma once

#include <QMessageBox>
#include <QString>

#include "ui/frame.h"
#include "ui/modal_return.h"

class QWidget;

namespace falomir::ui {

// No icon, the application title, the text wrapped within half the screen
// width, one "OK" that is both default and cancel (Enter, Esc and the close
// box dismiss it), centred on the screen, and centred again once the window
// manager's frame round it is known (`frame` tells it). Application-modal,
// so every other window of the program takes no input while it is open;
// the window that was active as it opened has the focus back before the box
// is unmapped (see ui/modal_return.h).
class MessageBox : public QMessageBox {
    Q_OBJECT

  public:
    // `back`, when given, is the way back to the window the box opens over.
    explicit MessageBox(const QString& text, QWidget* parent = nullptr,
                        FrameReading frame = PlatformFrame, const ModalReturn* back = nullptr);

    void setVisible(bool visible) override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // At least this wide, so the title bar shows the whole title.
    int CaptionWidth() const;

    FrameReading frame_;
    const ModalReturn* back_;
};

// Shows `text` in a MessageBox and returns once the user has dismissed it,
// with the window and control that had the focus before having it again
// (see ui/modal_return.h).
void ShowMessage(const QString& text, QWidget* parent = nullptr);

}  // namespace falomir::ui
