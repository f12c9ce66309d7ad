// The behaviour every window gets from TForm: keys, placement, showing and
// hiding, the close box, activation and minimising as one program.
#include "ui/toolkit/form.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <cmath>
#include <functional>

#include "tests/ui/ui_test.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/frame.h"

namespace falomir::uitest {
namespace {

using ui::TForm;

// A calculator-shaped window: an edit box, three unit buttons, OK (default)
// and Koniec (cancel), in that tab order.
class KeyWindow : public TForm {
  public:
    explicit KeyWindow(const char* name = "KeyWindow", bool with_default = true,
                       bool with_cancel = true)
        : TForm(name, QStringLiteral("Test"), QSize(337, 347), SizeOf::Outer) {
        Edit1 = new QLineEdit(Client());
        Edit1->setObjectName(QStringLiteral("Edit1"));
        Edit1->setGeometry(120, 64, 73, 21);
        RadioButton1 = ui::NewRadioButton(Client(), "RadioButton1", {192, 64, 113, 17}, "Hz");
        RadioButton2 = ui::NewRadioButton(Client(), "RadioButton2", {192, 80, 113, 17}, "kHz");
        RadioButton3 = ui::NewRadioButton(Client(), "RadioButton3", {192, 96, 113, 17}, "MHz");
        BitBtn1 = ui::NewBitBtn(Client(), "BitBtn1", {240, 64, 75, 25}, ui::BitBtnKind::OK, "OK");
        BitBtn2 = ui::NewBitBtn(Client(), "BitBtn2", {240, 280, 75, 25}, ui::BitBtnKind::Cancel,
                                "Koniec");
        SetTabOrder({Edit1, RadioButton1, RadioButton2, RadioButton3, BitBtn1, BitBtn2});
        if (with_default) {
            SetDefaultButton(BitBtn1);
        }
        if (with_cancel) {
            SetCancelButton(BitBtn2);
        }
        connect(BitBtn1, &QPushButton::clicked, this, [this] { ++ok_clicks; });
        connect(BitBtn2, &QPushButton::clicked, this, [this] { ++cancel_clicks; });
    }

    void FormActivate() override { ++activations; }

    QLineEdit* Edit1;
    ui::TRadioButton* RadioButton1;
    ui::TRadioButton* RadioButton2;
    ui::TRadioButton* RadioButton3;
    ui::TBitBtn* BitBtn1;
    ui::TBitBtn* BitBtn2;
    int ok_clicks = 0;
    int cancel_clicks = 0;
    int activations = 0;
};

// Each suite's windows come after the stand-in main window.
class FormKeys : public OwnWindows {};
class FormPlacement : public OwnWindows {};
class FormVisibility : public OwnWindows {};
class FormClose : public OwnWindows {};
class FormActivation : public OwnWindows {};
class FormMinimise : public OwnWindows {};

QWidget* ByName(const QWidget* window, const QString& name) {
    return name.isEmpty() ? nullptr : window->findChild<QWidget*>(name);
}

// Enter and Esc: which button a key clicks, by where the focus is.
struct KeyRow {
    const char* focus;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool with_default;
    bool with_cancel;
    int ok_clicks;
    int cancel_clicks;
};

TEST_F(FormKeys, EnterAndEscClickTheRightButton) {
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const KeyRow rows[] = {
        {"Edit1", Qt::Key_Return, none, true, true, 1, 0},
        {"Edit1", Qt::Key_Enter, Qt::KeypadModifier, true, true, 1, 0},
        {"RadioButton2", Qt::Key_Return, none, true, true, 1, 0},
        {"BitBtn1", Qt::Key_Return, none, true, true, 1, 0},
        // A focused button takes Enter itself, not the default button.
        {"BitBtn2", Qt::Key_Return, none, true, true, 0, 1},
        {"BitBtn2", Qt::Key_Return, none, false, true, 0, 1},
        {"Edit1", Qt::Key_Return, none, false, true, 0, 0},
        {"Edit1", Qt::Key_Escape, none, true, true, 0, 1},
        {"BitBtn1", Qt::Key_Escape, none, true, true, 0, 1},
        {"RadioButton1", Qt::Key_Escape, none, true, true, 0, 1},
        {"Edit1", Qt::Key_Escape, none, true, false, 0, 0},
        // Shift, Ctrl or Alt held: nothing, also on a focused button.
        {"Edit1", Qt::Key_Return, Qt::ShiftModifier, true, true, 0, 0},
        {"Edit1", Qt::Key_Return, Qt::ControlModifier, true, true, 0, 0},
        {"Edit1", Qt::Key_Return, Qt::AltModifier, true, true, 0, 0},
        {"BitBtn1", Qt::Key_Return, Qt::ShiftModifier, true, true, 0, 0},
        {"Edit1", Qt::Key_Escape, Qt::ShiftModifier, true, true, 0, 0},
        {"Edit1", Qt::Key_Escape, Qt::ControlModifier, true, true, 0, 0},
        {"BitBtn2", Qt::Key_Escape, Qt::AltModifier, true, true, 0, 0},
    };
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.focus << " key " << Qt::Key(row.key) << " modifiers "
                                        << row.modifiers.toInt());
        KeyWindow window("Other", row.with_default, row.with_cancel);
        window.RadioButton2->setChecked(true);
        ASSERT_TRUE(ShowActive(&window));
        ByName(&window, row.focus)->setFocus();
        Key(&window, row.key, row.modifiers);
        EXPECT_EQ(window.ok_clicks, row.ok_clicks);
        EXPECT_EQ(window.cancel_clicks, row.cancel_clicks);
    }
}

