// A description change that a screen reader speaks.
//
// Orca speaks the new description of the focused control, taking the text
// from the event's value. Qt 6.4's AT-SPI bridge sends the accessible
// object there instead of the text, so Orca logs "bad content" and stays
// silent, and Qt 6.4 has no announcement event either. So, after setting
// the description the Qt way (which is what a reader reads when it asks),
// the same change is sent once more by hand, with the text as its value:
// on the bridge's own bus connection, which Qt keeps under the name
// "a11y", from the object path the bridge gives the control
// (/org/a11y/atspi/accessible/<unique id>), in the shape of the bridge's
// own events (detail, two integers, the value, no properties).
//
// SayNow sends the change alone, for words that are no lasting part of the
// control (a copy's confirmation): Orca speaks the value it is given.
//
// This leans on how Qt's bridge works inside; it is kept here alone. Where
// there is no bridge (no accessibility bus, offscreen) only the
// description is set.
#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>
#include <QWidget>

#include "ui/accessibility/accessibility.h"

namespace falomir::ui {

void SayNow(QWidget* control, const QString& text) {
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    const QDBusConnection bridge(QStringLiteral("a11y"));
    if (accessible == nullptr || !bridge.isConnected()) {
        return;
    }
    // In a list the reader's focus is the current item, not the list.
    while (QAccessibleInterface* inner = accessible->focusChild()) {
        if (inner == accessible) {
            break;
        }
        accessible = inner;
    }
    QDBusMessage change = QDBusMessage::createSignal(
        QStringLiteral("/org/a11y/atspi/accessible/") +
            QString::number(QAccessible::uniqueId(accessible)),
        QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    change.setArguments({QStringLiteral("accessible-description"), 0, 0,
                         QVariant::fromValue(QDBusVariant(text)), QVariantMap()});
    bridge.send(change);
}

void SetSpokenDescription(QWidget* control, const QString& text) {
    control->setAccessibleDescription(text);
    SayNow(control, text);
}

}  // namespace falomir::ui
