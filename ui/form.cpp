#include "ui/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <utility>

#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/icon.h"
#include "ui/key_rules.h"
#include "ui/taskbar.h"

namespace falomir::ui {

namespace {

std::vector<TForm*> g_forms;   // creation order
std::vector<TForm*> g_recent;  // most recently active first
TForm* g_last_active = nullptr;
// The window whose message box is open or has just closed. Closing the
// box, window managers pass the activation through other windows of the
// program (openbox the main window before the box's own, xfwm4 the main
// window after it). Until the box's window is active again and a moment
// has passed, or the user clicks one of the program's windows or types in
// the box's window, such an activation is no switch by the user, and the
// box's window takes the activation back (twice at most: a window manager
// that insists is not fought).
struct ReturnFromBox {
    QPointer<TForm> owner;
    bool settled = false;  // the moment after the box closed has passed
    int handed_back = 0;
    int box = 0;  // counts the boxes, so a late timer ends no later wait
};
ReturnFromBox g_return;
constexpr int kHandBackLimit = 2;
}  // namespace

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

// Ends the wait for a window whose message box closed once the user acts:
// a click on any of the program's windows makes that window the one the
// user is in, and a key reaching the waited-for window shows the user is
// in it.
class ActivationWatch : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (g_return.owner.isNull() || !watched->isWidgetType()) {
            return false;
        }
        auto* form = qobject_cast<TForm*>(static_cast<QWidget*>(watched)->window());
        const bool click = event->type() == QEvent::MouseButtonPress;
        const bool key = event->type() == QEvent::KeyPress && form == g_return.owner;
        if (form != nullptr && (click || key)) {
            g_return.owner = nullptr;
            form->Activated();
        }
        return false;
    }
};

TForm::TForm(const char* name, const QString& caption, QSize size, SizeOf size_of, Border border)
    : size_(size), size_of_(size_of) {
    InstallFontSubstitutes();
    InstallAccessibility();
    InstallKeyRules();
    static QPointer<ActivationWatch> watch;
    if (watch.isNull()) {
        watch = new ActivationWatch(qApp);
        qApp->installEventFilter(watch);
    }
    g_forms.push_back(this);

    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setWindowIcon(ProgramIcon());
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
    std::erase(g_forms, this);
    std::erase(g_recent, this);
    if (g_last_active == this) {
        g_last_active = nullptr;
    }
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
        label->Settle();
    }
    for (const std::function<void()>& work : std::exchange(on_settle_, {})) {
        work();
    }
}

void TForm::WhenSettled(std::function<void()> work) {
    if (settled_) {
        work();
    } else {
        on_settle_.push_back(std::move(work));
    }
}

const std::vector<TForm*>& TForm::Forms() {
    return g_forms;
}

TForm* TForm::LastActive() {
    return g_last_active;
}

bool TForm::IsMainForm() const {
    return !g_forms.empty() && g_forms.front() == this;
}

void TForm::Terminate() {
    QCoreApplication::exit(0);
}

void TForm::MessageBoxOpens(TForm* owner) {
    g_return = {owner, false, 0, g_return.box + 1};
}

void TForm::MessageBoxClosed() {
    QTimer::singleShot(kMessageBoxSettleMs, qApp, [box = g_return.box] {
        if (box != g_return.box || g_return.owner.isNull()) {
            return;
        }
        g_return.settled = true;
        if (g_return.owner->isActiveWindow()) {
            g_return.owner = nullptr;
        }
    });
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
    const bool was_active = isActiveWindow();
    hide();
    if (!was_active) {
        return;
    }
    for (TForm* form : g_recent) {
        if (form != this && form->isVisible() && !form->isMinimized()) {
            form->raise();
            form->activateWindow();
            return;
        }
    }
}

void TForm::SetTabOrder(std::vector<QWidget*> order) {
    tab_order_ = std::move(order);
    for (std::size_t i = 1; i < tab_order_.size(); ++i) {
        QWidget::setTabOrder(tab_order_[i - 1], tab_order_[i]);
    }
}

void TForm::SetDefaultButton(QPushButton* button) {
    default_button_ = button;
}

void TForm::SetCancelButton(QPushButton* button) {
    cancel_button_ = button;
}

bool TForm::IsActiveDefault(const QPushButton* button) {
    const auto* form = qobject_cast<const TForm*>(button->window());
    return form != nullptr && form->default_button_ == button &&
           qobject_cast<const QPushButton*>(form->focusWidget()) == nullptr;
}