TEST_F(FormKeys, EnterOnAHiddenDefaultButtonDoesNothing) {
    KeyWindow window;
    ASSERT_TRUE(ShowActive(&window));
    window.BitBtn1->hide();
    window.Edit1->setFocus();
    Key(&window, Qt::Key_Return);
    EXPECT_EQ(window.ok_clicks, 0);
}

// Focus walks: the key, and the focus before and after. Tab visits tab
// stops only (of the unit buttons only the checked one); arrows on buttons
// and unit buttons visit every control; both wrap round.
struct WalkRow {
    const char* checked;  // the checked unit button, or ""
    const char* from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* to;
};

TEST_F(FormKeys, TabAndArrowsWalkTheTabOrder) {
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const WalkRow rows[] = {
        {"RadioButton2", "Edit1", Qt::Key_Tab, none, "RadioButton2"},
        {"RadioButton2", "RadioButton2", Qt::Key_Tab, none, "BitBtn1"},
        {"RadioButton2", "BitBtn1", Qt::Key_Tab, none, "BitBtn2"},
        {"RadioButton2", "BitBtn2", Qt::Key_Tab, none, "Edit1"},
        {"RadioButton2", "Edit1", Qt::Key_Backtab, Qt::ShiftModifier, "BitBtn2"},
        {"RadioButton2", "Edit1", Qt::Key_Tab, Qt::ShiftModifier, "BitBtn2"},
        {"RadioButton2", "BitBtn1", Qt::Key_Backtab, Qt::ShiftModifier, "RadioButton2"},
        {"", "Edit1", Qt::Key_Tab, none, "BitBtn1"},
        // A focused unit button that is not checked is left by Tab too.
        {"RadioButton3", "RadioButton1", Qt::Key_Tab, none, "RadioButton3"},
        {"RadioButton2", "Edit1", Qt::Key_Tab, Qt::ControlModifier, "Edit1"},
        {"RadioButton2", "Edit1", Qt::Key_Tab, Qt::AltModifier, "Edit1"},
        {"RadioButton2", "BitBtn1", Qt::Key_Left, none, "RadioButton3"},
        {"RadioButton2", "BitBtn1", Qt::Key_Up, none, "RadioButton3"},
        {"RadioButton2", "BitBtn1", Qt::Key_Right, none, "BitBtn2"},
        {"RadioButton2", "BitBtn2", Qt::Key_Down, none, "Edit1"},
        {"RadioButton2", "RadioButton1", Qt::Key_Up, none, "Edit1"},
        {"RadioButton2", "RadioButton2", Qt::Key_Down, none, "RadioButton3"},
        {"RadioButton2", "RadioButton3", Qt::Key_Right, none, "BitBtn1"},
        {"RadioButton2", "BitBtn1", Qt::Key_Left, Qt::AltModifier, "BitBtn1"},
        // In the edit box the arrows move the caret, not the focus.
        {"RadioButton2", "Edit1", Qt::Key_Down, none, "Edit1"},
        {"RadioButton2", "Edit1", Qt::Key_Left, none, "Edit1"},
    };
    for (const WalkRow& row : rows) {
        SCOPED_TRACE(testing::Message() << "checked " << row.checked << ", " << row.from << " key "
                                        << Qt::Key(row.key));
        KeyWindow window("Other");
        if (auto* checked = qobject_cast<QRadioButton*>(ByName(&window, row.checked))) {
            checked->setChecked(true);
        }
        ASSERT_TRUE(ShowActive(&window));
        ByName(&window, row.from)->setFocus();
        Key(&window, row.key, row.modifiers);
        ASSERT_NE(Focused(&window), nullptr);
        EXPECT_EQ(Focused(&window)->objectName(), QString::fromLatin1(row.to));
        EXPECT_EQ(window.ok_clicks + window.cancel_clicks, 0) << "a walk clicked a button";
    }
}

