#include "ui/toolkit/frame.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <utility>

#include "ui/toolkit/x11.h"

namespace falomir::ui {

namespace {

// One window's wait for its frame: an event filter on the window and, on
// X11, a filter of the connection's events for a change of the window's
// frame extents property, which Qt takes in with no event of its own.
class FrameWait : public QObject, public QAbstractNativeEventFilter {
  public:
    FrameWait(QWidget* window, Placement place, Sizing sizing, FrameReading read)
        : QObject(window),
          window_(window),
          place_(std::move(place)),
          sizing_(sizing),
          read_(std::move(read)) {
        window_->installEventFilter(this);
        if (xcb_connection_t* connection = X11Connection()) {
            extents_ = X11Atom(connection, "_NET_FRAME_EXTENTS");
            state_ = X11Atom(connection, "_NET_WM_STATE");
            enlarged_ = {X11Atom(connection, "_NET_WM_STATE_MAXIMIZED_VERT"),
                         X11Atom(connection, "_NET_WM_STATE_MAXIMIZED_HORZ"),
                         X11Atom(connection, "_NET_WM_STATE_FULLSCREEN")};
            id_ = static_cast<xcb_window_t>(window_->winId());
            QCoreApplication::instance()->installNativeEventFilter(this);
        }
    }

    ~FrameWait() override {
        if (QCoreApplication::instance() != nullptr) {
            QCoreApplication::instance()->removeNativeEventFilter(this);
        }
    }

    FrameWait(const FrameWait&) = delete;
    FrameWait& operator=(const FrameWait&) = delete;

    void Look() {
        if (done_ || placing_ || !window_->isVisible() || window_->windowHandle() == nullptr) {
            return;
        }
        const QMargins frame = read_(*window_);
        if (frame.isNull() || frame == told_) {
            return;
        }
        // Until the first frame is told, every change of the window's
        // geometry is the program's own requests coming back (Qt created
        // the window at a size before layout, and takes the server's late
        // reports of it for new sizes) or the window manager framing and
        // placing it as it maps it: no one else can have moved or sized
        // the window yet. Only a maximise or full screen stands.
        if (told_.isNull() ? Enlarged() : !StandsAsGiven()) {
            End();
            return;
        }
        Place(frame);
    }

    // The window has another size, which only the program gives it: placed
    // again for the frame it has, unless it has been moved, maximised or
    // made full-screen since. Before the first frame is told, the
    // placement for it takes the size the window has then.
    void Resized() {
        if (done_ || told_.isNull() || !window_->isVisible() ||
            window_->windowHandle() == nullptr) {
            return;
        }
        if (!StandsAt(window_->geometry().topLeft())) {
            End();
            return;
        }
        Place(told_);
    }

    void End() {
        if (done_) {
            return;
        }
        done_ = true;
        window_->removeEventFilter(this);
        QCoreApplication::instance()->removeNativeEventFilter(this);
        // No longer the window's wait: a newer one or FrameTold finds none.
        setParent(nullptr);
        deleteLater();
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
            if (change->window == id_ && change->atom == extents_) {
                // Qt takes the new extents in after this filter: look once
                // it has.
                QMetaObject::invokeMethod(this, &FrameWait::Look, Qt::QueuedConnection);
            }
        }
        return false;
    }

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        // A hide by the program ends the wait; the window system's own (the
        // window minimised) does not.
        if (event->type() == QEvent::Hide && !event->spontaneous()) {
            End();
        } else if (event->type() == QEvent::Resize && sizing_ == Sizing::Program && !placing_) {
            Resized();
        } else {
            Look();
        }
        return false;
    }

  private:
    // Whether the window still has the geometry the program gave it: not
    // maximised or full-screen, its client area of the size given, and
    // where the program put it, measured by the frame it has now or by the
    // one it was placed for (a window manager that tells other extents
    // keeps either the frame or the client in place), or still as it was
    // before the program's last placement reached the window system.
    bool StandsAsGiven() const {
        const QRect client = window_->geometry();
        if (client == before_) {
            return !Reshaped();
        }
        const QSize size = given_.size() - Framed(QSize(0, 0), told_);
        return client.size() == size && StandsAt(client.topLeft());
    }

    // Whether the client area's top-left corner `client` is where the
    // program put the window, and it is not maximised or full-screen.
    bool StandsAt(QPoint client) const {
        if (Reshaped()) {
            return false;
        }
        const QPoint corner = given_.topLeft();
        return client == before_.topLeft() || window_->windowHandle()->framePosition() == corner ||
               client == corner + QPoint(told_.left(), told_.top());
    }

