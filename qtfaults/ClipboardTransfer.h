#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// One paste's text as another X client hands it over in a property of the reader's window: all
// at once, or in chunks after an INCR announcement (the reader deletes the property to ask for the
// next one, and an empty chunk ends it). It keeps at most a given number of bytes, the first
// ones: what is beyond them is never asked for.
class ClipboardTransfer
{
public:
    // The type of the property the owner wrote.
    enum class Kind {
        Utf8,   // UTF8_STRING, or any other text asked for as UTF-8
        Latin1, // STRING
        Incr,   // INCR: chunks follow
        Other,  // anything else: no text
    };
    enum class State {
        Awaiting, // the first property, or in INCR the next chunk
        Done,     // text() holds the paste
        Refused,  // nothing to paste
    };

    explicit ClipboardTransfer(qsizetype mostBytes);

    // The first property the owner wrote: its kind, format (8, 16 or 32) and the bytes read of it;
    // more if the property holds bytes beyond them.
    State answered(Kind kind, int format, QByteArrayView data, bool more);
    // The next INCR chunk: its format and bytes; more as above.
    State chunk(int format, QByteArrayView data, bool more);

    State state() const { return m_state; }
    // How many bytes to read of the next property: no more than the room left.
    qsizetype room() const { return m_mostBytes - m_bytes.size(); }
    // The text kept so far (none once refused), decoded; a UTF-8 sequence cut by the bound is
    // left out.
    QString text() const;

private:
    State take(QByteArrayView data, bool more);

    qsizetype m_mostBytes;
    Kind m_kind = Kind::Other;
    bool m_incremental = false;
    State m_state = State::Awaiting;
    QByteArray m_bytes;
};
