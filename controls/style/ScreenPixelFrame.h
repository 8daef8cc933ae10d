#pragma once

class QImage;
class QPainter;
class QRect;

// A frame lines deep around rect, drawn at 1x in atOne (rect's size, its top left at 0, 0), put on
// the screen's pixels at the painter's scale: each side's lines in the colours of the middle of
// that side at 1x, and each corner pixel by pixel as at 1x, every pixel painted once. Drawn in
// logical pixels at another scale, a frame's line falls across pixel boundaries and blends with the
// face, or the widget's clip and the viewport over its inside, each rounded to the screen's pixels
// on its own, leave none of it on some sides.
void drawFrameOnScreenPixels(QPainter &painter, const QRect &rect, int lines, const QImage &atOne);
