/*
 * Answers X11 MULTIPLE selection requests from text remembered beforehand, ahead of Qt's own
 * handling of the event. Each clipboard change refreshes a copy of the text the program owns, one
 * for the primary selection and one for the clipboard; the native event filter then picks out the
 * MULTIPLE requests and lets other events through. An answer keeps to an order: read the pair
 * list, plan the conversions, write them, collect the errors, write the list back if a pair
 * failed, and notify last, because the requestor reads the properties once the notification
 * arrives.
 */
#include "SelectionGuard.h"

#include "QtFaults.h"
#include "SelectionRequest.h"

#include <QGuiApplication>

#if QT_CONFIG(xcb)
#include <QByteArray>
#include <QClipboard>
#include <QMimeData>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// xcb allocates its replies with malloc, so they have to go back through free, not delete.
struct FreeDeleter
{
    void operator()(void *pointer) const { std::free(pointer); }
};
template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, FreeDeleter>;

xcb_connection_t *x11Connection()
{
    // The native interface is null on any platform but X11, so a null connection tells callers
    // that the program does not run there.
    const auto *x11
        = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Waits for one round trip. The 0 has the server create the atom if no client has named it yet; a
// failed request gives None instead of an error.
xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const ReplyPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection,
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t {XCB_ATOM_NONE};
}

// The atoms the guard compares and answers with, interned once.
struct Atoms
{
    explicit Atoms(xcb_connection_t *connection)
        : multiple(internAtom(connection, "MULTIPLE"))
        , atomPair(internAtom(connection, "ATOM_PAIR"))
        , clipboard(internAtom(connection, "CLIPBOARD"))
        , targets(internAtom(connection, "TARGETS"))
        , utf8String(internAtom(connection, "UTF8_STRING"))
        , text(internAtom(connection, "TEXT"))
        , textPlain(internAtom(connection, "text/plain"))
        , textPlainUtf8(internAtom(connection, "text/plain;charset=utf-8"))
    { }

    xcb_atom_t multiple;
    xcb_atom_t atomPair;
    xcb_atom_t clipboard;
    xcb_atom_t targets;
    xcb_atom_t utf8String;
    xcb_atom_t text;
    xcb_atom_t textPlain;
    xcb_atom_t textPlainUtf8;
};

// A property's new value: its type, its format (8 or 32) and its bytes.
struct Conversion
{
    xcb_atom_t type = XCB_ATOM_NONE;
    uint8_t format = 8;
    QByteArray bytes;
};

// The selection's text in target, if target is one the program converts text to.
std::optional<Conversion> convert(const Atoms &atoms, xcb_atom_t target, const QString &text)
{
    if (target == atoms.targets) {
        // Names the targets the branches below convert, and MULTIPLE, which answerMultiple
        // handles: a target added below has to be added here for requestors to learn of it. Format
        // 32 values are packed 32-bit words in xcb, so the seven atoms go out as their 28 bytes.
        const std::array<xcb_atom_t, 7> offered {atoms.targets, atoms.multiple, atoms.utf8String,
            atoms.textPlainUtf8, atoms.textPlain, atoms.text, XCB_ATOM_STRING};
        return Conversion {XCB_ATOM_ATOM, 32,
            QByteArray(reinterpret_cast<const char *>(offered.data()),
                qsizetype(offered.size() * sizeof(xcb_atom_t)))};
    }
    // TEXT leaves the encoding to the owner, so the answer's type says which one it got:
    // UTF8_STRING.
    if (target == atoms.utf8String || target == atoms.text)
        return Conversion {atoms.utf8String, 8, text.toUtf8()};
    if (target == atoms.textPlainUtf8 || target == atoms.textPlain)
        return Conversion {target, 8, text.toUtf8()};
    if (target == XCB_ATOM_STRING) {
        QString latin1 = text;
        // Works on UTF-16 units: a euro sign (U+20AC) becomes one question mark, while a character
        // stored as a surrogate pair becomes two.
        for (QChar &c : latin1)
            if (c.unicode() > 0xff)
                c = u'?';
        return Conversion {XCB_ATOM_STRING, 8, latin1.toLatin1()};
    }
    return std::nullopt;
}

