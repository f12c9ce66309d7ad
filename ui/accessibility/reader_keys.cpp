/*
 * Holds key events back until the accessibility registry says whether a screen reader took them.
 * Hold copies the event, queues it under a serial and asks about it with the fields QuestionFor
 * collects. The answer comes back through a callback to Settle, which records it and then empties
 * the queue from the front as far as the answers reach. A late answer to one key therefore delays
 * all keys behind it, but never changes their order. The asking and the test for a possible reader
 * are passed in as functions, so the queue works without D-Bus.
 */
#include "ui/accessibility/reader_keys.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDateTime>
#include <QGuiApplication>
#include <QKeyEvent>
#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace falomir::ui {

namespace {

// The names the registry and the readers know keys by, where the key's
// text would say nothing; the keypad's own where it has one.
struct KeyName {
    int key;
    const char* name;
    const char* keypad_name;
};

// The size has to follow the list: one entry too few would leave a row with key 0 and null names.
// Both names are the same where the keypad has none of its own, so Key_Enter is "Return" there
// too.
constexpr std::array<KeyName, 19> kKeyNames = {{
    {Qt::Key_Tab, "Tab", "Tab"},
    {Qt::Key_Backtab, "Backtab", "Backtab"},
    {Qt::Key_Control, "Control_L", "Control_L"},
    {Qt::Key_Left, "Left", "KP_Left"},
    {Qt::Key_Right, "Right", "KP_Right"},
    {Qt::Key_Up, "Up", "KP_Up"},
    {Qt::Key_Down, "Down", "KP_Down"},
    {Qt::Key_Return, "Return", "Return"},
    {Qt::Key_Enter, "Return", "Return"},
    {Qt::Key_Backspace, "BackSpace", "BackSpace"},
    {Qt::Key_Delete, "Delete", "Delete"},
    {Qt::Key_PageUp, "Page_Up", "KP_Page_Up"},
    {Qt::Key_PageDown, "Page_Down", "KP_Page_Down"},
    {Qt::Key_Home, "Home", "KP_Home"},
    {Qt::Key_End, "End", "KP_End"},
    {Qt::Key_Escape, "Escape", "Escape"},
    {Qt::Key_Space, "space", "space"},
    {Qt::Key_CapsLock, "Caps_Lock", "Caps_Lock"},
    {Qt::Key_NumLock, "Num_Lock", "Num_Lock"},
}};

// AT-SPI's modifier bits, and X11's Lock in a key's native modifiers.
constexpr int kShiftBit = 0;
constexpr int kShiftLockBit = 1;
constexpr int kControlBit = 2;
constexpr int kAltBit = 3;
constexpr int kMetaBit = 4;
constexpr quint32 kX11LockMask = 1U << 1;

QString NameOf(const QKeyEvent& key) {
    const bool keypad = (key.modifiers() & Qt::KeypadModifier) != 0;
    if (key.key() == Qt::Key_Insert) {
        return QStringLiteral("Insert");
    }
    // With Num Lock off, Qt reports the keypad's middle key as Key_Clear.
    if (key.key() == Qt::Key_Clear && keypad) {
        return QStringLiteral("KP_Begin");
    }
    const auto* found = std::find_if(kKeyNames.begin(), kKeyNames.end(),
                                     [&key](const KeyName& n) { return n.key == key.key(); });
    if (found != kKeyNames.end()) {
        return QString::fromLatin1(keypad ? found->keypad_name : found->name);
    }
    // Letters and digits name themselves. The text may be empty, as for F5, and AskRegistry then
    // sends false as its last field.
    return key.text();
}

// Shift and Control held while A is pressed give 1 << 0 | 1 << 2 = 5, and Caps Lock under X11 adds
// 2 to make 7. Pressing Shift alone gives 0.
std::int32_t ModifiersOf(const QKeyEvent& key) {
    std::int32_t bits = 0;
    const Qt::KeyboardModifiers held = key.modifiers();
    // A modifier key's own press does not count it as held.
    const auto add = [&](Qt::KeyboardModifier modifier, int own_key, int bit) {
        if ((held & modifier) != 0 && key.key() != own_key) {
            bits |= 1 << bit;
        }
    };
    add(Qt::ShiftModifier, Qt::Key_Shift, kShiftBit);
    add(Qt::ControlModifier, Qt::Key_Control, kControlBit);
    add(Qt::AltModifier, Qt::Key_Alt, kAltBit);
    add(Qt::MetaModifier, Qt::Key_Meta, kMetaBit);
    // Native modifiers are numbered by the platform, so the Lock bit can be read only under xcb.
    if (QGuiApplication::platformName().startsWith(QLatin1String("xcb")) &&
        (key.nativeModifiers() & kX11LockMask) != 0) {
        bits |= 1 << kShiftLockBit;
    }
    return bits;
}

std::unique_ptr<QKeyEvent> CopyOf(const QKeyEvent& key) {
    // Qt's event lasts only for its delivery, while a held key waits longer, so the queue needs a
    // copy of its own.
    return std::make_unique<QKeyEvent>(key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                                       key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                                       key.isAutoRepeat(), static_cast<quint16>(key.count()));
}

// The registry's device event controller, on the bridge's own connection
// (Qt keeps it under the name "a11y"), asked the way the bridge asks it.
void AskRegistry(const ReaderKeyQuestion& key, QObject* context,
                 const ReaderKeys::Answered& answered) {
    const QDBusConnection bridge(QStringLiteral("a11y"));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"),
        QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"),
        QStringLiteral("org.a11y.atspi.DeviceEventController"),
        QStringLiteral("NotifyListenersSync"));
    // The order and the integer types of these fields make up the D-Bus signature (uiiiisb);
    // changing either changes the call's signature.
    QDBusArgument event;
    event.beginStructure();
    event << key.type << key.keysym << key.keycode << key.modifiers << key.timestamp << key.text
          << !key.text.isEmpty();
    event.endStructure();
    call.setArguments({QVariant::fromValue(event)});
    // No timeout of ours: the registry's answer decides (see the header).
    auto* watcher = new QDBusPendingCallWatcher(
        bridge.asyncCall(call, std::numeric_limits<int>::max()), context);
    // With the context as the watcher's parent and as the receiver here, no answer arrives once
    // the context is destroyed.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [answered](QDBusPendingCallWatcher* finished) {
                         const QDBusPendingReply<bool> reply = *finished;
                         // Deleted later because the watcher is still emitting this signal.
                         finished->deleteLater();
                         if (reply.isError()) {
                             answered(ReaderAnswer::NoAnswer);
                             return;
                         }
                         answered(reply.value() ? ReaderAnswer::Taken : ReaderAnswer::NotTaken);
                     });
}

