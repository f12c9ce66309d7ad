#include "ui/toolkit/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QScrollArea>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <utility>

#include "ui/resources/fonts.h"
#include "ui/resources/icon.h"
#include "ui/toolkit/frame.h"
#include "ui/toolkit/taskbar.h"
#include "ui/toolkit/x11.h"

namespace falomir::ui {

// The controls' parent. It is at least as large as the controls reach, so
// the scroll area around it shows a bar exactly while some control does not
// fit; a control that changes its size asks for a new layout, which refits.
class ClientArea : public QWidget {
  public:
    using QWidget::QWidget;

    void Refit() {
        const QRect content = childrenRect();
        const QSize needed(std::max(0, content.right() + 1), std::max(0, content.bottom() + 1));
        if (needed == minimumSize()) {
            return;
        }
        setMinimumSize(needed);
        // The scroll area settles its bars and the client's size on a
        // layout request of its own; a smaller minimum alone sends none.
        if (auto* area = qobject_cast<QScrollArea*>(parentWidget()->parentWidget())) {
            QEvent request(QEvent::LayoutRequest);
            QCoreApplication::sendEvent(area, &request);
        }
    }

  protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) {
            Refit();
        }
        return QWidget::event(event);
    }
};

TForm::TForm(const char* name, const QString& caption, QSize size, SizeOf size_of, Border border)
    : size_(size), size_of_(size_of), border_(border) {
    WindowSet::Program().Add(this);

    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setWindowIcon(border == Border::Dialog ? DialogBorderIcon() : ProgramIcon());
    setFont(PixelFont(kSansSerif, 11));
    if (border == Border::Dialog) {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        setFixedSize(size_);
    } else {
        resize(size_);
    }

    // The controls sit on a client widget inside a frameless scroll area, so
    // a window shrunk below its content gets scroll bars.
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidgetResizable(true);
    client_ = new ClientArea;
    client_->setBackgroundRole(QPalette::Window);
    client_->setAutoFillBackground(true);
    scroll_->setWidget(client_);
    scroll_->setGeometry(rect());

    connect(qApp, &QApplication::focusChanged, this, [this] {
        if (default_button_ != nullptr) {
            default_button_->update();
        }
    });
}

TForm::~TForm() {
    // QWidget's own destructor moves the focus; the default button is gone.
    disconnect(qApp, nullptr, this, nullptr);
    WindowSet::Program().Remove(this);
}

QWidget* TForm::Client() const {
    return client_;
}

void TForm::Settle() {
    if (settled_) {
        return;
    }
    settled_ = true;
    for (TLabel* label : findChildren<TLabel*>()) {
        label->FitToText();
    }
    FormSettle();
}

bool TForm::IsMainForm() const {
    return WindowSet::Program().Main() == this;
}

void TForm::Terminate() {
    QCoreApplication::exit(0);
}

void TForm::MakeVisible() {
    if (isVisible()) {
        return;
    }
    show();
    raise();
    activateWindow();
}

void TForm::MakeInvisible() {
    TForm* next = isActiveWindow() ? WindowSet::Program().MostRecentShown(this) : nullptr;
    if (next == nullptr) {
        hide();
        return;
    }
    // On X11 the next window takes the focus as this one is unmapped, in
    // one step: were this one still focused then, the window manager would
    // pass the focus on as well, activating the next window a second time
    // (xfwm4) or another one on the way (openbox's focus order).
    next->raise();
    xcb_connection_t* connection = X11Connection();
    if (connection != nullptr) {
        X11UnmapHandingFocus(connection, static_cast<xcb_window_t>(winId()),
                             static_cast<xcb_window_t>(next->winId()));
    }
    hide();
    if (connection == nullptr) {
        next->activateWindow();
    }
}

void TForm::SetTabOrder(std::initializer_list<QWidget*> order) {
    QWidget* previous = nullptr;
    for (QWidget* control : order) {
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, control);
        }
        previous = control;
    }
}

