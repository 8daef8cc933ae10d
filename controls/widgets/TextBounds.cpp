#include "TextBounds.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace textbounds {

namespace {

using Kind = QTextBoundaryFinder::BoundaryType;

// The characters at which a line of the box ends (QTextCursor::insertText starts a new paragraph
// at each but U+2028, which breaks the line inside its paragraph).
bool endsALine(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator
        || c == QChar(0xfdd0) || c == QChar(0xfdd1);
}

// A cut before index of text that does not split a surrogate pair.
qsizetype cutBefore(QStringView text, qsizetype index)
{
    if (index > 0 && index < text.size() && text[index - 1].isHighSurrogate()
        && text[index].isLowSurrogate())
        return index - 1;
    return index;
}

// The start of the last segment of text (a grapheme or a word).
qsizetype lastSegmentStart(Kind kind, const QString &text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(kind, text);
    finder.toEnd();
    return std::max<qsizetype>(finder.toPreviousBoundary(), 0);
}

// The segment in progress at the end of text, judged from enough of text before it: segments in
// the box keep to the bounds, so twice the bound reaches back past the start of that segment.
QString lastSegment(Kind kind, const QString &text, qsizetype most)
{
    const QString reach = text.right(2 * most + 2);
    return reach.mid(lastSegmentStart(kind, reach));
}

// Where the part of a segment that counts ends: a word's trailing blanks and line end cost no
// layout time and are kept, so the next word starts after them.
qsizetype countedEnd(Kind kind, QStringView segment)
{
    qsizetype end = segment.size();
    if (kind == Kind::Line)
        while (end > 0 && segment[end - 1].isSpace())
            --end;
    return end;
}

// A tail to judge the next window from: a word's trailing blanks count for nothing, and two of
// them are context enough.
QString contextFrom(Kind kind, QStringView kept)
{
    const qsizetype end = countedEnd(kind, kept);
    return kept.left(std::min(kept.size(), end + 2)).toString();
}

// Of text following before, every segment (with the part of it before holds) keeps its first most
// counted characters; the rest of them is dropped, and what follows a cut is judged against what
// was kept. Segments are found in windows a few bounds long, so the work grows with the text, not
// with its square.
QString keepSegmentsShort(Kind kind, const QString &before, const QString &text, qsizetype most)
{
    const qsizetype window = 4 * most + 64;
    QString kept;
    QString tail = lastSegment(kind, before, most);
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype take = std::min(window, text.size() - at);
        const bool toTheEnd = at + take == text.size();
        const QString seen = tail + text.mid(at, take);
        QTextBoundaryFinder finder(kind, seen);
        finder.setPosition(tail.size());
        qsizetype from = finder.isAtBoundary() ? tail.size() : 0;
        qsizetype done = tail.size();
        QString segmentKept;
        // Keeps of the segment [from, to) what the bound allows; true if it cut any of it.
        const auto keepOf = [&](qsizetype to) {
            const qsizetype end = from + countedEnd(kind, QStringView(seen).mid(from, to - from));
            const qsizetype body = std::max(done, cutBefore(seen, std::min(end, from + most)));
            const qsizetype blanks = std::max(end, body);
            kept += QStringView(seen).mid(done, body - done);
            kept += QStringView(seen).mid(blanks, to - blanks);
            segmentKept = seen.mid(from, body - from) + seen.mid(blanks, to - blanks);
            done = to;
            return body < end;
        };
        bool cut = false;
        for (qsizetype to = finder.toNextBoundary(); to > 0 && !cut; to = finder.toNextBoundary()) {
            if (to == seen.size() && !toTheEnd)
                break; // the last segment may go on past the window
            cut = keepOf(to);
            if (!cut)
                from = to;
        }
        // What follows a cut is judged against what was kept; one segment that fills the window
        // is kept as far as it fits, and goes on in the next window. Otherwise the next window
        // starts at the start of a segment.
        if (!cut && done == tail.size() && !toTheEnd) {
            keepOf(seen.size());
            cut = true;
        }
        at += done - tail.size();
        tail = cut ? contextFrom(kind, segmentKept) : QString();
    }
    return kept;
}

// kept, less as much of its end as would make the segment it ends in, continued by after, longer
// than most.
QString fitBeforeAfter(
    Kind kind, const QString &before, QString kept, const QString &after, qsizetype most)
{
    const QString head = after.left(most + 1);
    while (!kept.isEmpty() && !head.isEmpty()) {
        const qsizetype reach = 2 * most + 2;
        const QString segment = lastSegment(kind, before.right(reach) + kept.right(reach), most);
        const QString joined = segment + head;
        QTextBoundaryFinder finder(kind, joined);
        finder.setPosition(segment.size());
        if (finder.isAtBoundary())
            return kept;
        const qsizetype end = finder.toNextBoundary();
        const qsizetype length
            = countedEnd(kind, QStringView(joined).left(end > 0 ? end : joined.size()));
        if (length <= most)
            return kept;
        kept.chop(std::clamp<qsizetype>(length - most, 1, kept.size()));
        kept.truncate(cutBefore(kept, kept.size()));
    }
    return kept;
}

QString keepWithin(Kind kind, const InsertionPlace &place, const QString &text, qsizetype most)
{
    return fitBeforeAfter(
        kind, place.before, keepSegmentsShort(kind, place.before, text, most), place.after, most);
}

} // namespace

QString admitted(const QString &text, const InsertionPlace &place)
{
    const qsizetype room = std::max<qsizetype>(kMostCharacters - place.characters, 0);
    QString kept = text.left(cutBefore(text, std::min(room, text.size())));

    qsizetype newLines = std::max<qsizetype>(kMostLines - place.lines, 0);
    for (qsizetype i = 0; i < kept.size(); ++i) {
        if (!endsALine(kept[i])
            || (kept[i] == u'\r' && i + 1 < kept.size() && kept[i + 1] == u'\n'))
            continue;
        if (newLines == 0) {
            kept.truncate(kept[i] == u'\n' && i > 0 && kept[i - 1] == u'\r' ? i - 1 : i);
            break;
        }
        --newLines;
    }

    // Dropping marks joins no words; cutting a word may join a letter to marks after it, which
    // the last pass cuts again.
    kept = keepWithin(Kind::Grapheme, place, kept, kMostGraphemeCharacters);
    kept = keepWithin(Kind::Line, place, kept, kMostWordCharacters);
    return keepWithin(Kind::Grapheme, place, kept, kMostGraphemeCharacters);
}

} // namespace textbounds
