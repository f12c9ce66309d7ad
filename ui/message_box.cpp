#include "ui/message_box.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <algorithm>

#include "ui/form.h"

namespace falomir::ui {

MessageBox::MessageBox(const QString& text, QWidget* parent) : QMessageBox(parent) {
    setObjectName(QStringLiteral("MessageBox"));
    setWindowTitle(QApplication::applicationDisplayName());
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
    frame_watch_.setInterval(kFrameCheckMs);
    connect(&frame_watch_, &QTimer::timeout, this, [this] {
        frame_pending_ = ++frame_checks_ < kFrameChecks;
        CentreOnceFramed();
    });
    // QMessageBox fixes its own size from its layout, so the room for the
    // title is a row of the layout.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        grid->addItem(new QSpacerItem(CaptionWidth(), 0), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
}

void MessageBox::showEvent(QShowEvent* event) {
    // QMessageBox settles its size (wrapping the text within half the
    // screen) only now, after QDialog has placed it for its old size, so
    // centre it here, before it is mapped.
    QMessageBox::showEvent(event);
    Centre();
    frame_pending_ = true;
    frame_checks_ = 0;
    centred_for_ = QMargins();
    frame_watch_.start();
}

bool MessageBox::event(QEvent* event) {
    const bool result = QMessageBox::event(event);
    CentreOnceFramed();
    return result;
}

void MessageBox::CentreOnceFramed() {
    // A window manager's frame is known only once the box is on screen, its
    // extents may come after the box's last event (openbox), and at first
    // they may be measured against a size the box had before: for a moment,
    // centre the framed box again whenever its frame changes.
    if (!frame_pending_) {
        frame_watch_.stop();
        return;
    }
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    if (!frame.isNull() && frame != centred_for_) {
        centred_for_ = frame;
        Centre();
    }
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

void MessageBox::Centre() {
    const QScreen* s = screen() != nullptr ? screen() : QApplication::primaryScreen();
    if (s == nullptr) {
        return;
    }
    const QRect area = s->geometry();
    // The frame as the window system knows it, for both the size and the
    // place: QWidget's own copy of it may lag behind.
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    const QSize outer = size().grownBy(frame);
    const QPoint place(area.x() + std::max(0, (area.width() - outer.width()) / 2),
                       area.y() + std::max(0, (area.height() - outer.height()) / 2));
    if (windowHandle() != nullptr) {
        windowHandle()->setFramePosition(place);
    } else {
        move(place);
    }
}

void ShowMessage(const QString& text, QWidget* parent) {
    QPointer<QWidget> window = QApplication::activeWindow();
    QPointer<QWidget> focus = QApplication::focusWidget();
    // From the moment the box may close, the window manager may pass the
    // activation through other windows on its way back to this one.
    auto* form = qobject_cast<TForm*>(window.data());
    if (form != nullptr) {
        TForm::MessageBoxOpens(form);
    }
    {
        MessageBox box(text, parent);
        box.exec();
    }
    if (form != nullptr && window != nullptr) {
        TForm::MessageBoxClosed();
    }
    // Qt does not always hand the activation back when a modal box closes
    // (never without a window manager): give it back to where it was.
    if (window != nullptr && window->isVisible()) {
        window->activateWindow();
        if (focus != nullptr && focus->window() == window) {
            focus->setFocus(Qt::ActiveWindowFocusReason);
        }
    }
}

}  // namespace falomir::ui
