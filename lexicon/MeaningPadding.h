#pragma once

#include <QString>

class QFont;

// Empty lines to put above a text of the given number of display lines so that short texts stand
// near the middle of the meaning box: 0 lines get 3, 1 or 2 get 2, 3 to 5 get 1, more get none.
int meaningPaddingLines(int displayLines);

// Lines that the text occupies when word-wrapped at the given width, each line break starting a
// new line; a final empty line is not counted.
int displayLineCount(const QString &text, const QFont &font, qreal width);
