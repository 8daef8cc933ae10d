/*
 * Paints a two-line groove along the widget's bottom edge in whole device pixels.
 */
#include "BevelLine.h"

#include "Contrast.h"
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
    const BevelColours bevel = bevelColours(palette().color(QPalette::Window),
        palette().color(QPalette::Light), palette().color(QPalette::Dark));
    painter.fillRect(QRect(r.left(), r.bottom() - 2 * line + 1, r.width(), line), bevel.dark);
    painter.fillRect(QRect(r.left(), r.bottom() - line + 1, r.width(), line), bevel.light);
}