QPoint TForm::CentredFramePosition(QSize frame_size) const {
    const QScreen* where = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const QRect area = where != nullptr ? where->geometry() : QRect(0, 0, 0, 0);
    return area.topLeft() + QPoint(std::max(0, (area.width() - frame_size.width()) / 2),
                                   std::max(0, (area.height() - frame_size.height()) / 2));
}

void TForm::PlaceOnFirstShow() {
    // Until the window manager has framed the window its frame is taken as
    // nothing; CorrectForFrame fixes size and place once it is known.
    resize(size_);
    move(CentredFramePosition(size_));
    placed_ = true;
    frame_pending_ = true;
}

void TForm::CorrectForFrame() {
    if (!frame_pending_ || windowHandle() == nullptr || !isVisible()) {
        return;
    }
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull()) {
        return;
    }
    frame_pending_ = false;
    const QSize frame_extra(frame.left() + frame.right(), frame.top() + frame.bottom());
    if (size_of_ == SizeOf::Outer) {
        resize(size_ - frame_extra);
        move(CentredFramePosition(size_));
    } else {
        move(CentredFramePosition(size_ + frame_extra));
    }
}

void TForm::setVisible(bool visible) {
    if (visible && !isVisible()) {
        if (!placed_) {
            PlaceOnFirstShow();
        }
        Settle();
        client_->Refit();
        if (!IsMainForm()) {
            SkipTaskbar(this);
        }
    } else if (!visible) {
        frame_pending_ = false;
        if (g_return.owner == this) {
            g_return.owner = nullptr;
        }
    }
    QWidget::setVisible(visible);
    // The first show puts the focus on the first tab stop; later shows
    // return it to the control that had it.
    if (visible && focusWidget() == nullptr) {
        for (QWidget* control : tab_order_) {
            if (CanFocus(control) && IsTabStop(control)) {
                control->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
}

bool TForm::event(QEvent* event) {
    const bool result = QWidget::event(event);
    switch (event->type()) {
        case QEvent::Resize:
            scroll_->setGeometry(rect());
            [[fallthrough]];
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::WindowActivate:
        case QEvent::UpdateRequest:
        case QEvent::Paint:
            CorrectForFrame();
            break;
        default:
            break;
    }
    return result;
}

void TForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        Activated();
    } else if (event->type() == QEvent::WindowStateChange) {
        StateChanged(static_cast<QWindowStateChangeEvent*>(event)->oldState());
    }
    QWidget::changeEvent(event);
}

void TForm::Activated() {
    // While a message box is open the program's windows take no input; a
    // window manager may still hand one of them the activation for a
    // moment (a click on it), which is no switch by the user.
    if (QApplication::activeModalWidget() != nullptr) {
        return;
    }
    if (TForm* owner = g_return.owner) {
        if (owner != this) {
            if (g_return.handed_back < kHandBackLimit && owner->isVisible()) {
                ++g_return.handed_back;
                owner->raise();
                owner->activateWindow();
            }
            return;
        }
        if (g_return.settled) {
            g_return.owner = nullptr;
        }
    }
    TForm* previous = g_last_active;
    g_last_active = this;
    std::erase(g_recent, this);
    g_recent.insert(g_recent.begin(), this);
    if (previous != this) {
        FormActivate();
    }
}

void TForm::StateChanged(Qt::WindowStates old_state) {
    const bool minimised = (windowState() & Qt::WindowMinimized) != 0;
    const bool was_minimised = (old_state & Qt::WindowMinimized) != 0;
    if (minimised == was_minimised || g_forms.empty()) {
        return;
    }
    TForm* main = g_forms.front();
    if (minimised) {
        // The program minimises as one: its windows share the main window's
        // one taskbar entry, which is also the way back.
        if (IsMainForm()) {
            MinimiseAll();
        } else if (!main->isMinimized()) {
            main->setWindowState(main->windowState() | Qt::WindowMinimized);
        }
    } else if (IsMainForm()) {
        RestoreAll();
    }
}

void TForm::MinimiseAll() {
    for (TForm* form : g_forms) {
        if (form != this && form->isVisible() && !form->isMinimized()) {
            form->setWindowState(form->windowState() | Qt::WindowMinimized);
        }
    }
}

void TForm::RestoreAll() {
    for (TForm* form : g_forms) {
        if (form != this && form->isVisible() && form->isMinimized()) {
            form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
        }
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

}  // namespace falomir::ui
