#pragma once

#include <QAccessible>
#include <QString>

// The piece of a text that assistive technology asks for by a place and a kind of boundary: the
// character, word, sentence or line at a place, or the one before or after it. Every answer is
// found in one pass over the text, also for a place outside it (nothing, at -1 and -1) or at its
// end; Qt's own answer at the end of a text that ends with a word never comes.
namespace textsegments {

enum class Which { Before, At, After };

struct Segment
{
    int start = -1;
    int end = -1;
};

// The segment of text of that kind at, before or after offset; -1 stands for the text's end, as
// assistive technology uses it. A line ends after its line break.
Segment segment(
    const QString &text, int offset, QAccessible::TextBoundaryType boundary, Which which);

} // namespace textsegments
