#include "ui/frame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace falomir::ui {

namespace {

constexpr int kLookEveryMs = 25;
constexpr int kLooks = 40;  // a second

// One window's wait for its frame: an event filter on the window and a
// timer, both gone once the frame is known or the wait ends.
class FrameWait : public QObject {
  public:
    FrameWait(QWidget* window, std::function<void(QMargins)> framed, FrameReading read)
        : QObject(window), window_(window), framed_(std::move(framed)), read_(std::move(read)) {
        window_->installEventFilter(this);
        looks_.setInterval(kLookEveryMs);
        connect(&looks_, &QTimer::timeout, this, [this] {
            Look();
            if (++looked_ >= kLooks) {
                End();
            }
        });
        looks_.start();
    }

    void Look() {
        if (done_ || !window_->isVisible() || window_->windowHandle() == nullptr) {
            return;
        }
        // The first extents may be measured against a size the window had
        // before it was laid out (a box of 100 x 30 gets 0, 148, 0, 42 under
        // openbox before its real 1, 20, 1, 1), so each change is told.
        const QMargins frame = read_(*window_);
        if (frame.isNull() || frame == told_) {
            return;
        }
        told_ = frame;
        framed_(frame);
    }

    void End() {
        if (done_) {
            return;
        }
        done_ = true;
        looks_.stop();
        window_->removeEventFilter(this);
        deleteLater();
    }

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        // A hide by the program ends the wait; the window system's own (the
        // window minimised) does not.
        if (event->type() == QEvent::Hide && !event->spontaneous()) {
            End();
        } else {
            Look();
        }
        return false;
    }

  private:
    QWidget* window_;
    std::function<void(QMargins)> framed_;
    FrameReading read_;
    QTimer looks_;
    int looked_ = 0;
    QMargins told_;  // the extents last told, null before the first
    bool done_ = false;
};

}  // namespace

QMargins PlatformFrame(const QWidget& window) {
    return window.windowHandle() != nullptr ? window.windowHandle()->frameMargins() : QMargins();
}

void WhenFramed(QWidget* window, std::function<void(QMargins)> framed, FrameReading read) {
    for (QObject* child : window->children()) {
        if (auto* older = dynamic_cast<FrameWait*>(child)) {
            older->End();
        }
    }
    auto* wait = new FrameWait(window, std::move(framed), std::move(read));
    wait->Look();
}

void CentreOnScreen(QWidget* window, QSize outer) {
    const QScreen* where =
        window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (where == nullptr) {
        return;
    }
    const QRect area = where->geometry();
    const QPoint place = area.topLeft() + QPoint(std::max(0, (area.width() - outer.width()) / 2),
                                                 std::max(0, (area.height() - outer.height()) / 2));
    // A shown window is placed through its window-system window, with the
    // frame that window knows: QWidget's own copy of it can lag behind and
    // put the window off by the frame's width (1, 20 px under openbox).
    if (window->isVisible() && window->windowHandle() != nullptr) {
        window->windowHandle()->setFramePosition(place);
    } else {
        window->move(place);
    }
}

QSize Framed(QSize inner, QMargins frame) {
    return inner + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

}  // namespace falomir::ui