bool BridgeUp() {
    // Looking a connection up by name opens none: before Qt has made "a11y", this object is simply
    // not connected.
    return QAccessible::isActive() && QDBusConnection(QStringLiteral("a11y")).isConnected();
}

}  // namespace

ReaderKeyQuestion QuestionFor(const QKeyEvent& key) {
    return {
        key.type() == QEvent::KeyPress ? 0U : 1U,
        static_cast<std::int32_t>(key.nativeVirtualKey()),
        static_cast<std::int32_t>(key.nativeScanCode()),
        ModifiersOf(key),
        // Wall-clock milliseconds, cut to 32 bits, as the bridge sends them.
        static_cast<std::int32_t>(QDateTime::currentMSecsSinceEpoch()),
        NameOf(key),
    };
}

ReaderKeys::ReaderKeys(QObject* parent) : ReaderKeys(AskRegistry, BridgeUp, parent) {}

ReaderKeys::ReaderKeys(Ask ask, std::function<bool()> reader_possible, QObject* parent)
    : QObject(parent), ask_(std::move(ask)), reader_possible_(std::move(reader_possible)) {}

// Defined here because destroying the held keys needs the complete QKeyEvent, which the header
// only forward-declares. Keys still waiting are freed undelivered.
ReaderKeys::~ReaderKeys() = default;

bool ReaderKeys::Hold(QObject* receiver, const QKeyEvent& key) {
    const bool ask = reader_possible_();
    // With no reader possible, a key may pass only if nothing waits, or it would overtake the held
    // ones.
    if (!ask && held_.empty()) {
        return false;
    }
    const std::uint64_t serial = next_serial_++;
    // Queued before the question goes out, since the answer may come from within ask_ and Settle
    // must find the key by then.
    held_.push_back({serial, receiver, CopyOf(key), std::nullopt});
    if (ask) {
        ask_(QuestionFor(key), this,
             [this, serial](ReaderAnswer answer) { Settle(serial, answer); });
    } else {
        // Needs no question, but still leaves only after the keys ahead of it.
        Settle(serial, ReaderAnswer::NotTaken);
    }
    return true;
}

void ReaderKeys::Settle(std::uint64_t serial, ReaderAnswer answer) {
    const auto found = std::find_if(held_.begin(), held_.end(),
                                    [serial](const Held& h) { return h.serial == serial; });
    // A second answer for a key is ignored, whether the key is still queued or already gone.
    if (found == held_.end() || found->answer.has_value()) {
        return;
    }
    // With keys 0, 1 and 2 waiting, an answer for 1 releases nothing. When 0 is then answered, 0
    // and 1 leave together and 2 stays.
    found->answer = answer;
    // Only the oldest keys whose answers are all in leave, in order.
    while (!held_.empty() && held_.front().answer.has_value()) {
        Held first = std::move(held_.front());
        held_.pop_front();
        // The receiver may have been destroyed while its key waited; the key is then dropped.
        // Otherwise postEvent takes ownership of the event, hence the release().
        if (*first.answer != ReaderAnswer::Taken && !first.receiver.isNull()) {
            // Posted, so not spontaneous: neither this nor the bridge holds
            // it again.
            QCoreApplication::postEvent(first.receiver.data(), first.key.release());
        }
    }
}

}  // namespace falomir::ui
