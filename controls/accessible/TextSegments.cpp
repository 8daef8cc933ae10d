#include "TextSegments.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace textsegments {

namespace {

// The places where a segment of that kind starts or ends, in order, from 0 to the text's end.
std::vector<int> boundaries(const QString &text, QAccessible::TextBoundaryType boundary)
{
    const int length = int(text.size());
    std::vector<int> places {0};
    const auto add = [&places](int place) {
        if (place > places.back())
            places.push_back(place);
    };
    switch (boundary) {
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
        for (int i = 0; i < length; ++i) {
            if (text[i] == u'\n')
                add(i + 1);
        }
        break;
    case QAccessible::CharBoundary:
    case QAccessible::WordBoundary:
    case QAccessible::SentenceBoundary: {
        const auto type = boundary == QAccessible::CharBoundary ? QTextBoundaryFinder::Grapheme
            : boundary == QAccessible::WordBoundary             ? QTextBoundaryFinder::Word
                                                                : QTextBoundaryFinder::Sentence;
        QTextBoundaryFinder finder(type, text);
        // A word's segment runs from its start to the next word's: the blanks after a word
        // belong to it.
        const auto reasons = boundary == QAccessible::WordBoundary
            ? QTextBoundaryFinder::BoundaryReasons(QTextBoundaryFinder::StartOfItem)
            : QTextBoundaryFinder::BoundaryReasons();
        for (qsizetype place = finder.toNextBoundary(); place > 0 && place <= length;
             place = finder.toNextBoundary()) {
            if (!reasons || (finder.boundaryReasons() & reasons))
                add(int(place));
        }
        break;
    }
    case QAccessible::NoBoundary:
        break;
    }
    add(length);
    return places;
}

} // namespace

Segment segment(
    const QString &text, int offset, QAccessible::TextBoundaryType boundary, Which which)
{
    const int length = int(text.size());
    if (offset == -1)
        offset = length;
    if (offset < 0 || offset > length)
        return {};
    const std::vector<int> places = boundaries(text, boundary);
    const auto last = std::ptrdiff_t(places.size()) - 1;
    // The segment [places[i], places[i + 1]] holding offset; at the text's end the last one, but
    // for a character: there is none there.
    std::ptrdiff_t at = std::upper_bound(places.begin(), places.end(), offset) - places.begin() - 1;
    if (at == last && at > 0 && boundary != QAccessible::CharBoundary)
        --at;
    const auto from = [&places, last](std::ptrdiff_t i) {
        return i < last ? Segment {places[i], places[i + 1]} : Segment {places[i], places[i]};
    };
    switch (which) {
    case Which::At:
        return from(at);
    case Which::Before:
        return at == 0 ? Segment {0, 0} : from(at - 1);
    case Which::After:
        return at + 1 < last ? from(at + 1) : Segment {length, length};
    }
    return {};
}

} // namespace textsegments
