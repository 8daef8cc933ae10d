#include "BevelLine.h"

#include "DevicePixels.h"

#include <QPainter>

BevelLine::BevelLine(QWidget *parent)
    : QWidget(parent)
{ }

void BevelLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const DevicePixels pixels(painter, rect());
    const QRect r = pixels.rect();
    const int line = pixels.line();
    painter.fillRect(QRect(r.left(), r.bottom() - 2 * line + 1, r.width(), line),
        palette().color(QPalette::Dark));
    painter.fillRect(
        QRect(r.left(), r.bottom() - line + 1, r.width(), line), palette().color(QPalette::Light));
}
