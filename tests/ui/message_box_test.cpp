// The program's message box, alone and as the calculators' failure message.
#include "ui/toolkit/message_box.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <functional>
#include <vector>

#include "tests/ui/ui_test.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/frame.h"
#include "ui/windows/czesto.h"
#include "ui/windows/falomir1.h"
#include "ui/windows/fla.h"

namespace falomir::uitest {
namespace {

// Where a window of outer size `outer` stands when centred on `screen`.
QPoint Centred(const QRect& screen, QSize outer) {
    return screen.topLeft() + QPoint(std::max(0, (screen.width() - outer.width()) / 2),
                                     std::max(0, (screen.height() - outer.height()) / 2));
}

// Takes every event of the object it filters: from then on, nothing the
// object would see reaches it.
class EventSink : public QObject {
  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* /*event*/) override { return true; }
};

// The box among the program's windows, none of them shown.
class MessageBoxTest : public CreatedWindows {};

TEST_F(MessageBoxTest, ShowsTheTextUnderTheTitleWithOneOkAndNoIcon) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const bool seen = WithMessageBox(
        [] { ui::ShowMessage(QString::fromUtf8("błąd")); },
        [&](QMessageBox* box) {
            EXPECT_EQ(box->text(), QString::fromUtf8("błąd"));
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Falomir"));
            EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
            EXPECT_TRUE(box->iconPixmap().isNull());
            // Nor one in the title bar: a blank picture, not the program's.
            const QIcon title_icon = box->windowIcon();
            EXPECT_EQ(title_icon.availableSizes(), QList<QSize>{QSize(16, 16)});
            const QImage picture = title_icon.pixmap(16, 16).toImage();
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    ASSERT_EQ(qAlpha(picture.pixel(x, y)), 0) << x << "," << y;
                }
            }
            ASSERT_EQ(box->buttons().size(), 1);
            QAbstractButton* ok = box->buttons().front();
            EXPECT_EQ(ok->text(), QStringLiteral("OK"));
            EXPECT_EQ(box->defaultButton(), ok);
            EXPECT_EQ(box->escapeButton(), ok);
            EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
            EXPECT_LE(std::abs(box->frameGeometry().center().x() - screen.center().x()), 1);
            EXPECT_LE(std::abs(box->frameGeometry().center().y() - screen.center().y()), 1);
            Key(box, Qt::Key_Escape);
        });
    EXPECT_TRUE(seen);
}

TEST_F(MessageBoxTest, LongTextWrapsWithinHalfTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QString text;
    for (int i = 0; i < 60; ++i) {
        text += QStringLiteral("słowo ");
    }
    const bool seen =
        WithMessageBox([&] { ui::ShowMessage(text); },
                       [&](QMessageBox* box) {
                           auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                           ASSERT_NE(label, nullptr);
                           EXPECT_LE(label->width(), screen.width() / 2);
                           EXPECT_GT(label->height(), 2 * label->fontMetrics().height());
                           Key(box, Qt::Key_Return);
                       });
    EXPECT_TRUE(seen);
}

