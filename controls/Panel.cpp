#include "Panel.h"

#include "Contrast.h"

#include <QPainter>

namespace {

void drawEdge(QPainter &painter, const QRect &rect, Panel::Edge edge, const QPalette &palette)
{
    if (edge == Panel::Edge::None)
        return;
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    const QColor topLeft = edge == Panel::Edge::Raised ? light : dark;
    const QColor bottomRight = edge == Panel::Edge::Raised ? dark : light;
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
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
    QRect r = rect().adjusted(0, 0, -1, -1);
    if (m_singleBorder) {
        painter.setPen(text);
        painter.drawRect(r);
        r.adjust(1, 1, -1, -1);
    }
    drawEdge(painter, r, m_outer, palette());
    if (m_outer != Edge::None)
        r.adjust(1, 1, -1, -1);
    drawEdge(painter, r, m_inner, palette());
    if (!m_caption.isEmpty()) {
        painter.setPen(text);
        painter.drawText(rect(), Qt::AlignCenter, m_caption);
    }
}
