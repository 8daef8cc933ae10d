/*
 * Fetches selection text over an X connection of its own, driven by the event loop. read() settles
 * the program's own text directly and otherwise starts a paste on the shared Reader, which makes a
 * window and requests a conversion. Events then come in through the socket notifier or a direct
 * drain(), and handle() has readProperty() pass what the owner wrote to a ClipboardTransfer, whose
 * state tells when to stop. Whatever the outcome, finish() ends the paste; an engaged m_transfer
 * is what marks one as under way.
 */
#include "ClipboardReader.h"

#include "QtFaults.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

#if ZW_QT_READ_CLIPBOARD_WITHOUT_WAITING && QT_CONFIG(xcb)
#include "ClipboardTransfer.h"

#include <QSocketNotifier>
#include <QTimer>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#endif

using namespace Qt::StringLiterals;

namespace clipboardreader {

#if ZW_QT_READ_CLIPBOARD_WITHOUT_WAITING && QT_CONFIG(xcb)

namespace {

template <typename T> struct FreeReply
{
    void operator()(T *reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply<T>>;

// Waits for the server's answer, one round trip for each name. The 0 lets the server create an
// atom that does not exist yet; XCB_ATOM_NONE means the request failed.
xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection,
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t {XCB_ATOM_NONE};
}

// The program's one reader: its connection, and the paste under way, if any.
class Reader : public QObject
{
public:
    // The reader, connected to the display at its first use; none where it cannot connect.
    static Reader *instance();
    ~Reader() override;

    bool busy() const { return m_transfer.has_value(); }
    void start(QClipboard::Mode mode, qsizetype mostBytes, QObject *receiver,
        std::function<void(const QString &)> done);

private:
    explicit Reader(xcb_connection_t *connection, xcb_window_t root);

    // Handles every event the connection holds, read or queued.
    void drain();
    void handle(const xcb_generic_event_t *event);
    void convert(xcb_atom_t target);
    // Reads the property the owner wrote, the first answer or an INCR chunk, and deletes it.
    void readProperty(bool first);
    // Ends the paste under way, handing its text over if delivered.
    void finish(bool delivered);

    xcb_connection_t *m_connection;
    xcb_window_t m_root;
    xcb_atom_t m_clipboard;
    xcb_atom_t m_utf8String;
    xcb_atom_t m_incr;
    xcb_atom_t m_property;
    QSocketNotifier m_notifier;
    QTimer m_deadline;

    xcb_window_t m_window = XCB_NONE;
    xcb_atom_t m_selection = XCB_NONE;
    // The type asked for last: it tells whether a refusal still leaves STRING to try, and how a
    // property of an unlisted type is decoded.
    xcb_atom_t m_target = XCB_NONE;
    bool m_incremental = false;
    std::optional<ClipboardTransfer> m_transfer;
    QPointer<QObject> m_receiver;
    std::function<void(const QString &)> m_done;
};

// The application object owns the reader, and the QPointer turns null once it is deleted, so a
// call after a lost connection can connect afresh.
Reader *Reader::instance()
{
    static QPointer<Reader> reader;
    if (reader || !qApp)
        return reader;
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // The iterator starts at screen 0: for a display such as :0.1, screenNumber is 1 and one step
    // reaches its root.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0) {
        xcb_disconnect(connection);
        return nullptr;
    }
    reader = new Reader(connection, screens.data->root);
    return reader;
}

Reader::Reader(xcb_connection_t *connection, xcb_window_t root)
    : QObject(qApp)
    , m_connection(connection)
    , m_root(root)
    , m_clipboard(internAtom(connection, "CLIPBOARD"))
    , m_utf8String(internAtom(connection, "UTF8_STRING"))
    , m_incr(internAtom(connection, "INCR"))
    , m_property(internAtom(connection, "ZW_PASTE"))
    , m_notifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read)
{
    connect(&m_notifier, &QSocketNotifier::activated, this, &Reader::drain);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] { finish(false); });
}

Reader::~Reader()
{
    // Disconnecting closes the descriptor the notifier watches, and the notifier, being a member,
    // outlives this body.
    m_notifier.setEnabled(false);
    xcb_disconnect(m_connection);
}

