/*
 * Collects a paste's bytes up to a bound and decodes them on request. The first property goes to
 * answered(), which either settles the paste or, for INCR, opens the way for chunk(); both store
 * through take(). Once the state has left Awaiting, neither changes anything.
 */
#include "ClipboardTransfer.h"

#include <algorithm>

ClipboardTransfer::ClipboardTransfer(qsizetype mostBytes)
    : m_mostBytes(std::max<qsizetype>(mostBytes, 0))
{ }

ClipboardTransfer::State ClipboardTransfer::answered(
    Kind kind, int format, QByteArrayView data, bool more)
{
    if (m_state != State::Awaiting || m_incremental)
        return m_state;
    if (kind == Kind::Incr) {
        // Its data is the owner's estimate of the size, which says nothing binding.
        m_incremental = true;
        m_kind = Kind::Utf8;
        return m_state;
    }
    if (kind == Kind::Other || format != 8)
        return m_state = State::Refused;
    m_kind = kind;
    take(data, more);
    return m_state = State::Done;
}

ClipboardTransfer::State ClipboardTransfer::chunk(int format, QByteArrayView data, bool more)
{
    if (m_state != State::Awaiting || !m_incremental)
        return m_state;
    if (data.isEmpty())
        return m_state = State::Done;
    if (format != 8) {
        m_bytes.clear();
        return m_state = State::Refused;
    }
    return m_state = take(data, more);
}

// With a bound of 10 and 8 bytes held, a chunk of 5 adds 2 and ends the paste; a chunk of exactly
// 2 ends it too.
ClipboardTransfer::State ClipboardTransfer::take(QByteArrayView data, bool more)
{
    const qsizetype taken = std::min(data.size(), room());
    m_bytes.append(data.first(taken));
    // Full: the rest is never read.
    return more || taken < data.size() || room() == 0 ? State::Done : State::Awaiting;
}

QString ClipboardTransfer::text() const
{
    if (m_kind == Kind::Latin1)
        return QString::fromLatin1(m_bytes);
    // A sequence the bound cut at the end: its lead byte and the continuation bytes after it.
    qsizetype end = m_bytes.size();
    qsizetype back = 0;
    // The euro sign is e2 82 ac. Cut after 82, back is 1 and the lead e2 calls for 3 bytes where 2
    // are present, so both are dropped; whole, back is 2 and nothing is dropped.
    while (
        back < 3 && end - back > 0 && (static_cast<uchar>(m_bytes[end - back - 1]) & 0xc0) == 0x80)
        ++back;
    if (end - back > 0) {
        const auto lead = static_cast<uchar>(m_bytes[end - back - 1]);
        const qsizetype length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
        if (length > back + 1)
            end -= back + 1;
    }
    return QString::fromUtf8(QByteArrayView(m_bytes).first(end));
}
