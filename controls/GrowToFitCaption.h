#pragma once

class QLabel;

// A label that sizes itself to its caption grows to the right, keeping its place, wherever the
// font needs more room than the design gives; it never shrinks below the design's size.
void growToFitCaption(QLabel *label);