void Reader::start(QClipboard::Mode mode, qsizetype mostBytes, QObject *receiver,
    std::function<void(const QString &)> done)
{
    m_transfer.emplace(mostBytes);
    m_incremental = false;
    m_receiver = receiver;
    m_done = std::move(done);
    m_selection = mode == QClipboard::Clipboard ? m_clipboard : xcb_atom_t {XCB_ATOM_PRIMARY};
    // A window for each paste: an answer to an earlier one, given up, goes to a window gone.
    m_window = xcb_generate_id(m_connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, m_root, 0, 0, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    // Started once for the whole paste: the retry with STRING and the INCR chunks share this one
    // time limit.
    m_deadline.start(kDeadlineMs);
    convert(m_utf8String);
}

void Reader::convert(xcb_atom_t target)
{
    m_target = target;
    xcb_convert_selection(
        m_connection, m_window, m_selection, target, m_property, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
    // Waiting for a reply can move events from the socket into xcb's queue, where the notifier
    // does not see them, so they are handled here.
    drain();
}

void Reader::drain()
{
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
        handle(event);
        std::free(event);
    }
    if (xcb_connection_has_error(m_connection)) {
        finish(false);
        // Connected again at the next paste.
        deleteLater();
    }
}

void Reader::handle(const xcb_generic_event_t *event)
{
    if (!m_transfer)
        return;
    // The top bit marks an event sent by another client, as an owner sends SelectionNotify; it is
    // masked off so that the type matches.
    switch (event->response_type & 0x7f) {
    case XCB_SELECTION_NOTIFY: {
        const auto *notify = reinterpret_cast<const xcb_selection_notify_event_t *>(event);
        if (notify->requestor != m_window || notify->selection != m_selection || m_incremental)
            return;
        // No property means the owner refused the type: after UTF-8 comes one try with STRING, and
        // a second refusal ends the paste.
        if (notify->property != XCB_NONE)
            readProperty(true);
        else if (m_target == m_utf8String)
            convert(XCB_ATOM_STRING);
        else
            finish(false);
        return;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        // The write of the INCR announcement itself is notified before its SelectionNotify, while
        // m_incremental is still false, so it is not taken for a chunk. Deleting a chunk raises a
        // notification too, but not with NEW_VALUE.
        if (m_incremental && change->window == m_window && change->atom == m_property
            && change->state == XCB_PROPERTY_NEW_VALUE)
            readProperty(false);
        return;
    }
    default:
        return;
    }
}

void Reader::readProperty(bool first)
{
    // Property lengths count in 4-byte words, so the room is rounded up: 10 bytes left ask for 3
    // words, 12 bytes, and the transfer drops the excess. The 1 passed as the delete flag removes
    // the property only when it was read to its end; in INCR that removal asks the owner for the
    // next chunk.
    const auto words = static_cast<uint32_t>((m_transfer->room() + 3) / 4);
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(m_connection,
        xcb_get_property(m_connection, 1, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0,
            std::max<uint32_t>(words, 1)),
        nullptr));
    xcb_flush(m_connection);
    if (!reply) {
        finish(false);
        return;
    }
    const QByteArrayView data(static_cast<const char *>(xcb_get_property_value(reply.get())),
        xcb_get_property_value_length(reply.get()));
    const bool more = reply->bytes_after > 0;
    ClipboardTransfer::State state;
    if (first) {
        using Kind = ClipboardTransfer::Kind;
        // The order matters: STRING is Latin-1 even in answer to a UTF-8 request, and only types
        // not named here go by what was asked for. XCB_NONE means the property does not exist.
        const Kind kind = reply->type == XCB_NONE ? Kind::Other
            : reply->type == m_incr               ? Kind::Incr
            : reply->type == XCB_ATOM_STRING      ? Kind::Latin1
            : m_target == m_utf8String            ? Kind::Utf8
                                                  : Kind::Latin1;
        m_incremental = kind == Kind::Incr;
        state = m_transfer->answered(kind, reply->format, data, more);
    } else {
        state = m_transfer->chunk(reply->format, data, more);
    }
    if (state != ClipboardTransfer::State::Awaiting)
        finish(state == ClipboardTransfer::State::Done);
}

void Reader::finish(bool delivered)
{
    if (!m_transfer)
        return;
    m_deadline.stop();
    xcb_destroy_window(m_connection, m_window);
    xcb_flush(m_connection);
    m_window = XCB_NONE;
    // The text is taken out and the paste's state cleared before done runs, so a done that calls
    // read() again finds the reader free for the next paste.
    const QString text = delivered ? m_transfer->text() : QString();
    m_transfer.reset();
    const QPointer<QObject> receiver = std::exchange(m_receiver, nullptr);
    const std::function<void(const QString &)> done = std::exchange(m_done, nullptr);
    if (delivered && receiver && done)
        done(text);
}

} // namespace

#endif

bool inUse()
{
#if ZW_QT_READ_CLIPBOARD_WITHOUT_WAITING && QT_CONFIG(xcb)
    return QGuiApplication::platformName() == "xcb"_L1;
#else
    return false;
#endif
}

bool read(QClipboard::Mode mode, qsizetype mostBytes, QObject *receiver,
    std::function<void(const QString &)> done)
{
    if (!inUse() || mode == QClipboard::FindBuffer)
        return false;
    // The program's own text is Qt's to hand over, at once.
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (mode == QClipboard::Clipboard ? clipboard->ownsClipboard() : clipboard->ownsSelection()) {
        // Here done runs before read() returns, without a look at receiver, and gets an empty text
        // when there is no data.
        const QMimeData *data = clipboard->mimeData(mode);
        done(data ? data->text() : QString());
        return true;
    }
#if ZW_QT_READ_CLIPBOARD_WITHOUT_WAITING && QT_CONFIG(xcb)
    Reader *reader = Reader::instance();
    if (!reader)
        return false;
    if (!reader->busy())
        reader->start(mode, mostBytes, receiver, std::move(done));
    return true;
#else
    Q_UNUSED(mostBytes);
    Q_UNUSED(receiver);
    return false;
#endif
}

} // namespace clipboardreader
