#pragma once

#include <QProxyStyle>

// The desktop's style with what the windows' design needs of it. Radio buttons and check boxes
// draw their indicator 13 pixels square, the size the windows' fixed-size buttons are laid out
// for: a style whose own indicator is larger draws it at its own size, scaled down, and an
// indicator that stands out too little from its face is drawn stronger. Bevels have a face they
// show on, the window's and the panels' alike: the desktop's button face. The menu bar is stepped
// along by keyboard, and captions are drawn without their mnemonics' underlines, but while Alt is
// held. The icons of a menu bar's extension button are fetched from the desktop's style only when
// the button is first drawn: reading them loads every image plugin, and the button is seldom
// shown. At a screen scale other than 1, the frames of list boxes and text boxes are drawn on the
// screen's pixels, every side in the colours the desktop's style gives it at 1x and every corner
// as the style draws it at 1x. The rest of the desktop's style is left as it is, but for the
// focus, marked only while the window shows it (FocusMarks.h).
class DesignStyle : public QProxyStyle
{
    Q_OBJECT

public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr) const override;
    void polish(QPalette &palette) override;
    using QProxyStyle::polish;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
        QPainter *painter, const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr, QStyleHintReturn *returnData = nullptr) const override;
};
