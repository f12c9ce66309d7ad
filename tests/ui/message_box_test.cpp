// The program's message box, alone and as the calculators' failure message.
#include "ui/message_box.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <memory>

#include "core/separator.h"
#include "tests/ui/ui_test.h"
#include "ui/czesto.h"
#include "ui/fla.h"

namespace falomir::uitest {
namespace {

// Runs `open`, which must show a message box, and calls `while_open` with
// the box once it is the active window; `while_open` dismisses it. Returns
// whether a box was seen.
bool WithMessageBox(const std::function<void()>& open,
                    const std::function<void(QMessageBox*)>& while_open) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || seen) {
            return;
        }
        seen = true;
        poll.stop();
        EXPECT_TRUE(QTest::qWaitForWindowActive(box));
        while_open(box);
        if (box->isVisible()) {
            ADD_FAILURE() << "the message box is still open";
            box->done(0);
        }
    });
    poll.start();
    open();
    return seen;
}

void Press(QMessageBox* box, Qt::Key key) {
    QTest::keyClick(box->focusWidget() != nullptr ? box->focusWidget() : box, key);
}

class MessageBoxTest : public ::testing::Test {
  protected:
    // Start-up sets the application name, which the display name follows.
    void SetUp() override {
        name_ = QApplication::applicationName();
        QApplication::setApplicationName(QStringLiteral("Falomir"));
    }
    void TearDown() override { QApplication::setApplicationName(name_); }

  private:
    QString name_;
};

TEST_F(MessageBoxTest, ShowsTheTextUnderTheTitleWithOneOkAndNoIcon) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const bool seen = WithMessageBox(
        [] { ui::ShowMessage(QString::fromUtf8("błąd")); },
        [&](QMessageBox* box) {
            EXPECT_EQ(box->text(), QString::fromUtf8("błąd"));
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Falomir"));
            EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
            EXPECT_TRUE(box->iconPixmap().isNull());
            ASSERT_EQ(box->buttons().size(), 1);
            QAbstractButton* ok = box->buttons().front();
            EXPECT_EQ(ok->text(), QStringLiteral("OK"));
            EXPECT_EQ(box->defaultButton(), ok);
            EXPECT_EQ(box->escapeButton(), ok);
            EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
            EXPECT_LE(std::abs(box->frameGeometry().center().x() - screen.center().x()), 1);
            EXPECT_LE(std::abs(box->frameGeometry().center().y() - screen.center().y()), 1);
            Press(box, Qt::Key_Escape);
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
                           Press(box, Qt::Key_Return);
                       });
    EXPECT_TRUE(seen);
}

TEST_F(MessageBoxTest, EnterEscAndTheCloseBoxDismissIt) {
    const struct Row {
        const char* how;
        std::function<void(QMessageBox*)> dismiss;
    } rows[] = {
        {"Enter", [](QMessageBox* box) { Press(box, Qt::Key_Return); }},
        {"keypad Enter", [](QMessageBox* box) { Press(box, Qt::Key_Enter); }},
        {"Esc", [](QMessageBox* box) { Press(box, Qt::Key_Escape); }},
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

// The calculators' failure messages: the program's other windows take no
// input while one is open, and the focus comes back where it was.
class FailureMessage : public MessageBoxTest {
  protected:
    void SetUp() override {
        MessageBoxTest::SetUp();
        SetDecimalSeparator(",");
        main_ = std::make_unique<StandInMain>();
        frequency_ = std::make_unique<Tczestotliwosc>();
        wavelength_ = std::make_unique<Tfala>();
        ASSERT_TRUE(ShowActive(main_.get()));
    }
    void TearDown() override {
        wavelength_.reset();
        frequency_.reset();
        main_.reset();
        SetDecimalSeparator(".");
        MessageBoxTest::TearDown();
    }

    std::unique_ptr<StandInMain> main_;
    std::unique_ptr<Tczestotliwosc> frequency_;
    std::unique_ptr<Tfala> wavelength_;
};

TEST_F(FailureMessage, FrequencyFailureReturnsTheFocusWhereItWas) {
    for (const char* focus : {"Edit1", "RadioButton3", "BitBtn1"}) {
        SCOPED_TRACE(focus);
        Tczestotliwosc* window = frequency_.get();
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
                                             main_->activateWindow();
                                             QTest::qWait(20);
                                             Press(box, Qt::Key_Escape);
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

// Closing the box, openbox activates the main window, then none, then the
// calculator again: no switch by the user, so the unit stays. A click on
// the main window before the calculator has the activation back is one.
TEST_F(FailureMessage, ActivationPassedOnAfterTheBoxIsNoSwitchButAClickIs) {
    Tczestotliwosc* window = frequency_.get();
    for (const bool user_clicks_main : {false, true}) {
        SCOPED_TRACE(user_clicks_main ? "user clicks the main window" : "window manager only");
        ASSERT_TRUE(ShowActive(window));
        window->RadioButton3->setChecked(true);
        window->Edit1->setText(QStringLiteral("abc"));
        window->Edit1->setFocus();
        const bool seen = WithMessageBox([&] { Key(window, Qt::Key_Return); },
                                         [&](QMessageBox* box) {
                                             Press(box, Qt::Key_Return);
                                             main_->activateWindow();
                                             QTest::qWait(20);
                                         });
        EXPECT_TRUE(seen);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        if (user_clicks_main) {
            // At once, before the moment after the box has passed.
            ClickLeft(main_.get());
            ASSERT_TRUE(Activate(main_.get()));
            ASSERT_TRUE(Activate(window));
        }
        EXPECT_EQ(window->RadioButton3->isChecked(), !user_clicks_main);
        EXPECT_EQ(window->RadioButton1->isChecked(), user_clicks_main);
        window->MakeInvisible();
    }
}

TEST_F(FailureMessage, WavelengthFailureThenFocusesTheInput) {
    Tfala* window = wavelength_.get();
    ASSERT_TRUE(ShowActive(window));
    window->RadioButton3->setChecked(true);
    window->Edit1->setText(QStringLiteral("0"));
    window->RadioButton3->setFocus();
    const bool seen = WithMessageBox([&] { Key(window, Qt::Key_Return); },
                                     [&](QMessageBox* box) {
                                         EXPECT_EQ(box->text(), QString::fromUtf8("BŁĄD !!!"));
                                         Press(box, Qt::Key_Return);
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
