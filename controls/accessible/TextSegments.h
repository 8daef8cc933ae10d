#pragma once

#include <QAccessible>
#include <QString>

// The character, word, sentence or line of a text at, before or after a place, as assistive
// technology asks for it, found in one pass, also at the text's end, where Qt's own search never
// ends after a word.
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
