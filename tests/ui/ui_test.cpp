#include "tests/ui/ui_test.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>

#include "ui/controls.h"

namespace falomir::uitest {

namespace {

// Active as the widgets see it: the window and, when it has one, its
// focused control, which Qt hands the focus to a little after activation.
bool WaitUntilActive(QWidget* window) {
    return QTest::qWaitFor([window] {
        return QApplication::activeWindow() == window &&
               (window->focusWidget() == nullptr ||
                QApplication::focusWidget() == window->focusWidget());
    });
}

}  // namespace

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
    QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
    QTest::keyClick(target, key, modifiers);
}

namespace {

QPoint InWindow(QWidget* control, std::optional<QPoint> pos) {
    return control->mapTo(control->window(), pos.value_or(control->rect().center()));
}

}  // namespace

void ClickLeft(QWidget* control, std::optional<QPoint> pos) {
    QTest::mouseClick(control->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      InWindow(control, pos));
}

void DoubleClickLeft(QWidget* control) {
    QTest::mouseDClick(control->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       InWindow(control, std::nullopt));
}

void ExpectTextsFit(const QWidget* window) {
    const auto labels = window->findChildren<ui::TLabel*>();
    EXPECT_FALSE(labels.isEmpty());
    for (const ui::TLabel* label : labels) {
        const QFontMetrics metrics(label->font());
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width())
            << label->objectName().toStdString() << ": " << label->text().toStdString();
        EXPECT_LE(metrics.height(), label->height()) << label->objectName().toStdString();
    }
}

std::optional<int> RunLoopUntilExit(const std::function<void()>& action, int timeout_ms) {
    constexpr int kTimedOut = -12345;
    QTimer::singleShot(0, qApp, action);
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
