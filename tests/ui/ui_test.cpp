/*
 * Drives the program's real windows from GoogleTest through Qt's event loop. The fixtures build
 * the windows before each test and tear them down after it. The input helpers send keys to a
 * window's focused control and clicks through the native window, so a window should be shown and
 * active first. Two helpers deal with code that blocks: one hooks the first message box shown
 * while a callback runs, the other runs the application loop with a time limit. The rest measures
 * drawn text against label sizes.
 */
#include "tests/ui/ui_test.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "core/separator.h"
#include "ui/startup.h"
#include "ui/toolkit/controls.h"
#include "ui/windows/falomir1.h"

namespace falomir::uitest {

namespace {

// Active as the widgets see it: the window and, when it has one, its
// focused control, which Qt hands the focus to a little after activation.
bool WaitUntilActive(QWidget* window) {
    // Processes events until both halves hold or the default timeout passes, then returns false.
    // The focus is read anew on every pass, as it may still be moving.
    return QTest::qWaitFor([window] {
        return QApplication::activeWindow() == window &&
               (window->focusWidget() == nullptr ||
                QApplication::focusWidget() == window->focusWidget());
    });
}

}  // namespace

void CreatedWindows::SetUp() {
    application_name_ = QApplication::applicationName();
    QApplication::setApplicationName(QStringLiteral("Falomir"));
    SetDecimalSeparator(",");
    ui::CreateForms();
}

// The windows go first, while the settings they were created under still hold. The name returns to
// its saved value, the separator to a fixed ".".
void CreatedWindows::TearDown() {
    ui::DestroyForms();
    SetDecimalSeparator(".");
    QApplication::setApplicationName(application_name_);
}

void StartedProgram::SetUp() {
    // The base must run first, since it creates the window used on the next line. A failed ASSERT
    // here skips the test body, but TearDown still runs.
    CreatedWindows::SetUp();
    Falomir->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Falomir));
}

void OwnWindows::SetUp() {
    main_ = std::make_unique<StandInMain>();
    ASSERT_TRUE(ShowActive(main_.get()));
}

void OwnWindows::TearDown() {
    main_.reset();
}

QAccessibleInterface* Accessible(QObject* object) {
    // Qt's accessibility cache owns the interface, so callers must not delete it. The check is not
    // fatal and null can be returned.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(iface, nullptr) << "no accessible interface";
    return iface;
}

bool ShowActive(ui::TForm* window) {
    window->MakeVisible();
    return WaitUntilActive(window);
}

bool Activate(QWidget* window) {
    window->raise();
    window->activateWindow();
    return WaitUntilActive(window);
}

QWidget* Focused(const QWidget* window) {
    return window->focusWidget();
}

void Key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // This is the focus the window remembers for itself, so it is found even while another window
    // is active.
    QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
    QTest::keyClick(target, key, modifiers);
}

namespace {

// Maps to window coordinates: for a control placed directly in its window at 16, 80, the point 1,
// 1 becomes 17, 81.
QPoint InWindow(QWidget* control, std::optional<QPoint> pos) {
    return control->mapTo(control->window(), pos.value_or(control->rect().center()));
}

}  // namespace

void ClickLeft(QWidget* control, std::optional<QPoint> pos) {
    // Qt picks the receiver from the position, so a widget covering the control takes the click.
    // The native handle exists only once the window has been created, which showing it does.
    QTest::mouseClick(control->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      InWindow(control, pos));
}

void DoubleClickLeft(QWidget* control) {
    QTest::mouseDClick(control->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       InWindow(control, std::nullopt));
}

InkColumns MeasureInk(const QFont& font, const QString& text) {
    // Drawn black on white with room all round, so nothing is clipped; a
    // column is ink where some pixel is at least a quarter covered.
    const QFontMetrics metrics(font);
    // With a line height of 16 and an advance of 100 the image is 164 by 48, with the text
    // starting at x = 32.
    const int pad = 2 * metrics.height();
    QImage image(metrics.horizontalAdvance(text) + 2 * pad, 3 * metrics.height(),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter must end before the pixels are read, hence the inner block.
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(pad, metrics.height() + metrics.ascent(), text);
    }
    InkColumns ink;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            // Black over a quarter of a white pixel leaves about 255 * 0.75 = 191, just under the
            // limit.
            if (qGray(image.pixel(x, y)) < 192) {
                // Taking the pad off gives text coordinates: with a pad of 32, ink at column 30
                // counts as -2, an overhang to the left.
                ink.first = std::min(ink.first, x - pad);
                ink.last = std::max(ink.last, x - pad);
                break;
            }
        }
    }
    return ink;
}

