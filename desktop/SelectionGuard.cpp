#include "SelectionGuard.h"

#include "QtFaults.h"

#include <QGuiApplication>

#if QT_CONFIG(xcb)
#include <QByteArray>
#include <QMetaObject>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct FreeDeleter
{
    void operator()(void *pointer) const { std::free(pointer); }
};
template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, FreeDeleter>;

xcb_connection_t *x11Connection()
{
    const auto *x11
        = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const ReplyPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection,
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t {XCB_ATOM_NONE};
}

// The MULTIPLE request's list, read without its values: type, format and length are all the
// check needs.
bool holdsAtomPairs(
    xcb_connection_t *connection, const xcb_selection_request_event_t &request, xcb_atom_t atomPair)
{
    if (request.property == XCB_ATOM_NONE)
        return false;
    const ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection,
        xcb_get_property(
            connection, 0, request.requestor, request.property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
        nullptr));
    constexpr uint32_t kPairBytes = 2 * 4;
    return reply && reply->type == atomPair && reply->format == 32 && reply->bytes_after > 0
        && reply->bytes_after % kPairBytes == 0;
}

void refuse(xcb_connection_t *connection, const xcb_selection_request_event_t &request)
{
    xcb_selection_notify_event_t notify {};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = XCB_ATOM_NONE;
    // xcb sends 32 bytes of event, whatever the event's own size.
    char event[32] = {};
    static_assert(sizeof(notify) <= sizeof(event));
    std::memcpy(event, &notify, sizeof(notify));
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, event);
}

} // namespace

bool SelectionGuard::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_SELECTION_REQUEST)
        return false;
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return false;
    static const xcb_atom_t multiple = internAtom(connection, "MULTIPLE");
    static const xcb_atom_t atomPair = internAtom(connection, "ATOM_PAIR");
    const auto &request = *reinterpret_cast<const xcb_selection_request_event_t *>(event);
    if (request.target != multiple || multiple == XCB_ATOM_NONE)
        return false;

    xcb_grab_server(connection);
    if (!holdsAtomPairs(connection, request, atomPair)) {
        refuse(connection, request);
        xcb_ungrab_server(connection);
        xcb_flush(connection);
        return true;
    }
    // Qt handles the request as soon as this returns, within the same pass over the X events;
    // the queued call runs after that pass.
    QMetaObject::invokeMethod(
        qGuiApp,
        [connection] {
            xcb_ungrab_server(connection);
            xcb_flush(connection);
        },
        Qt::QueuedConnection);
    return false;
}

#endif

void installSelectionGuard()
{
#if QT_CONFIG(xcb) && ZW_QT_GUARD_MULTIPLE_REQUESTS
    if (!x11Connection())
        return;
    static SelectionGuard guard;
    qGuiApp->installNativeEventFilter(&guard);
#endif
}
