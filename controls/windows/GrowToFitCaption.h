#pragma once

class QLabel;

// A label that sizes itself to its caption grows to the right, keeping its place, wherever the
// font needs more room than the design gives; it never shrinks below the design's size.
void growToFitCaption(QLabel *label);

// A label whose font's line is taller than the label (Nimbus Sans and Nimbus Roman have taller
// lines than the design's fonts) draws that line from its bottom edge up: the room the font keeps
// above its letters is cut, not their descenders. Left to itself, Qt draws a line taller than its
// label from the top edge, whatever the alignment. A line that fits is left as it is. Call it
// once the label has its font and its width.
void keepDescendersInside(QLabel *label);
