#include "DesignStyle.h"

#include "AltHeld.h"
#include "QtFaults.h"

#include "Contrast.h"
#include "FocusMarks.h"
#include "ScreenPixelFrame.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QStyleOptionFrame>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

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

// A scroll area's frame, as the style draws it at 1x, drawn on the screen's pixels
// (ScreenPixelFrame.h): so the lines of a style whose outer line is clear do not cross at the
// corners, and a translucent one is as translucent where two sides meet.
void drawScrollAreaFrame(const QStyle &style, const QStyleOptionFrame &option, QPainter &painter,
    const QWidget *widget, int lines)
{
    QImage atOne(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    atOne.fill(Qt::transparent);
    {
        QStyleOptionFrame atOrigin(option);
        atOrigin.rect.moveTopLeft(QPoint(0, 0));
        QPainter onePainter(&atOne);
        style.drawControl(QStyle::CE_ShapedFrame, &atOrigin, &onePainter, widget);
    }
    drawFrameOnScreenPixels(painter, option.rect, lines, atOne);
}

// The design's size of a radio button's or check box's indicator, in logical pixels.
constexpr int kIndicatorSize = 13;

// An indicator's outline drawn again, stronger, where the picture of it stands out from the face
// by less than the minimum: a ring through the pixels farthest from its centre that the style
// drew on, in the colour of the pixel that stands out most, made as strong as the minimum asks.
void standOut(QImage &picture, const QColor &face, double minimum)
{
    const auto over = [&face](QRgb pixel) {
        const qreal alpha = qAlpha(pixel) / 255.0;
        const auto mix = [alpha](int colour, int under) {
            return int(std::lround(colour * alpha + under * (1 - alpha)));
        };
        return QColor(mix(qRed(pixel), face.red()), mix(qGreen(pixel), face.green()),
            mix(qBlue(pixel), face.blue()));
    };
    const QPointF centre(picture.width() / 2.0, picture.height() / 2.0);
    double most = 1;
    double radius = 0;
    QColor strongest = face;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor shown = over(picture.pixel(x, y));
            const double contrast = contrastRatio(shown, face);
            if (contrast > most)
                std::tie(most, strongest) = std::pair(contrast, shown);
            if (contrast > 1.05)
                radius = std::max(radius, std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()));
        }
    if (most >= minimum || radius < 1)
        return;
    // Over the outermost pixels, one and a half wide so that it covers them whole, inside the
    // picture at its sides.
    radius = std::min(radius, picture.width() / 2.0 - 0.5) - 0.25;
    QPainter onPicture(&picture);
    onPicture.setRenderHint(QPainter::Antialiasing);
    // A little stronger than the minimum: the ring's smoothed edge blends its outermost pixels.
    onPicture.setPen(QPen(readableOn(strongest, face, minimum * 1.1), 1.5));
    onPicture.setBrush(Qt::NoBrush);
    onPicture.drawEllipse(centre, radius, radius);
}

// A radio button's or check box's indicator in the design's size, drawn by the desktop's style.
// Styles that draw a larger indicator inset its ring and mark by fixed amounts, so in 13 pixels
// the mark of a checked one vanished (Breeze's dot): such a style draws it at its own size, and
// the picture is scaled down to the design's.
void drawIndicator(const QStyle &style, QStyle::PrimitiveElement element,
    const QStyleOptionButton &option, QPainter &painter, const QWidget *widget)
{
    const bool radio = element == QStyle::PE_IndicatorRadioButton;
    const int own = style.pixelMetric(
        radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, &option, widget);
    // A style whose own size is (nearly) the design's draws the indicator to the size it is given.
    const int drawnAt = own > kIndicatorSize + 1 ? own : kIndicatorSize;
    const qreal scale = painter.deviceTransform().m11();
    const int side = std::max(1, int(std::lround(kIndicatorSize * scale)));
    QImage picture(side, side, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.setDevicePixelRatio(qreal(side) / drawnAt);
    {
        QStyleOptionButton atSize(option);
        atSize.rect = QRect(0, 0, drawnAt, drawnAt);
        // Without the widget, also as the option's style object, which Breeze 6.7 animates by
        // where it is given no widget (6.3 did not): a style that animates the change of state
        // (Breeze grows its dot) left the dot of an answer out when the answers were locked as it
        // was checked, and kept a category's dot after the other one was checked.
        atSize.styleObject = nullptr;
        QPainter onPicture(&picture);
        style.drawPrimitive(element, &atSize, &onPicture, nullptr);
    }
    picture.setDevicePixelRatio(1);
    standOut(picture, option.palette.color(QPalette::Window), kIndicatorContrast);
    const QRect given = option.rect;
    // Whole screen pixels, one for each of the picture's, so that none is blended away.
    const QRectF target(given.left(), given.top() + (given.height() - kIndicatorSize) / 2.0,
        side / scale, side / scale);
    painter.drawImage(target, picture);
}

} // namespace

void DesignStyle::polish(QPalette &palette)
{
    QProxyStyle::polish(palette);
    // The window and its panels share the button face, which bevels can show on.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor face = bevelFace(palette.color(group, QPalette::Button));
        palette.setColor(group, QPalette::Button, face);
        palette.setColor(group, QPalette::Window, face);
    }
}

void DesignStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    // The menu bar's captions stand on the window's face, so the bar keeps the window's colours.
    // Breeze gives a main window's bar the header colours of the KDE settings, which need not be
    // the scheme's: light ones drew its captions dark on a dark window.
    auto *window = qobject_cast<QMainWindow *>(widget);
    QWidget *bar = window ? window->menuWidget() : widget;
    if (qobject_cast<QMenuBar *>(bar) && bar->testAttribute(Qt::WA_SetPalette))
        bar->setPalette(QPalette());
}

void DesignStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
    QPainter *painter, const QWidget *widget) const
{
    const FocusMarkLeftOut unfocused(option, widget);
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if ((element == PE_IndicatorRadioButton || element == PE_IndicatorCheckBox) && button
        && qobject_cast<const QAbstractButton *>(widget)) {
        drawIndicator(*baseStyle(), element, *button, *painter, widget);
        return;
    }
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
        drawScrollAreaFrame(*baseStyle(), *frame, *painter, widget, scrollArea->frameWidth());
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
    // Captions are drawn as designed: the letters that choose menu items are underlined only
    // while Alt is held, where the desktop's style underlines them. Windows' own style answers
    // by the keyboard cues setting and an Alt it has seen itself, which is the Alt held here.
    case SH_UnderlineShortcut:
#ifdef Q_OS_WIN
        return altHeld() ? 1 : 0;
#else
        return altHeld() ? QProxyStyle::styleHint(hint, option, widget, returnData) : 0;
#endif
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}