// Ends a request: property names where the answer lies, or is None for a refusal. The other fields
// repeat the request's own, by which the requestor matches the event to what it asked.
void notify(
    xcb_connection_t *connection, const xcb_selection_request_event_t &request, xcb_atom_t property)
{
    xcb_selection_notify_event_t notify {};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    // xcb sends 32 bytes of event, whatever the event's own size.
    char event[32] = {};
    static_assert(sizeof(notify) <= sizeof(event));
    std::memcpy(event, &notify, sizeof(notify));
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, event);
    // xcb only queues the event; without the flush it could stay in the buffer while the requestor
    // waits.
    xcb_flush(connection);
}

// The request's list of target and property pairs, read once: empty when it is malformed.
std::vector<xcb_atom_t> requestedPairs(
    xcb_connection_t *connection, const xcb_selection_request_event_t &request, const Atoms &atoms)
{
    if (request.property == XCB_ATOM_NONE)
        return {};
    // The property is read in 32-bit units, here at most 131,072 atoms. A longer list comes back
    // with bytes left over, which selectionrequest::requestedPairs refuses.
    constexpr uint32_t kAtomsRead = 2 * selectionrequest::kMostPairs;
    const ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection,
        xcb_get_property(connection, 0, request.requestor, request.property,
            XCB_GET_PROPERTY_TYPE_ANY, 0, kAtomsRead),
        nullptr));
    if (!reply)
        return {};
    // The list is written back when a pair fails: it must fit in one request.
    const uint64_t mostAtoms = (uint64_t(xcb_get_maximum_request_length(connection)) * 4
                                   - sizeof(xcb_change_property_request_t))
        / sizeof(xcb_atom_t);
    const auto *values = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    // The length is in bytes. Dividing by four gives a true count only for format 32, which
    // selectionrequest::requestedPairs checks before it uses the values.
    const auto count = std::size_t(xcb_get_property_value_length(reply.get())) / sizeof(xcb_atom_t);
    return selectionrequest::requestedPairs(
        {reply->type, reply->format, reply->bytes_after, {values, count}}, atoms.atomPair,
        mostAtoms);
}

// Answers a MULTIPLE request for a selection whose text the program holds (none: it holds no
// such selection), as the X11 conventions describe.
void answerMultiple(xcb_connection_t *connection, const xcb_selection_request_event_t &request,
    const Atoms &atoms, const std::optional<QString> &held)
{
    // Without held text the property is not even read, and the request is refused just like a
    // malformed list.
    std::vector<xcb_atom_t> pairs
        = held ? requestedPairs(connection, request, atoms) : std::vector<xcb_atom_t> {};
    if (pairs.empty()) {
        notify(connection, request, XCB_ATOM_NONE);
        return;
    }

    // Each conversion is one request to the server, each target converted once; an error (a
    // property named by no atom) comes back for its own pair, all of them collected after one
    // round trip.
    const QString &text = *held;
    // The request length is in units of four bytes: a maximum of 65,535 units is 262,140 bytes,
    // less the 24-byte header leaves 262,116 for the data.
    const uint64_t mostInOneRequest = uint64_t(xcb_get_maximum_request_length(connection)) * 4
        - sizeof(xcb_change_property_request_t);
    std::vector<std::pair<xcb_atom_t, Conversion>> converted;
    // Converts a target at its first use and finds it again later. The pointer reaches into the
    // vector, so it holds only until the next new target is added, which may move the elements;
    // both callers use it at once.
    const auto conversionTo = [&](xcb_atom_t target) -> const Conversion * {
        for (const auto &[known, conversion] : converted)
            if (known == target)
                return &conversion;
        std::optional<Conversion> conversion = convert(atoms, target, text);
        return conversion ? &converted.emplace_back(target, std::move(*conversion)).second
                          : nullptr;
    };
    selectionrequest::Answer answer = selectionrequest::plannedAnswer(
        std::move(pairs),
        [&](xcb_atom_t target) -> std::optional<uint64_t> {
            const Conversion *conversion = conversionTo(target);
            return conversion ? std::optional<uint64_t>(conversion->bytes.size()) : std::nullopt;
        },
        mostInOneRequest);
    std::vector<std::pair<std::size_t, xcb_void_cookie_t>> written;
    for (const std::size_t i : answer.converted) {
        // Not null: the plan lists only pairs whose target converted, so this finds the stored
        // conversion and adds nothing to the vector.
        const Conversion &conversion = *conversionTo(answer.pairs[i]);
        // The length counts units of the format, not bytes: 28 bytes of TARGETS at format 32 are 7
        // units, 28 bytes of text at format 8 are 28. The property to write to follows its target
        // in the list.
        written.emplace_back(i,
            xcb_change_property_checked(connection, XCB_PROP_MODE_REPLACE, request.requestor,
                answer.pairs[i + 1], conversion.type, conversion.format,
                uint32_t(conversion.bytes.size() / (conversion.format / 8)),
                conversion.bytes.constData()));
    }
    // The focus itself is of no interest. The server handles requests in order, so once this reply
    // is here the fate of each write above is known, and the checks below need no round trip of
    // their own.
    const ReplyPointer<xcb_get_input_focus_reply_t> synced(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    std::vector<xcb_atom_t> &answered = answer.pairs;
    // Pairs the plan refused count as failures too: of three pairs (6 atoms) with two written, 4
    // differs from 6.
    bool failed = written.size() * 2 != answered.size();
    for (const auto &[i, cookie] : written) {
        if (xcb_generic_error_t *error = xcb_request_check(connection, cookie)) {
            std::free(error);
            answered[i] = XCB_ATOM_NONE;
            failed = true;
        }
    }
    // The list goes back only when a target in it became None; otherwise the requestor's property
    // already says that each pair succeeded.
    if (failed)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
            atoms.atomPair, 32, uint32_t(answered.size()), answered.data());
    // Failed pairs do not fail the request: the requestor finds them in the list, so the property
    // is named even if none converted.
    notify(connection, request, request.property);
}

} // namespace

