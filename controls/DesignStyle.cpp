#include "DesignStyle.h"

#include "QtFaults.h"

#include "DevicePixels.h"
#include "FocusMarks.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPointer>
#include <QStyleOptionFrame>
#include <QWidget>

#include <cmath>

namespace {

// A style's standard icon, asked of the style the first time it is drawn or measured.
class DeferredStandardIcon : public QIconEngine
{
public:
    DeferredStandardIcon(
        const QStyle *style, QStyle::StandardPixmap standardIcon, const QWidget *widget)
        : m_style(style)
        , m_standardIcon(standardIcon)
        , m_widget(widget)
    { }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }

    QPixmap scaledPixmap(
        const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }

    QIconEngine *clone() const override { return new DeferredStandardIcon(*this); }

private:
    const QIcon &icon()
    {
        if (!m_fetched) {
            const QStyle *style = m_style ? m_style.get() : QApplication::style();
            m_icon = style->standardIcon(m_standardIcon, nullptr, m_widget);
            m_fetched = true;
        }
        return m_icon;
    }

    QPointer<const QStyle> m_style;
    QStyle::StandardPixmap m_standardIcon;
    QPointer<const QWidget> m_widget;
    bool m_fetched = false;
    QIcon m_icon;
};

// A scroll area's frame, as style draws it at 1x, drawn on the screen's pixels. Drawn in logical
// pixels at another scale, a frame's line falls across pixel boundaries, and the widget's clip
// and the viewport over its inside, each rounded to the screen's pixels on its own, leave none of
// it on some sides at a fractional scale, and half of it, with a line of the face inside, at 2x.
// Here each line of the frame covers every pixel its logical pixel touches, and the outermost line
// one pixel further out, which the widget's clip cuts back to its own edge; the lines are drawn
// from the innermost out, so each shows at least one pixel wide.
void drawFrameOnScreenPixels(const QStyle &style, const QStyleOptionFrame &option,
    QPainter &painter, const QWidget *widget, int lines)
{
    const QSize size = option.rect.size();
    QImage atOne(size, QImage::Format_ARGB32_Premultiplied);
    atOne.fill(Qt::transparent);
    {
        QStyleOptionFrame atOrigin(option);
        atOrigin.rect.moveTopLeft(QPoint(0, 0));
        QPainter onePainter(&atOne);
        style.drawControl(QStyle::CE_ShapedFrame, &atOrigin, &onePainter, widget);
    }
    const QTransform toDevice = painter.deviceTransform();
    const qreal scale = toDevice.m11();
    const QPointF origin = toDevice.map(QPointF(option.rect.topLeft()));
    const DevicePixels inScreenPixels(painter, option.rect);
    // The first device pixel that the logical pixels from..to (exclusive) touch, from origin on,
    // and the one after the last.
    const auto span = [scale](qreal origin, int from, int to) {
        return std::pair(
            int(std::floor(origin + from * scale)), int(std::ceil(origin + to * scale)));
    };
    const auto [left, afterRight] = span(origin.x(), 0, size.width());
    const auto [top, afterBottom] = span(origin.y(), 0, size.height());
    const int right = afterRight - 1;
    const int bottom = afterBottom - 1;
    for (int line = lines - 1; line >= 0; --line) {
        const int out = line == 0 ? 1 : 0;
        const auto [topFrom, topTo] = span(origin.y(), line, line + 1);
        const auto [leftFrom, leftTo] = span(origin.x(), line, line + 1);
        const auto [bottomFrom, bottomTo]
            = span(origin.y(), size.height() - line - 1, size.height() - line);
        const auto [rightFrom, rightTo]
            = span(origin.x(), size.width() - line - 1, size.width() - line);
        painter.fillRect(QRect(QPoint(left - out, topFrom - out), QPoint(right + out, topTo - 1)),
            atOne.pixelColor(size.width() / 2, line));
        painter.fillRect(QRect(QPoint(leftFrom - out, top - out), QPoint(leftTo - 1, bottom + out)),
            atOne.pixelColor(line, size.height() / 2));
        painter.fillRect(
            QRect(QPoint(left - out, bottomFrom), QPoint(right + out, bottomTo - 1 + out)),
            atOne.pixelColor(size.width() / 2, size.height() - line - 1));
        painter.fillRect(
            QRect(QPoint(rightFrom, top - out), QPoint(rightTo - 1 + out, bottom + out)),
            atOne.pixelColor(size.width() - line - 1, size.height() / 2));
    }
}

} // namespace

void DesignStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
    QPainter *painter, const QWidget *widget) const
{
    const FocusMarkLeftOut unfocused(option, widget);
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void DesignStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
    QPainter *painter, const QWidget *widget) const
{
    const FocusMarkLeftOut unfocused(option, widget);
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void DesignStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
    const QWidget *widget) const
{
    const FocusMarkLeftOut unfocused(option, widget);
    const auto *scrollArea = qobject_cast<const QAbstractScrollArea *>(widget);
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    if (ZW_QT_FRAMES_ON_SCREEN_PIXELS && element == CE_ShapedFrame && scrollArea && frame
        && painter->deviceTransform().m11() != 1) {
        drawFrameOnScreenPixels(*baseStyle(), *frame, *painter, widget, scrollArea->frameWidth());
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

int DesignStyle::pixelMetric(
    PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        return 13;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QIcon DesignStyle::standardIcon(
    StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    if (!ZW_QT_DEFER_EXTENSION_ICONS || option
        || (standardIcon != SP_ToolBarHorizontalExtensionButton
            && standardIcon != SP_ToolBarVerticalExtensionButton))
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    return QIcon(new DeferredStandardIcon(baseStyle(), standardIcon, widget));
}

int DesignStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
    QStyleHintReturn *returnData) const
{
    switch (hint) {
    // The menu bar is stepped along by keyboard: a menu's mnemonic (or Alt) puts it in keyboard
    // mode, where the arrow keys move along the bar and Enter opens the item on it.
    case SH_MenuBar_AltKeyNavigation:
        return 1;
    // Captions are drawn as designed, without the mnemonics' underlines.
    case SH_UnderlineShortcut:
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}
