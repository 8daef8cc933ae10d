#include "AtSpiCallGuard.h"

#include "QtFaults.h"

#include <QtGlobal>

#if ZW_QT_GUARD_ATSPI_EDITS

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// Where Qt's bridge serves every object of the program, and its name for the application's.
constexpr auto kObjectsPath = "/org/a11y/atspi/accessible"_L1;
constexpr auto kApplicationName = "root"_L1;
constexpr auto kEditableText = "org.a11y.atspi.EditableText"_L1;
constexpr auto kText = "org.a11y.atspi.Text"_L1;

// Qt's bridge behind a gate that checks each edit first.
class GuardedBridge final : public QDBusVirtualObject
{
public:
    GuardedBridge(QDBusVirtualObject *bridge, QObject *parent)
        : QDBusVirtualObject(parent)
        , m_bridge(bridge)
    { }

    QString introspect(const QString &path) const override
    {
        return m_bridge ? m_bridge->introspect(path) : QString();
    }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (!m_bridge)
            return false;
        // An edit not made is answered as the bridge answers one: false.
        if (message.interface() == kEditableText && !admitted(message)) {
            connection.send(message.createReply(false));
            return true;
        }
        if (message.interface() == kText && !withinText(message)) {
            connection.send(message.createErrorReply(
                u"org.freedesktop.DBus.Error.InvalidArgs"_s, u"no such range of the text"_s));
            return true;
        }
        return m_bridge->handleMessage(message, connection);
    }

private:
    // The object a path names, as the bridge names it: its unique id, or the application's name.
    static QAccessibleInterface *target(const QString &path)
    {
        const QString name = path.section(u'/', -1);
        if (name == kApplicationName)
            return QAccessible::queryAccessibleInterface(QCoreApplication::instance());
        bool isNumber = false;
        const auto id = QAccessible::Id(name.toUInt(&isNumber));
        return isNumber ? QAccessible::accessibleInterface(id) : nullptr;
    }

    // An edit of an object with editable text, of no more characters than it brings.
    static bool admitted(const QDBusMessage &message)
    {
        QAccessibleInterface *object = target(message.path());
        if (!object || !object->editableTextInterface())
            return false;
        // InsertText(position, text, length): no more characters than the text holds, in the
        // bytes it came in (a caller may count those).
        if (message.member() == "InsertText"_L1) {
            const QVariantList arguments = message.arguments();
            return arguments.size() == 3
                && arguments.at(2).toLongLong() <= arguments.at(1).toString().toUtf8().size();
        }
        return true;
    }

    // GetRangeExtents(start, end, coordinates): Qt's bridge asks for the place of every character
    // from start to end, two thousand million of them for a range from -2147483648, so the range
    // must lie within the text (an end of -1 is the text's end).
    // GetBoundedRanges Qt's bridge leaves unanswered: the caller would wait for its timeout.
    static bool withinText(const QDBusMessage &message)
    {
        if (message.member() == "GetBoundedRanges"_L1)
            return false;
        if (message.member() != "GetRangeExtents"_L1)
            return true;
        QAccessibleInterface *object = target(message.path());
        const QVariantList arguments = message.arguments();
        if (!object || !object->textInterface() || arguments.size() != 3)
            return false;
        const int count = object->textInterface()->characterCount();
        const int start = arguments.at(0).toInt();
        const int end = arguments.at(1).toInt();
        return start >= 0 && start <= count && (end == -1 || (end >= 0 && end <= count));
    }

    QPointer<QDBusVirtualObject> m_bridge;
};

// Puts the gate before the bridge once the bridge serves the objects, on the connection Qt
// names for the accessibility bus.
void guardBridge()
{
    QDBusConnection bus(u"a11y"_s);
    if (!bus.isConnected())
        return;
    QObject *served = bus.objectRegisteredAt(kObjectsPath);
    auto *bridge = qobject_cast<QDBusVirtualObject *>(served);
    if (!bridge || dynamic_cast<GuardedBridge *>(served))
        return;
    auto *guarded = new GuardedBridge(bridge, QCoreApplication::instance());
    bus.unregisterObject(kObjectsPath);
    if (!bus.registerVirtualObject(kObjectsPath, guarded, QDBusConnection::SubPath)) {
        bus.registerVirtualObject(kObjectsPath, bridge, QDBusConnection::SubPath);
        delete guarded;
    }
}

// Qt's bridge starts to serve the objects right after it tells observers that accessibility is
// on: the gate is put up by the next queued call, ahead of the calls that reach the bridge.
class BridgeWatch final : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), guardBridge, Qt::QueuedConnection);
    }
};

} // namespace

void installAtSpiCallGuard()
{
    static BridgeWatch watch;
    QAccessible::installActivationObserver(&watch);
    if (QAccessible::isActive())
        watch.accessibilityActiveChanged(true);
}

#else

void installAtSpiCallGuard() { }

#endif