TEST_F(FormKeys, ArrowsCheckTheUnitButtonTheyReach) {
    KeyWindow window;
    window.RadioButton1->setChecked(true);
    ASSERT_TRUE(ShowActive(&window));
    window.BitBtn1->setFocus();
    Key(&window, Qt::Key_Left);  // RadioButton3
    EXPECT_TRUE(window.RadioButton3->isChecked());
    Key(&window, Qt::Key_Up);  // RadioButton2
    EXPECT_TRUE(window.RadioButton2->isChecked());
    EXPECT_FALSE(window.RadioButton1->isChecked());
    EXPECT_FALSE(window.RadioButton3->isChecked());
    // The newly checked one is now the group's tab stop.
    window.Edit1->setFocus();
    Key(&window, Qt::Key_Tab);
    EXPECT_EQ(Focused(&window), window.RadioButton2);
}

TEST_F(FormKeys, MessageBoxKeepsQtsOwnKeys) {
    KeyWindow window;
    ASSERT_TRUE(ShowActive(&window));
    window.Edit1->setFocus();
    const bool seen = WithMessageBox([&] { QMessageBox::information(&window, "Falomir", "tekst"); },
                                     [](QMessageBox* box) { Key(box, Qt::Key_Escape); });
    EXPECT_TRUE(seen);
    // Esc closed the box, and did not reach the window's cancel button.
    EXPECT_EQ(window.cancel_clicks, 0);
}

TEST_F(FormPlacement, FirstShowCentresOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    struct Row {
        QSize size;
        QPoint expected;
    } const rows[] = {
        {{384, 293}, {(screen.width() - 384) / 2, (screen.height() - 293) / 2}},
        {{337, 347}, {(screen.width() - 337) / 2, (screen.height() - 347) / 2}},
        // Wider or taller than the screen: that coordinate is 0.
        {{screen.width() + 100, 293}, {0, (screen.height() - 293) / 2}},
        {{300, screen.height() + 1}, {(screen.width() - 300) / 2, 0}},
    };
    class Sized : public TForm {
      public:
        explicit Sized(QSize size) : TForm("Sized", "Sized", size, SizeOf::Outer) {}
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.size.width() << "x" << row.size.height());
        Sized window(row.size);
        window.MakeVisible();
        EXPECT_EQ(window.frameGeometry().topLeft(), screen.topLeft() + row.expected);
        EXPECT_EQ(window.frameGeometry().size(), row.size);
    }
}

TEST_F(FormPlacement, ShownAgainKeepsPositionSizeAndMaximised) {
    KeyWindow window("Other");
    ASSERT_TRUE(ShowActive(&window));
    window.move(10, 20);
    window.resize(200, 150);
    const QRect placed = window.geometry();
    window.MakeInvisible();
    ASSERT_TRUE(ShowActive(&window));
    EXPECT_EQ(window.geometry(), placed);

    window.showMaximized();
    window.MakeInvisible();
    window.MakeVisible();
    EXPECT_TRUE(window.isMaximized());
}

