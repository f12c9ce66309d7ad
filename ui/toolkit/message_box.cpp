#include "ui/toolkit/message_box.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QPushButton>
#include <QShowEvent>
#include <utility>

#include "ui/resources/icon.h"

namespace falomir::ui {

MessageBox::MessageBox(const QString& text, QWidget* parent, FrameReading frame,
                       const ModalReturn* back)
    : QMessageBox(parent), frame_(std::move(frame)), back_(back) {
    setObjectName(QStringLiteral("MessageBox"));
    setWindowTitle(QApplication::applicationDisplayName());
    setWindowIcon(DialogBorderIcon());
    setIcon(QMessageBox::NoIcon);
    setTextFormat(Qt::PlainText);
    setText(text);
    setWindowModality(Qt::ApplicationModal);
    // A custom button: the standard one's text is translated and carries
    // an accelerator.
    QPushButton* ok = addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKButton"));
    setDefaultButton(ok);
    setEscapeButton(ok);
    // QMessageBox fixes its own size from its layout, so the room for the
    // title is a row of the layout.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        grid->addItem(new QSpacerItem(CaptionWidth(), 0), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
}

void MessageBox::setVisible(bool visible) {
    if (!visible && isVisible() && back_ != nullptr) {
        back_->BeforeBoxHides(*this);
    }
    QMessageBox::setVisible(visible);
}

void MessageBox::showEvent(QShowEvent* event) {
    // QMessageBox settles its size (wrapping the text within half the
    // screen) only now, after QDialog has placed it for its old size, so
    // centre it here, before it is mapped, and again once it is framed.
    QMessageBox::showEvent(event);
    CentreOnScreen(this, size(), frame_(*this));
    WhenFramed(
        this, [this](QMargins frame) { return CentreOnScreen(this, size(), frame); },
        Sizing::Program, frame_);
}

int MessageBox::CaptionWidth() const {
    // The window manager draws the title in a bold face of its own, beside
    // up to six buttons about a line high (the window menu or icon,
    // minimise, maximise, close, shade, all desktops). Room for all of them
    // shows the whole title under any theme; a box as narrow as "błąd"
    // alone shows only the buttons.
    QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    title.setBold(true);
    const QFontMetrics metrics(title);
    const int button = metrics.height() + 8;
    return metrics.horizontalAdvance(windowTitle()) + 6 * button;
}

void ShowMessage(const QString& text, QWidget* parent) {
    if (AnsweredMessages* answer = AnsweredMessages::Innermost(); answer != nullptr) {
        answer->texts_.append(text);
        return;
    }
    const ModalReturn back(parent);
    {
        MessageBox box(text, parent, PlatformFrame, &back);
        box.exec();
    }
    back.AfterBoxClosed();
}

AnsweredMessages::AnsweredMessages() : outer_(Innermost()) {
    Innermost() = this;
}

AnsweredMessages::~AnsweredMessages() {
    Innermost() = outer_;
}

AnsweredMessages*& AnsweredMessages::Innermost() {
    static AnsweredMessages* innermost = nullptr;
    return innermost;
}

}  // namespace falomir::ui