std::vector<QWidget*> TForm::TabOrder() const {
    // The chain runs through every widget of the window; the controls are
    // the widgets of the client area that take the focus themselves, not
    // the parts of one (a list box's scroll bars).
    const auto is_control = [this](const QWidget* widget) {
        if (widget->focusPolicy() == Qt::NoFocus || widget->focusProxy() != nullptr) {
            return false;
        }
        for (const QWidget* up = widget->parentWidget(); up != client_; up = up->parentWidget()) {
            if (up == nullptr || up->focusPolicy() != Qt::NoFocus) {
                return false;
            }
        }
        return true;
    };
    std::vector<QWidget*> order;
    for (QWidget* widget = nextInFocusChain(); widget != this;
         widget = widget->nextInFocusChain()) {
        if (is_control(widget)) {
            order.push_back(widget);
        }
    }
    return order;
}

void TForm::SetDefaultButton(QPushButton* button) {
    default_button_ = button;
}

void TForm::SetCancelButton(QPushButton* button) {
    cancel_button_ = button;
}

bool TForm::IsActiveDefault(const QPushButton* button) const {
    return default_button_ == button && qobject_cast<const QPushButton*>(focusWidget()) == nullptr;
}

void TForm::PlaceOnFirstShow() {
    // Until the window manager has framed the window its frame is taken as
    // nothing; CorrectForFrame fixes size and place once it is known.
    CentreOnScreen(this, size_);
    placed_ = true;
    WhenFramed(this, [this](QMargins frame) { return CorrectForFrame(frame); });
}

QRect TForm::CorrectForFrame(QMargins frame) {
    if (size_of_ == SizeOf::Outer) {
        return CentreOnScreen(this, size_ - Framed(QSize(0, 0), frame), frame);
    }
    return CentreOnScreen(this, size_, frame);
}

namespace {

constexpr Qt::WindowStates kEnlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

}  // namespace

void TForm::NoteNormalGeometry() {
    if (!isVisible() || windowHandle() == nullptr ||
        (windowState() & (kEnlarged | Qt::WindowMinimized)) != 0) {
        return;
    }
    // The native window's geometry: the widget takes in a new one in two
    // steps, place and size, with an event after each.
    const QRect now = windowHandle()->geometry();
    if (now != normal_) {
        normal_before_ = std::exchange(normal_, now);
    }
}

QRect TForm::NormalGeometry() const {
    // The enlarged size itself, seen before the state that came with it,
    // is not the normal one: the one before it is.
    return normal_ == geometry() && normal_before_.isValid() ? normal_before_ : normal_;
}

void TForm::setVisible(bool visible) {
    if (!visible && isVisible()) {
        hidden_enlarged_ = windowState() & kEnlarged;
        hidden_normal_ = NormalGeometry();
    }
    if (visible && !isVisible()) {
        if (!placed_) {
            PlaceOnFirstShow();
        }
        // Shown again as it was hidden. When the state was dropped while
        // the window was withdrawn, the window manager is told it anew, with
        // the normal geometry as the one to return to: mapped at its
        // enlarged size, the window would return to that size.
        const Qt::WindowStates enlarged = std::exchange(hidden_enlarged_, {});
        if (enlarged != 0 && (windowState() & enlarged) != enlarged && hidden_normal_.isValid()) {
            setGeometry(hidden_normal_);
            setWindowState((windowState() & ~kEnlarged) | enlarged);
        }
        Settle();
        client_->Refit();
        if (!IsMainForm()) {
            SkipTaskbar(this);
        }
    }
    QWidget::setVisible(visible);
    NoteNormalGeometry();
    // The first show puts the focus on the first tab stop; later shows
    // return it to the control that had it.
    if (visible && focusWidget() == nullptr) {
        for (QWidget* control : TabOrder()) {
            if (CanFocus(control) && IsTabStop(control)) {
                control->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
}

bool TForm::event(QEvent* event) {
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::Resize) {
        scroll_->setGeometry(rect());
    }
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
        NoteNormalGeometry();
    }
    return result;
}

void TForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        Activated();
    } else if (event->type() == QEvent::WindowStateChange) {
        NoteNormalGeometry();
        WindowSet::Program().StateChanged(*this,
                                          static_cast<QWindowStateChangeEvent*>(event)->oldState());
    }
    QWidget::changeEvent(event);
}

