// The program's modal message box: the text and one "OK" button.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include "ui/toolkit/frame.h"
#include "ui/toolkit/modal_return.h"

class QWidget;

namespace falomir::ui {

// No icon, the application title, the text wrapped within half the screen
// width, one "OK" that is both default and cancel (Enter, Esc and the close
// box dismiss it), centred on the screen, and centred again once the window
// manager's frame round it is known (`frame` tells it). Application-modal,
// so every other window of the program takes no input while it is open;
// the window that was active as it opened has the focus back before the box
// is unmapped (see ui/toolkit/modal_return.h).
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
// (see ui/toolkit/modal_return.h). While an AnsweredMessages lives, it opens no box.
void ShowMessage(const QString& text, QWidget* parent = nullptr);

// The answer to every box that ShowMessage would open while this lives: no
// box opens, the text is kept, and ShowMessage returns at once as though OK
// had been pressed. For the window tests in which a box is incidental to
// what they check; the program itself never makes one. They nest: the
// innermost answers.
class AnsweredMessages {
  public:
    AnsweredMessages();
    ~AnsweredMessages();
    AnsweredMessages(const AnsweredMessages&) = delete;
    AnsweredMessages& operator=(const AnsweredMessages&) = delete;

    // The texts of the boxes answered so far, the first first.
    const QStringList& Texts() const { return texts_; }

  private:
    friend void ShowMessage(const QString& text, QWidget* parent);
    static AnsweredMessages*& Innermost();

    QStringList texts_;
    AnsweredMessages* outer_;
};

}  // namespace falomir::ui
