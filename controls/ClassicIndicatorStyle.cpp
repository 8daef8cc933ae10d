#include "ClassicIndicatorStyle.h"

#include "QtFaults.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QWidget>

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

} // namespace

int ClassicIndicatorStyle::pixelMetric(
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

QIcon ClassicIndicatorStyle::standardIcon(
    StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    if (!ZW_QT_DEFER_EXTENSION_ICONS || option
        || (standardIcon != SP_ToolBarHorizontalExtensionButton
            && standardIcon != SP_ToolBarVerticalExtensionButton))
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    return QIcon(new DeferredStandardIcon(baseStyle(), standardIcon, widget));
}

int ClassicIndicatorStyle::styleHint(StyleHint hint, const QStyleOption *option,
    const QWidget *widget, QStyleHintReturn *returnData) const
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