void ExpectTextsFit(const QWidget* window) {
    const auto labels = window->findChildren<ui::TLabel*>();
    // Without this a window with no labels would pass unchecked.
    EXPECT_FALSE(labels.isEmpty());
    for (const ui::TLabel* label : labels) {
        const std::string name = label->objectName().toStdString();
        const QFontMetrics metrics(label->font());
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width())
            << name << ": " << label->text().toStdString();
        EXPECT_LE(metrics.height(), label->height()) << name;
        const InkColumns ink = MeasureInk(label->font(), label->text());
        if (ink.first <= ink.last) {
            EXPECT_GE(ink.first, 0) << name << " is cut off on the left";
            // The last ink column is inclusive, so in a label 50 wide column 49 fits and 50 does
            // not, while an advance of exactly 50 passes.
            EXPECT_LT(ink.last, label->width()) << name << " is cut off on the right";
        }
    }
}

namespace {

// Tells the first message box that is shown: its own Show event, not a
// poll, so the handler runs once, from the first pass of the box's loop.
class BoxShown : public QObject {
  public:
    explicit BoxShown(std::function<void(QMessageBox*)> handle) : handle_(std::move(handle)) {
        // On the application object the filter sees the events of every widget, so the box need
        // not exist yet.
        qApp->installEventFilter(this);
    }
    ~BoxShown() override { qApp->removeEventFilter(this); }
    BoxShown(const BoxShown&) = delete;
    BoxShown& operator=(const BoxShown&) = delete;

    // Whether the handler has run.
    bool Handled() const { return handled_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (event->type() == QEvent::Show && box != nullptr && !told_) {
            told_ = true;
            // Queued: the box's modal loop is not running yet while it is
            // being shown. Dropped with this object if it never runs.
            QMetaObject::invokeMethod(
                this,
                [this, shown = QPointer<QMessageBox>(box)] {
                    // A box deleted before the queued call arrives leaves the handler unrun and
                    // Handled() false.
                    if (shown != nullptr) {
                        handled_ = true;
                        handle_(shown);
                    }
                },
                Qt::QueuedConnection);
        }
        // The event is only observed; returning true would keep the box from receiving it.
        return false;
    }

  private:
    std::function<void(QMessageBox*)> handle_;
    bool told_ = false;
    bool handled_ = false;
};

}  // namespace

bool WithMessageBox(const std::function<void()>& open,
                    const std::function<void(QMessageBox*)>& while_open) {
    const BoxShown shown([&](QMessageBox* box) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(box)) << "the message box never became active";
        // The callback may dismiss the box and thereby delete it, so it is tracked before the
        // call.
        const QPointer<QMessageBox> still(box);
        while_open(box);
        if (still != nullptr && still->isVisible()) {
            ADD_FAILURE() << "the message box is still open";
            // Ends the box's modal loop; otherwise open() would never return and the test would
            // hang.
            still->done(0);
        }
    });
    // Blocks in the box's loop, where the handler runs. If no box appears, the result is false.
    open();
    return shown.Handled();
}

std::optional<int> RunLoopUntilExit(const std::function<void()>& action, int timeout_ms) {
    // An action that exits with this same code would be taken for a timeout.
    constexpr int kTimedOut = -12345;
    // Queued so that it runs inside exec(); an exit requested before the loop starts would have no
    // effect.
    QTimer::singleShot(0, qApp, action);
    // Being local, the timer dies on return, so a loop that ended in time leaves no late exit
    // behind for the next one.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(kTimedOut); });
    guard.start(timeout_ms);
    const int code = QApplication::exec();
    if (code == kTimedOut) {
        return std::nullopt;
    }
    return code;
}

}  // namespace falomir::uitest