// A window manager may drop the state of a maximised window as it is
// withdrawn and leave it at its maximised size, and may tell that size
// before the state (xfwm4 does both). Shown again, the window is still
// maximised, and returned to the normal state it has the geometry it had
// before the maximise, whichever it told first.
TEST_F(FormPlacement, ShownAgainMaximisedAfterTheStateWasDroppedReturnsToItsGeometry) {
    // The offscreen platform stands in for the window manager: it tells
    // each new geometry as an event of its own, and returns a window to
    // the last geometry the program gave it in the normal state.
    const auto to = [](KeyWindow& window, Qt::WindowStates state) {
        window.setWindowState(state);
        QApplication::processEvents();
    };
    for (const bool size_first : {true, false}) {
        SCOPED_TRACE(size_first ? "size first" : "state first");
        KeyWindow window("Other");
        ASSERT_TRUE(ShowActive(&window));
        window.setGeometry(40, 50, 300, 280);
        const QRect normal = window.geometry();
        to(window, Qt::WindowMaximized);
        const QRect maximised = window.geometry();
        ASSERT_NE(maximised, normal);
        to(window, Qt::WindowNoState);
        ASSERT_EQ(window.geometry(), normal);

        if (size_first) {
            window.setGeometry(maximised);
            QApplication::processEvents();
        }
        to(window, Qt::WindowMaximized);
        window.MakeInvisible();
        to(window, Qt::WindowNoState);

        ASSERT_TRUE(ShowActive(&window));
        EXPECT_TRUE(window.isMaximized());
        to(window, Qt::WindowNoState);
        EXPECT_EQ(window.geometry(), normal);
    }
}

TEST_F(FormPlacement, ShrunkBelowItsContentGetsScrollBars) {
    KeyWindow window;
    ASSERT_TRUE(ShowActive(&window));
    auto* scroll = window.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    window.resize(150, 120);
    QApplication::processEvents();
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_EQ(window.BitBtn2->mapTo(window.Client(), QPoint(0, 0)), QPoint(240, 280));
}

// The window moved by `by` and grown by `grown` through the window system,
// as the window manager does what the user did with the frame.
void ByTheUser(QWidget& window, QPoint by, QSize grown) {
    const QRect now = window.windowHandle()->geometry();
    window.windowHandle()->setGeometry(QRect(now.topLeft() + by, now.size() + grown));
}

// The frame wait places a window for each frame the window manager tells,
// while the window stands where the program put it; what the user or the
// window manager did to it in between is left as it is, and so is every
// later frame. `act` runs after the first placement, before the next
// extents are told. A new size the program itself gives the window is no
// act: the window is placed again for it at once.
TEST_F(FormPlacement, FramePlacesAgainOnlyAWindowStandingWhereItWasPut) {
    const QMargins first(0, 148, 0, 42);  // measured against an early size
    const QMargins second(1, 20, 1, 1);
    const QMargins third(4, 24, 4, 4);
    struct Row {
        const char* act;
        std::function<void(QWidget&)> done;
        bool placed_again;
        ui::Sizing sizing = ui::Sizing::User;
    } const rows[] = {
        {"nothing", [](QWidget& /*window*/) {}, true},
        {"resized by the program, which alone sizes it",
         [](QWidget& window) { window.resize(window.size() + QSize(0, 18)); }, true,
         ui::Sizing::Program},
        {"resized by the program, which the user sizes",
         [](QWidget& window) { window.resize(window.size() + QSize(0, 18)); }, false},
        {"moved", [](QWidget& window) { ByTheUser(window, QPoint(30, 40), QSize()); }, false},
        {"resized", [](QWidget& window) { ByTheUser(window, QPoint(), QSize(50, 0)); }, false},
        {"maximised", [](QWidget& window) { window.showMaximized(); }, false},
        {"full screen", [](QWidget& window) { window.showFullScreen(); }, false},
    };
    const QSize outer(300, 200);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.act);
        QWidget window;
        window.resize(outer);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QMargins told;
        int placements = 0;
        const auto place = [&](QMargins frame) {
            ++placements;
            return ui::CentreOnScreen(&window, outer - ui::Framed(QSize(0, 0), frame), frame);
        };
        ui::CentreOnScreen(&window, outer);
        ui::WhenFramed(&window, place, row.sizing, [&](const QWidget& /*window*/) { return told; });
        QTest::qWait(20);
        EXPECT_EQ(placements, 0) << "no frame told yet";
        told = first;
        ui::FrameTold(&window);
        ASSERT_EQ(placements, 1);
        QTest::qWait(20);
        row.done(window);
        QTest::qWait(50);
        const int resized_placements = placements - 1;
        placements = 1;
        const QRect before = window.geometry();
        told = second;
        ui::FrameTold(&window);
        QTest::qWait(20);
        EXPECT_EQ(placements, row.placed_again ? 2 : 1);
        EXPECT_EQ(resized_placements, row.sizing == ui::Sizing::Program ? 1 : 0);
        if (!row.placed_again) {
            EXPECT_EQ(window.geometry(), before) << "what the user did stands";
            // Nor is it placed for any later frame.
            told = third;
            ui::FrameTold(&window);
            QTest::qWait(20);
            EXPECT_EQ(placements, 1);
        }
    }
}

