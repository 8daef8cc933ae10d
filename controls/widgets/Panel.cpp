#include "Panel.h"

#include "Contrast.h"
#include "DevicePixels.h"

#include <QPainter>

namespace {

// Draws the edge inside r and returns what is left inside it.
QRect drawEdge(
    const DevicePixels &pixels, const QRect &r, Panel::Edge edge, const BevelColours &bevel)
{
    if (edge == Panel::Edge::None)
        return r;
    if (edge == Panel::Edge::Raised)
        pixels.frame(r, bevel.light, bevel.dark);
    else
        pixels.frame(r, bevel.dark, bevel.light);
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
    const QColor text = textOn(palette().color(QPalette::WindowText), color(), kStrongTextContrast);
    // The bevel stands out from the face the panel stands on, whatever the panel's own colour.
    const QColor face
        = (parentWidget() ? parentWidget()->palette() : palette()).color(QPalette::Window);
    const BevelColours bevel
        = bevelColours(face, palette().color(QPalette::Light), palette().color(QPalette::Dark));
    {
        const DevicePixels pixels(painter, rect());
        QRect r = pixels.rect();
        if (m_singleBorder) {
            pixels.frame(r, text, text);
            r.adjust(pixels.line(), pixels.line(), -pixels.line(), -pixels.line());
        }
        r = drawEdge(pixels, r, m_outer, bevel);
        drawEdge(pixels, r, m_inner, bevel);
    }
    if (!m_caption.isEmpty()) {
        painter.setPen(text);
        painter.drawText(rect(), Qt::AlignCenter, m_caption);
    }
}