    // Maximised or full-screen, as Qt knows it or, on X11, as the window
    // manager has already told the server, or given another size there: new
    // extents may be read before Qt has taken in the state and the size
    // that came with them.
    bool Reshaped() const {
        if (Enlarged()) {
            return true;
        }
        xcb_connection_t* connection = X11Connection();
        if (connection == nullptr || id_ == XCB_WINDOW_NONE) {
            return false;
        }
        const QSize size = X11Size(connection, id_) / window_->windowHandle()->devicePixelRatio();
        return size.isValid() && size != window_->size() && size != before_.size();
    }

    // Maximised or full-screen, as Qt knows it or as the window manager has
    // already told the server.
    bool Enlarged() const {
        if ((window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0) {
            return true;
        }
        xcb_connection_t* connection = X11Connection();
        if (connection == nullptr || id_ == XCB_WINDOW_NONE) {
            return false;
        }
        return std::any_of(enlarged_.begin(), enlarged_.end(), [&](xcb_atom_t enlarged) {
            return X11HasAtom(connection, id_, state_, enlarged);
        });
    }

    void Place(QMargins frame) {
        // The placement's own events come back here; they are not looked at.
        placing_ = true;
        before_ = window_->geometry();
        given_ = place_(frame);
        told_ = frame;
        placing_ = false;
    }

    QWidget* window_;
    Placement place_;
    Sizing sizing_;
    FrameReading read_;
    QRect given_;    // the outer rectangle of the program's last placement
    QRect before_;   // the client geometry just before it
    QMargins told_;  // the extents it was made for, null before the first
    xcb_atom_t extents_ = XCB_ATOM_NONE;
    xcb_atom_t state_ = XCB_ATOM_NONE;
    std::array<xcb_atom_t, 3> enlarged_{};
    xcb_window_t id_ = XCB_WINDOW_NONE;
    bool placing_ = false;
    bool done_ = false;
};

FrameWait* WaitOn(const QWidget* window) {
    for (QObject* child : window->children()) {
        if (auto* wait = dynamic_cast<FrameWait*>(child)) {
            return wait;
        }
    }
    return nullptr;
}

}  // namespace

QMargins PlatformFrame(const QWidget& window) {
    if (window.windowHandle() == nullptr) {
        return {};
    }
    // On X11 only what the window manager has set: until it has, Qt guesses
    // the frame from the window tree, and while the window is being
    // reparented into its frame that guess is wrong (openbox: 0, 0, -247,
    // -71 round a 248 x 72 box).
    // The extents are in the screen's pixels, and the window's geometry is
    // in its own, which differ when the program runs scaled.
    if (xcb_connection_t* connection = X11Connection()) {
        return InWindowPixels(
            X11FrameExtents(connection, static_cast<xcb_window_t>(window.winId())),
            window.windowHandle()->devicePixelRatio());
    }
    return window.windowHandle()->frameMargins();
}

void WhenFramed(QWidget* window, Placement place, Sizing sizing, FrameReading read) {
    if (FrameWait* older = WaitOn(window)) {
        older->End();
    }
    auto* wait = new FrameWait(window, std::move(place), sizing, std::move(read));
    wait->Look();
}

void FrameTold(QWidget* window) {
    if (FrameWait* wait = WaitOn(window)) {
        wait->Look();
    }
}

QRect CentreOnScreen(QWidget* window, QSize client, QMargins frame) {
    const QSize outer = Framed(client, frame);
    const QScreen* where =
        window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (where == nullptr) {
        return {window->pos(), outer};
    }
    const QRect area = where->geometry();
    const QPoint place = area.topLeft() + QPoint(std::max(0, (area.width() - outer.width()) / 2),
                                                 std::max(0, (area.height() - outer.height()) / 2));
    // A shown window's client area is placed, never its frame: a frame
    // position reaches the window manager through the window's gravity,
    // which each move and resize sets anew (north-west for the frame,
    // static for the client), and a window manager that frames the window
    // between two such requests takes the client's corner for the frame's,
    // 1, 20 px off under openbox. The client's corner means the same under
    // every gravity. Before the window exists it has no frame on X11, and
    // Qt places it as its platform frames it.
    if (window->size() != client) {
        window->resize(client);
    }
    if (window->isVisible() && window->windowHandle() != nullptr) {
        window->windowHandle()->setPosition(place + QPoint(frame.left(), frame.top()));
    } else {
        window->move(place);
    }
    return {place, outer};
}

QSize Framed(QSize inner, QMargins frame) {
    return inner + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

QMargins InWindowPixels(QMargins device, qreal ratio) {
    const auto in_window = [ratio](int pixels) { return qRound(pixels / ratio); };
    const int left = in_window(device.left());
    const int top = in_window(device.top());
    return {left, top, in_window(device.left() + device.right()) - left,
            in_window(device.top() + device.bottom()) - top};
}

}  // namespace falomir::ui
