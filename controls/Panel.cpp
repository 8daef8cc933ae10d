#include "Panel.h"

#include "Contrast.h"
#include "DevicePixels.h"

#include <QPainter>

namespace {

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