// Returning true keeps the event from Qt; false leaves it to Qt's own clipboard code.
bool SelectionGuard::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks an event another client sent with SendEvent; it is masked off so that such
    // requests are caught as well.
    if ((event->response_type & 0x7f) != XCB_SELECTION_REQUEST)
        return false;
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return false;
    static const Atoms atoms(connection);
    const auto &request = *reinterpret_cast<const xcb_selection_request_event_t *>(event);
    // If MULTIPLE could not be interned, its atom is None and would match a request whose target
    // is None, so nothing is taken from Qt then.
    if (request.target != atoms.multiple || atoms.multiple == XCB_ATOM_NONE)
        return false;
    static const std::optional<QString> none;
    // A request for any other selection, such as SECONDARY, gets the empty choice and so a
    // refusal.
    answerMultiple(connection, request, atoms,
        request.selection == XCB_ATOM_PRIMARY      ? m_primary
            : request.selection == atoms.clipboard ? m_clipboard
                                                   : none);
    return true;
}

void SelectionGuard::remember(QClipboard::Mode mode)
{
    if (mode != QClipboard::Selection && mode != QClipboard::Clipboard)
        return;
    std::optional<QString> &held = mode == QClipboard::Selection ? m_primary : m_clipboard;
    const QClipboard *clipboard = QGuiApplication::clipboard();
    // Ownership is settled before mimeData is called, since reading another client's selection
    // would mean asking that client and waiting for it.
    const bool owned
        = mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
    const QMimeData *data = owned ? clipboard->mimeData(mode) : nullptr;
    // Owned data without text, an image for instance, also clears the copy, so that older text is
    // not handed out for it.
    held = data && data->hasText() ? std::optional<QString>(data->text()) : std::nullopt;
}

#endif

void installSelectionGuard()
{
#if QT_CONFIG(xcb) && ZW_QT_GUARD_MULTIPLE_REQUESTS
    if (!x11Connection())
        return;
    // Static, so the filter outlives its use by the application. Only changes from here on are
    // remembered, so this has to run before the program first takes a selection.
    static SelectionGuard guard;
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, qGuiApp,
        [](QClipboard::Mode mode) { guard.remember(mode); });
    qGuiApp->installNativeEventFilter(&guard);
#endif
}