TEST_F(MessageBoxTest, EnterEscAndTheCloseBoxDismissIt) {
    const struct Row {
        const char* how;
        std::function<void(QMessageBox*)> dismiss;
    } rows[] = {
        {"Enter", [](QMessageBox* box) { Key(box, Qt::Key_Return); }},
        {"keypad Enter", [](QMessageBox* box) { Key(box, Qt::Key_Enter); }},
        {"Esc", [](QMessageBox* box) { Key(box, Qt::Key_Escape); }},
        {"close box", [](QMessageBox* box) { box->close(); }},
        {"mouse on OK", [](QMessageBox* box) { ClickLeft(box->buttons().front()); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.how);
        bool returned = false;
        const bool seen = WithMessageBox(
            [&] {
                ui::ShowMessage(QStringLiteral("x"));
                returned = true;
            },
            row.dismiss);
        EXPECT_TRUE(seen);
        EXPECT_TRUE(returned);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// Openbox tells a box's frame only after the box's last event, and the
// first extents it tells may be measured against the size the box had before
// it was laid out. The box looks again for a while, and each time it is told
// a frame it stands centred on that one. Here the window manager tells, after
// every event of the box has gone by and with no later event reaching it,
// first such early extents and then openbox's real ones.
TEST_F(MessageBoxTest, CentredOnItsFrameEachTimeItIsToldAfterTheBoxsLastEvent) {
    const QMargins early(0, 148, 0, 42);  // left, top, right, bottom
    const QMargins openbox(1, 20, 1, 1);  // the title bar on top
    QMargins told;
    ui::MessageBox box(QString::fromUtf8("błąd"), nullptr,
                       [&](const QWidget& /*window*/) { return told; });
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QTest::qWait(50);
    const QRect screen = box.screen()->geometry();
    // The box's client corner is where the frame told puts it; the test
    // platform's own frame plays no part.
    EXPECT_EQ(box.geometry().topLeft(), Centred(screen, box.size()))
        << "not framed yet: centred on its own size";

    EventSink sink;
    box.installEventFilter(&sink);
    for (const QMargins frame : {early, openbox}) {
        SCOPED_TRACE(frame.top());
        told = frame;
        ui::FrameTold(&box);
        const QPoint framed =
            Centred(screen, ui::Framed(box.size(), frame)) + QPoint(frame.left(), frame.top());
        ASSERT_NE(framed, box.geometry().topLeft());
        EXPECT_TRUE(QTest::qWaitFor([&] { return box.geometry().topLeft() == framed; }, 2000))
            << "at " << box.geometry().x() << ", " << box.geometry().y() << ", not " << framed.x()
            << ", " << framed.y();
    }
    box.removeEventFilter(&sink);
    box.done(0);
}

// The calculators' failure messages: the program's other windows take no
// input while one is open, and the focus comes back where it was.
class FailureMessage : public StartedProgram {
  protected:
    // The frequency window shown, MHz checked, a failing input computed
    // from the input box, the box dismissed with Enter: the window is
    // active again.
    static void FailInMhzAndPressEnterOnTheBox(Tczestotliwosc* window) {
        ASSERT_TRUE(ShowActive(window));
        window->RadioButton3->setChecked(true);
        window->Edit1->setText(QStringLiteral("abc"));
        window->Edit1->setFocus();
        const bool seen = WithMessageBox([&] { Key(window, Qt::Key_Return); },
                                         [](QMessageBox* box) { Key(box, Qt::Key_Return); });
        EXPECT_TRUE(seen);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
};

TEST_F(FailureMessage, FrequencyFailureReturnsTheFocusWhereItWas) {
    for (const char* focus : {"Edit1", "RadioButton3", "BitBtn1"}) {
        SCOPED_TRACE(focus);
        Tczestotliwosc* window = czestotliwosc;
        ASSERT_TRUE(ShowActive(window));
        window->RadioButton3->setChecked(true);
        window->Edit1->setText(QStringLiteral("abc"));
        window->czest->SetCaption(QStringLiteral("7 MHz"));
        QWidget* before = Find<QWidget>(window, focus);
        before->setFocus();
        int koniec_clicks = 0;
        const auto counter =
            QObject::connect(window->BitBtn2, &QPushButton::clicked, [&] { ++koniec_clicks; });
        const bool seen = WithMessageBox([&] { Key(window, Qt::Key_Return); },
                                         [&](QMessageBox* box) {
                                             EXPECT_EQ(box->text(), QString::fromUtf8("błąd"));
                                             // Blocked: the click reaches no window.
                                             ClickLeft(window->BitBtn2);
                                             // A window manager may hand a
                                             // blocked window the activation.
                                             Falomir->activateWindow();
                                             QTest::qWait(20);
                                             Key(box, Qt::Key_Escape);
                                         });
        QObject::disconnect(counter);
        EXPECT_TRUE(seen);
        EXPECT_EQ(koniec_clicks, 0);
        EXPECT_TRUE(window->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_EQ(QApplication::focusWidget(), before);
        EXPECT_EQ(window->czest->text(), QStringLiteral("7 MHz")) << "a failure writes nothing";
        EXPECT_TRUE(window->RadioButton3->isChecked()) << "the box is no activation";
        window->MakeInvisible();
    }
}

// A key read from a window's queue can open its box before Qt has seen
// that window's activation (under load, right after an earlier box): the
// box still returns to the window it opened over, with its control
// focused, and not to the window Qt counted as active.
TEST_F(FailureMessage, TheBoxReturnsToTheWindowItOpenedOverNotToTheActiveOne) {
    Tczestotliwosc* window = czestotliwosc;
    ASSERT_TRUE(ShowActive(window));
    window->Edit1->setText(QStringLiteral("abc"));
    window->Edit1->setFocus();
    ASSERT_TRUE(Activate(Falomir));
    ASSERT_FALSE(window->isActiveWindow());
    const bool seen = WithMessageBox([&] { Key(window, Qt::Key_Return); },
                                     [](QMessageBox* box) { Key(box, Qt::Key_Return); });
    EXPECT_TRUE(seen);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_FALSE(Falomir->isActiveWindow());
    EXPECT_EQ(QApplication::focusWidget(), window->Edit1);
    window->MakeInvisible();
}

// After the box, the calculator has the activation back and keeps its
// unit; every activation of another window after that is the user's
// switch, however soon it comes: another window stays active (the program
// takes nothing back), and coming back to the calculator is a switch, so
// it returns to Hz. By the window manager (Alt+Tab, a pager) or by a click.
TEST_F(FailureMessage, AfterTheBoxEverySwitchStandsHoweverSoon) {
    struct Row {
        const char* how;
        int after_ms;
        bool click;
    } const rows[] = {
        {"the window manager, at once", 0, false},
        {"the window manager, 0.1 s later", 100, false},
        {"the window manager, 0.5 s later", 500, false},
        {"a click, at once", 0, true},
        {"a click, 0.3 s later", 300, true},
    };
    Tczestotliwosc* window = czestotliwosc;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.how);
        ASSERT_NO_FATAL_FAILURE(FailInMhzAndPressEnterOnTheBox(window));
        EXPECT_TRUE(window->RadioButton3->isChecked()) << "the box is no switch";
        QTest::qWait(row.after_ms);
        if (row.click) {
            // On its heading, which opens nothing.
            ClickLeft(Falomir->Label4);
        }
        ASSERT_TRUE(Activate(Falomir));
        QTest::qWait(100);
        EXPECT_TRUE(Falomir->isActiveWindow()) << "the switch was taken back";
        EXPECT_EQ(ui::WindowSet::Program().LastActive(), Falomir);
        ASSERT_TRUE(Activate(window));
        EXPECT_TRUE(window->RadioButton1->isChecked()) << "back from the main window: Hz";
        window->MakeInvisible();
    }
}

// The calculator closed by its title bar's close button right after its
// box: the main window's activation that follows is the user's switch, so
// the frequency window comes back on Hz.
TEST_F(FailureMessage, ClosedRightAfterItsBoxTheNextActivationIsASwitch) {
    Tczestotliwosc* window = czestotliwosc;
    ASSERT_NO_FATAL_FAILURE(FailInMhzAndPressEnterOnTheBox(window));
    EXPECT_FALSE(window->close());
    ASSERT_FALSE(window->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Falomir));
    EXPECT_EQ(ui::WindowSet::Program().LastActive(), Falomir);
    ASSERT_TRUE(ShowActive(window));
    EXPECT_TRUE(window->RadioButton1->isChecked());
}

// Where a box is incidental, none opens: the run goes on past its message
// as past a dismissed box, and once the answer's scope ends boxes open
// again.
TEST_F(FailureMessage, AnsweredMessagesOpenNoBoxWhileTheyLive) {
    Tfala* window = fala;
    ASSERT_TRUE(ShowActive(window));
    window->RadioButton3->setChecked(true);
    const auto compute = [&](const char* input) {
        window->Edit1->setText(QString::fromUtf8(input));
        window->RadioButton3->setFocus();
        return WithMessageBox([&] { Key(window, Qt::Key_Return); },
                              [](QMessageBox* box) { Key(box, Qt::Key_Return); });
    };
    {
        const ui::AnsweredMessages answers;
        EXPECT_FALSE(compute("0")) << "a box opened";
        EXPECT_EQ(answers.Texts(), QStringList{QString::fromUtf8("BŁĄD !!!")});
        EXPECT_EQ(window->dlugo->text(), QStringLiteral("ZERO m"));
        EXPECT_EQ(QApplication::focusWidget(), window->Edit1) << "the focus request after it";
        {
            const ui::AnsweredMessages inner;
            EXPECT_FALSE(compute("abc"));
            EXPECT_EQ(inner.Texts().size(), 1);
        }
        EXPECT_EQ(answers.Texts().size(), 1) << "the innermost answers";
    }
    EXPECT_TRUE(compute("abc")) << "no box once the answers are gone";
}

TEST_F(FailureMessage, WavelengthFailureThenFocusesTheInput) {
    Tfala* window = fala;
    ASSERT_TRUE(ShowActive(window));
    window->RadioButton3->setChecked(true);
    window->Edit1->setText(QStringLiteral("0"));
    window->RadioButton3->setFocus();
    const bool seen = WithMessageBox([&] { Key(window, Qt::Key_Return); },
                                     [&](QMessageBox* box) {
                                         EXPECT_EQ(box->text(), QString::fromUtf8("BŁĄD !!!"));
                                         Key(box, Qt::Key_Return);
                                     });
    EXPECT_TRUE(seen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Zero divides by zero after the input became "ZERO" and the echo was
    // written; then the input takes the focus with its text selected.
    EXPECT_EQ(window->Edit1->text(), QStringLiteral("ZERO"));
    EXPECT_EQ(window->dlugo->text(), QStringLiteral("ZERO m"));
    EXPECT_EQ(QApplication::focusWidget(), window->Edit1);
    EXPECT_EQ(window->Edit1->selectedText(), QStringLiteral("ZERO"));
}

}  // namespace
}  // namespace falomir::uitest