// Before the window manager has told any frame, no one but the program and
// the window manager framing and placing the window as it maps it has set
// its geometry: the server's late reports of sizes the program gave the
// window, and the window manager's own first place, are no act, and the
// first frame centres the window for the size it has then. Only a maximise
// stands.
TEST_F(FormPlacement, BeforeTheFirstFrameOnlyAMaximiseStands) {
    const QMargins frame(1, 20, 1, 1);
    const QSize size(248, 72);
    struct Row {
        const char* before;
        std::function<void(QWidget&)> done;
        bool placed;
    } const rows[] = {
        {"nothing", [](QWidget& /*window*/) {}, true},
        {"the size before layout reported late, then the real one",
         [](QWidget& window) {
             ByTheUser(window, QPoint(75, 21), QSize(-148, -42));
             ByTheUser(window, QPoint(1, 13), QSize());
             ByTheUser(window, QPoint(), QSize(148, 42));
         },
         true},
        {"placed by the window manager as it maps it",
         [](QWidget& window) { ByTheUser(window, QPoint(-1, -20), QSize()); }, true},
        {"maximised", [](QWidget& window) { window.showMaximized(); }, false},
    };
    for (const ui::Sizing sizing : {ui::Sizing::User, ui::Sizing::Program}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.before);
            SCOPED_TRACE(sizing == ui::Sizing::User ? "sized by the user" : "sized by the program");
            QWidget window;
            window.setFixedSize(size);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            QMargins told;
            int placements = 0;
            QRect given;
            const auto place = [&](QMargins frame) {
                ++placements;
                given = ui::CentreOnScreen(&window, window.size(), frame);
                return given;
            };
            ui::CentreOnScreen(&window, size);
            ui::WhenFramed(&window, place, sizing, [&](const QWidget& /*window*/) { return told; });
            row.done(window);
            QTest::qWait(20);
            EXPECT_EQ(placements, 0) << "no frame told yet";
            const QRect before = window.geometry();
            told = frame;
            ui::FrameTold(&window);
            QTest::qWait(20);
            if (row.placed) {
                ASSERT_EQ(placements, 1);
                const QRect area = window.screen()->geometry();
                const QSize outer = ui::Framed(window.size(), frame);
                EXPECT_EQ(given,
                          QRect(area.topLeft() + QPoint((area.width() - outer.width()) / 2,
                                                        (area.height() - outer.height()) / 2),
                                outer));
                EXPECT_EQ(window.geometry().topLeft(),
                          given.topLeft() + QPoint(frame.left(), frame.top()));
            } else {
                EXPECT_EQ(placements, 0);
                EXPECT_EQ(window.geometry(), before) << "the maximise stands";
            }
        }
    }
}

