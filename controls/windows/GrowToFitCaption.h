#pragma once

class QLabel;

// A label that sizes itself to its caption grows to the right, keeping its place, wherever the
// font needs more room than the design gives; it never shrinks below the design's size.
void growToFitCaption(QLabel *label);

// A label whose font's line is taller than the label draws it from its bottom edge up, so the
// room above the letters is cut, not their descenders (Qt draws it from the top, whatever the
// alignment; Nimbus Sans and Roman have taller lines than the design's fonts). Call it once the
// label has its font and its width.
void keepDescendersInside(QLabel *label);
