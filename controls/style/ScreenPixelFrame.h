#pragma once

class QImage;
class QPainter;
class QRect;

// A frame lines deep around rect, drawn at 1x in atOne (rect's size, at 0, 0), put on the screen's
// pixels: its sides in the colours of their middles, its corners pixel by pixel. In logical pixels
// at another scale a frame's line blends with the face or is clipped away on some sides.
void drawFrameOnScreenPixels(QPainter &painter, const QRect &rect, int lines, const QImage &atOne);