// The window manager tells the frame in the screen's pixels. Scaled, a
// window framed by the extents in its own pixels must be as large as the
// screen can show the whole: twice the outer size at ratio 2 wherever a
// total is even, a pixel over where it is odd.
TEST(FramePixels, ScaledExtentsKeepTheFramedSize) {
    struct Row {
        QMargins device;
        qreal ratio;
        QMargins in_window;
    } const rows[] = {
        {{1, 20, 1, 5}, 1.0, {1, 20, 1, 5}},  // openbox, unscaled
        {{1, 20, 1, 5}, 2.0, {1, 10, 0, 3}},  // openbox: 2 and 25 across
        {{5, 29, 5, 5}, 2.0, {3, 15, 2, 2}},  // xfwm4: 10 and 34
        {{1, 20, 1, 1}, 2.0, {1, 10, 0, 1}},  // openbox round a dialog
        {{5, 29, 5, 5}, 1.5, {3, 19, 4, 4}},  // 10 and 34 at 1.5: 7 and 23
        {{0, 0, 0, 0}, 2.0, {0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "ratio " << row.ratio << ", extents "
                                        << row.device.left() << ", " << row.device.top() << ", "
                                        << row.device.right() << ", " << row.device.bottom());
        EXPECT_EQ(ui::InWindowPixels(row.device, row.ratio), row.in_window);
        const QSize client(382, 268);
        const QSize outer = ui::Framed(client, ui::InWindowPixels(row.device, row.ratio));
        const QSize on_screen = ui::Framed(client * row.ratio, row.device);
        EXPECT_LE(std::abs(outer.width() * row.ratio - on_screen.width()), row.ratio / 2);
        EXPECT_LE(std::abs(outer.height() * row.ratio - on_screen.height()), row.ratio / 2);
    }
}

TEST_F(FormVisibility, HidingABackgroundWindowActivatesNoOther) {
    KeyWindow first("First");
    KeyWindow second("Second");
    ASSERT_TRUE(ShowActive(&first));
    ASSERT_TRUE(ShowActive(&second));
    // The user works in another application, and closes a window of the
    // program from a pager.
    QWidget stranger;
    stranger.show();
    ASSERT_TRUE(Activate(&stranger));
    second.close();
    QTest::qWait(50);
    EXPECT_TRUE(stranger.isActiveWindow());
    EXPECT_EQ(QApplication::activeWindow(), &stranger);

    // In another window of the program: that one stays active, and is not
    // made active again (its hook does not run).
    ASSERT_TRUE(ShowActive(&second));
    ASSERT_TRUE(Activate(&first));
    const int activations = first.activations;
    second.close();
    QTest::qWait(50);
    EXPECT_TRUE(first.isActiveWindow());
    EXPECT_EQ(first.activations, activations);
}

TEST_F(FormVisibility, MakeVisibleShowsAndActivatesOnlyAHiddenWindow) {
    KeyWindow other("Other");
    ASSERT_TRUE(ShowActive(&other));
    EXPECT_TRUE(other.isVisible());
    EXPECT_TRUE(other.isActiveWindow());

    // Already visible: not activated again.
    ASSERT_TRUE(Activate(&Main()));
    other.MakeVisible();
    QApplication::processEvents();
    EXPECT_TRUE(Main().isActiveWindow());
    EXPECT_FALSE(other.isActiveWindow());

    // Minimised: stays minimised.
    other.setWindowState(Qt::WindowMinimized);
    other.MakeVisible();
    EXPECT_TRUE(other.isMinimized());
}

TEST_F(FormVisibility, HidingTheActiveWindowActivatesTheLastActiveVisibleOne) {
    KeyWindow first("First");
    KeyWindow second("Second");
    ASSERT_TRUE(ShowActive(&first));
    ASSERT_TRUE(ShowActive(&second));
    second.MakeInvisible();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&first));
    first.MakeInvisible();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Main()));
    EXPECT_FALSE(first.isVisible());
    EXPECT_FALSE(second.isVisible());
}

TEST_F(FormVisibility, HiddenAndShownAgainTheFocusReturnsWhereItWas) {
    KeyWindow window("Other");
    ASSERT_TRUE(ShowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), window.Edit1) << "first show: first tab stop";
    window.BitBtn2->setFocus();
    window.MakeInvisible();
    ASSERT_TRUE(ShowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), window.BitBtn2);
}

