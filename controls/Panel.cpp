#include "Panel.h"

#include "Contrast.h"

#include <QPainter>

#include <algorithm>

namespace {

// Bevels and borders are drawn on the screen's pixels, not in logical ones: at a fractional
// scale (1.25, 1.5) a logical line falls across pixel boundaries and a widget's edge between
// two pixels, so lines drawn in logical pixels came out uneven, partly covered by the next one
// or missing, with a column of the panel's colour outside its border. Each line is a whole
// number of pixels thick (one logical pixel rounded), and the panel's rectangle the pixels Qt
// fills for its background.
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

    // The panel's rectangle in the screen's pixels, and one line's thickness in them.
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

// Draws the edge inside r and returns what is left inside it.
QRect drawEdge(
    const DevicePixels &pixels, const QRect &r, Panel::Edge edge, const QPalette &palette)
{
    if (edge == Panel::Edge::None)
        return r;
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    if (edge == Panel::Edge::Raised)
        pixels.frame(r, light, dark);
    else
        pixels.frame(r, dark, light);
    const int line = pixels.line();
    return r.adjusted(line, line, -line, -line);
}

} // namespace

Panel::Panel(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    setColor(palette().color(QPalette::Button));
}

void Panel::setOuterEdge(Edge edge)
{
    m_outer = edge;
    update();
}

void Panel::setInnerEdge(Edge edge)
{
    m_inner = edge;
    update();
}

void Panel::setSingleBorder(bool on)
{
    m_singleBorder = on;
    update();
}

void Panel::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

QColor Panel::color() const
{
    return palette().color(QPalette::Window);
}

void Panel::setColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void Panel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A panel given a colour of its own (the question field's) keeps its text readable on it.
    const QColor text = readableOn(palette().color(QPalette::WindowText), color(), kTextContrast);
    {
        const DevicePixels pixels(painter, rect());
        QRect r = pixels.rect();
        if (m_singleBorder) {
            pixels.frame(r, text, text);
            r.adjust(pixels.line(), pixels.line(), -pixels.line(), -pixels.line());
        }
        r = drawEdge(pixels, r, m_outer, palette());
        drawEdge(pixels, r, m_inner, palette());
    }
    if (!m_caption.isEmpty()) {
        painter.setPen(text);
        painter.drawText(rect(), Qt::AlignCenter, m_caption);
    }
}