void TForm::Activated() {
    WindowSet& windows = WindowSet::Program();
    if (windows.Admits(this) && windows.Note(this)) {
        FormActivate();
    }
}

void TForm::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (IsMainForm()) {
        Terminate();
    } else {
        MakeInvisible();
    }
}

// The window set.
namespace {

// A mouse press in one of the program's windows: the user is in that
// window from now on, whatever the window manager says later. Any key or
// mouse press: the user acts.
class PressWatch : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::KeyPress) {
            return false;
        }
        WindowSet::Program().UserActed();
        if (type == QEvent::MouseButtonPress && watched->isWidgetType()) {
            if (auto* form = qobject_cast<TForm*>(static_cast<QWidget*>(watched)->window())) {
                form->Activated();
            }
        }
        return false;
    }
};

}  // namespace

WindowSet& WindowSet::Program() {
    static WindowSet program;
    return program;
}

void WindowSet::Add(TForm* form) {
    forms_.push_back(form);
    if (presses_ == nullptr) {
        presses_ = new PressWatch(qApp);
        qApp->installEventFilter(presses_);
    }
}

void WindowSet::Remove(TForm* form) {
    std::erase(forms_, form);
    std::erase(recent_, form);
    if (last_active_ == form) {
        last_active_ = nullptr;
    }
    if (return_to_ == form) {
        EndReturn();
    }
}

TForm* WindowSet::Main() const {
    return forms_.empty() ? nullptr : forms_.front();
}

TForm* WindowSet::MostRecentShown(const TForm* except) const {
    for (TForm* form : recent_) {
        if (form != except && form->isVisible() && !form->isMinimized()) {
            return form;
        }
    }
    return nullptr;
}

bool WindowSet::Admits(const TForm* form) const {
    return QApplication::activeModalWidget() == nullptr &&
           (return_to_ == nullptr || return_to_ == form);
}

bool WindowSet::Note(TForm* form) {
    if (returned_ && form == return_to_) {
        EndReturn();  // back where the user was: what follows is theirs
    }
    TForm* previous = std::exchange(last_active_, form);
    std::erase(recent_, form);
    recent_.insert(recent_.begin(), form);
    return previous != form;
}

void WindowSet::StateChanged(TForm& form, Qt::WindowStates old_state) {
    const bool minimised = (form.windowState() & Qt::WindowMinimized) != 0;
    const bool was_minimised = (old_state & Qt::WindowMinimized) != 0;
    TForm* main = Main();
    if (minimised == was_minimised || main == nullptr) {
        return;
    }
    if (minimised) {
        // The first window minimised is the one the user minimised, with
        // the window manager's key or button: the window the user was in,
        // even when the window manager has already handed the activation
        // to another.
        if (return_to_ == nullptr) {
            return_to_ = &form;
        }
        returned_ = false;
        if (&form == main) {
            MinimiseAll(main);
        } else if (!main->isMinimized()) {
            main->setWindowState(main->windowState() | Qt::WindowMinimized);
        }
    } else if (&form == main) {
        RestoreAll(main);
        if (return_to_ != nullptr && return_to_->isVisible()) {
            returned_ = true;
            return_to_->raise();
            return_to_->activateWindow();
        }
    }
}

void WindowSet::MinimiseAll(const TForm* except) {
    for (TForm* form : forms_) {
        if (form != except && form->isVisible() && !form->isMinimized()) {
            form->setWindowState(form->windowState() | Qt::WindowMinimized);
        }
    }
}

void WindowSet::RestoreAll(const TForm* except) {
    xcb_connection_t* connection = X11Connection();
    for (TForm* form : forms_) {
        if (form != except && form->isVisible() && form->isMinimized()) {
            // Shown again beside the window the user restored, not in its
            // place: a window manager that focuses a window mapped anew
            // would otherwise take the activation from it.
            if (connection != nullptr) {
                X11MapWithoutFocus(connection, static_cast<xcb_window_t>(form->winId()));
            }
            form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
        }
    }
}

}  // namespace falomir::ui