TEST_F(FormClose, CloseBoxHidesOtherWindowsAndEndsTheProgramOnTheMain) {
    KeyWindow other("Other");
    ASSERT_TRUE(ShowActive(&other));
    EXPECT_FALSE(other.close());
    EXPECT_FALSE(other.isVisible());
    EXPECT_TRUE(Main().isVisible());
    EXPECT_EQ(other.cancel_clicks, 0);

    ASSERT_TRUE(ShowActive(&other));
    const std::optional<int> code = RunLoopUntilExit([&] { Main().close(); });
    ASSERT_TRUE(code.has_value()) << "closing the main window did not end the loop";
    EXPECT_EQ(*code, 0);
}

TEST_F(FormActivation, HookRunsOnlyWhenComingFromAnotherWindowOfTheProgram) {
    // The main window became active first, coming from none.
    EXPECT_EQ(ui::WindowSet::Program().LastActive(), &Main());
    EXPECT_EQ(Main().activations, 1);
    KeyWindow window("Other");
    ASSERT_TRUE(ShowActive(&window));
    EXPECT_EQ(window.activations, 1);
    EXPECT_EQ(ui::WindowSet::Program().LastActive(), &window);

    // Another window that is not one of the program's (a message box, or
    // another application): the way back is no new activation.
    QWidget stranger;
    stranger.show();
    ASSERT_TRUE(Activate(&stranger));
    EXPECT_EQ(ui::WindowSet::Program().LastActive(), &window);
    ASSERT_TRUE(Activate(&window));
    EXPECT_EQ(window.activations, 1);

    EXPECT_TRUE(WithMessageBox([&] { QMessageBox::information(&window, "Falomir", "tekst"); },
                               [](QMessageBox* box) { Key(box, Qt::Key_Return); }));
    EXPECT_EQ(ui::WindowSet::Program().LastActive(), &window);
    ASSERT_TRUE(Activate(&window));
    EXPECT_EQ(window.activations, 1);

    ASSERT_TRUE(Activate(&Main()));
    ASSERT_TRUE(Activate(&window));
    EXPECT_EQ(window.activations, 2);
    EXPECT_EQ(Main().activations, 2);
}

// A mouse press in a window that the window manager has not yet made active
// puts the user in it at once: its hook runs then, and the activation that
// comes after the press is no new one, so it undoes nothing the press did.
TEST_F(FormActivation, PressBeforeTheActivationComesIsTheSwitch) {
    KeyWindow window("Other");
    ASSERT_TRUE(ShowActive(&window));
    ASSERT_TRUE(Activate(&Main()));
    const int activations = window.activations;
    window.RadioButton1->setChecked(true);
    ClickLeft(window.RadioButton3);
    EXPECT_EQ(window.activations, activations + 1) << "the press is the switch";
    EXPECT_EQ(ui::WindowSet::Program().LastActive(), &window);
    ASSERT_TRUE(Activate(&window));
    EXPECT_EQ(window.activations, activations + 1) << "the late activation is none";
    EXPECT_TRUE(window.RadioButton3->isChecked());
}

TEST_F(FormMinimise, MinimisingAnyWindowMinimisesAllAndRestoringTheMainRestoresThem) {
    StandInMain& main = Main();
    KeyWindow first("First");
    KeyWindow second("Second");
    KeyWindow hidden("Hidden");
    ASSERT_TRUE(ShowActive(&first));
    ASSERT_TRUE(ShowActive(&second));

    main.setWindowState(main.windowState() | Qt::WindowMinimized);
    EXPECT_TRUE(first.isMinimized());
    EXPECT_TRUE(second.isMinimized());
    EXPECT_FALSE(hidden.isVisible());
    main.setWindowState(main.windowState() & ~Qt::WindowMinimized);
    EXPECT_FALSE(first.isMinimized());
    EXPECT_FALSE(second.isMinimized());

    second.setWindowState(second.windowState() | Qt::WindowMinimized);
    EXPECT_TRUE(main.isMinimized());
    EXPECT_TRUE(first.isMinimized());
    main.setWindowState(main.windowState() & ~Qt::WindowMinimized);
    EXPECT_FALSE(second.isMinimized());
    EXPECT_FALSE(hidden.isVisible());
}

}  // namespace
}  // namespace falomir::uitest
