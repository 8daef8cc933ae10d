#pragma once

#include <QPainter>

#include <algorithm>

// While it lives, the painter paints in the screen's pixels, lines a whole number of them thick,
// in the pixels Qt fills for the widget's background. At a fractional scale a line in logical
// pixels falls across pixel boundaries and comes out uneven, covered or missing.
class DevicePixels
{
public:
    DevicePixels(QPainter &painter, const QRect &logical)
        : m_painter(painter)
    {
        const QTransform toDevice = painter.deviceTransform();
        const QRectF exact = toDevice.mapRect(QRectF(logical));
        m_rect = QRect(QPoint(qRound(exact.left()), qRound(exact.top())),
            QPoint(qRound(exact.right()) - 1, qRound(exact.bottom()) - 1));
        m_line = std::max(1, qRound(toDevice.m11()));
        painter.save();
        painter.setWorldTransform(toDevice.inverted());
    }
    ~DevicePixels() { m_painter.restore(); }
    DevicePixels(const DevicePixels &) = delete;
    DevicePixels &operator=(const DevicePixels &) = delete;

    // The widget's rectangle in the screen's pixels, and one line's thickness in them.
    QRect rect() const { return m_rect; }
    int line() const { return m_line; }

    // A frame of one line around the inside of r, its top and left edge in one colour and its
    // bottom and right edge, drawn after them, in another.
    void frame(const QRect &r, const QColor &topLeft, const QColor &bottomRight) const
    {
        m_painter.fillRect(QRect(r.left(), r.top(), r.width(), m_line), topLeft);
        m_painter.fillRect(QRect(r.left(), r.top(), m_line, r.height()), topLeft);
        m_painter.fillRect(
            QRect(r.left(), r.bottom() - m_line + 1, r.width(), m_line), bottomRight);
        m_painter.fillRect(QRect(r.right() - m_line + 1, r.top(), m_line, r.height()), bottomRight);
    }

private:
    QPainter &m_painter;
    QRect m_rect;
    int m_line = 1;
};
