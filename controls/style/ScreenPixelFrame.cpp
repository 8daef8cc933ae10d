#include "ScreenPixelFrame.h"

#include "DevicePixels.h"

#include <QImage>
#include <QList>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace {

// The device pixels from..to (exclusive) that each logical line of a frame lines deep covers along
// one side of a widget length logical pixels long, from its near edge to its far edge: the near
// lines, the inside between them, the far lines from the innermost out. Each line takes every
// pixel its logical pixel touches that a line further out does not take, so each shows at least
// one pixel wide, and no pixel is in two bands; the outermost lines one pixel further out, which
// the widget's clip cuts back to its own edge.
struct FrameBand
{
    int from;
    int to;
    int logical; // the logical pixel the band shows, at 1x
};

QList<FrameBand> frameBands(qreal origin, qreal scale, int length, int lines)
{
    const auto at = [origin, scale](int logical) { return origin + logical * scale; };
    QList<FrameBand> bands;
    int from = int(std::floor(at(0))) - 1;
    for (int line = 0; line < lines; ++line) {
        const int to = int(std::ceil(at(line + 1)));
        bands.append({from, to, line});
        from = to;
    }
    QList<FrameBand> far;
    int to = int(std::ceil(at(length))) + 1;
    for (int line = 0; line < lines; ++line) {
        const int farFrom = std::max(from, int(std::floor(at(length - line - 1))));
        far.prepend({farFrom, to, length - line - 1});
        to = farFrom;
    }
    bands.append({from, to, length / 2});
    bands.append(far);
    return bands;
}

} // namespace

void drawFrameOnScreenPixels(QPainter &painter, const QRect &rect, int lines, const QImage &atOne)
{
    const QTransform toDevice = painter.deviceTransform();
    const qreal scale = toDevice.m11();
    const QPointF origin = toDevice.map(QPointF(rect.topLeft()));
    const DevicePixels inScreenPixels(painter, rect);
    const QList<FrameBand> columns = frameBands(origin.x(), scale, rect.width(), lines);
    const QList<FrameBand> rows = frameBands(origin.y(), scale, rect.height(), lines);
    const auto isInside = [lines](qsizetype band) { return band == lines; };
    for (qsizetype row = 0; row < rows.size(); ++row) {
        for (qsizetype column = 0; column < columns.size(); ++column) {
            const FrameBand &x = columns[column];
            const FrameBand &y = rows[row];
            if ((isInside(row) && isInside(column)) || x.from >= x.to || y.from >= y.to)
                continue;
            painter.fillRect(QRect(x.from, y.from, x.to - x.from, y.to - y.from),
                atOne.pixelColor(x.logical, y.logical));
        }
    }
}
