#include "FocusMarks.h"

#include "Contrast.h"
#include "FocusOnActivation.h"
#include "QtFaults.h"
#include "ScreenPixelFrame.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPen>
#include <QStyleOption>
#include <QTextEdit>
#include <QWidget>

#include <tuple>
#include <utility>

namespace {

// A modifier held alone is no use of the keyboard: Ctrl or Shift held for a click, Alt before a
// drag.
bool isModifierAlone(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

} // namespace

FocusMarks::FocusMarks(QObject *parent)
    : QObject(parent)
{
    // Every key and every press passes here, also those a shortcut takes before any control
    // sees them (F1, a menu's letter): the shortcut is looked for with the override event.
    qApp->installEventFilter(this);
    // Where Qt forgot the marks as the window was activated, the controls that heard of the
    // focus without them learn of them now.
    whenFocusEntersWindow(this, [this](QWidget *focused) {
        if (!m_windows.contains(QPointer<QWidget>(focused->window())))
            return;
        if (apply(focused->window()))
            emit changed();
        focused->update();
    });
}

FocusMarks &FocusMarks::instance()
{
    static QPointer<FocusMarks> marks;
    if (!marks)
        marks = new FocusMarks(qApp);
    return *marks;
}

void FocusMarks::follow(QWidget *window)
{
    m_windows.removeAll(QPointer<QWidget>());
    m_windows.append(window);
    apply(window);
}

bool FocusMarks::shownOn(const QWidget *widget)
{
    return widget->hasFocus() && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

bool FocusMarks::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        if (!isModifierAlone(static_cast<QKeyEvent *>(event)->key()))
            setKeyboardInUse(true);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
        setKeyboardInUse(false);
        break;
    case QEvent::Show:
        if (watched->isWidgetType()
            && m_windows.contains(QPointer<QWidget>(static_cast<QWidget *>(watched))))
            apply(static_cast<QWidget *>(watched));
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void FocusMarks::setKeyboardInUse(bool inUse)
{
    if (inUse == m_keyboardInUse)
        return;
    m_keyboardInUse = inUse;
    for (const QPointer<QWidget> &window : std::as_const(m_windows)) {
        if (!window)
            continue;
        apply(window);
        // The window's controls, their insides (a list's entries) too, draw their marks anew.
        window->update();
    }
    emit changed();
}

bool FocusMarks::apply(QWidget *window) const
{
    if (window->testAttribute(Qt::WA_KeyboardFocusChange) == m_keyboardInUse)
        return false;
    window->setAttribute(Qt::WA_KeyboardFocusChange, m_keyboardInUse);
    return true;
}

FocusMarkLeftOut::FocusMarkLeftOut(const QStyleOption *option, const QWidget *widget)
{
    if (!option || !widget || !(option->state & QStyle::State_HasFocus)
        || widget->window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    const QWidget *control
        = qobject_cast<const QTextEdit *>(widget->parentWidget()) ? widget->parentWidget() : widget;
    if (qobject_cast<const QTextEdit *>(control) || qobject_cast<const QLineEdit *>(control)
        || qobject_cast<const QAbstractSpinBox *>(control))
        return;
    // The widget's paint event made the option for this one drawing and gets it back as it was.
    m_option = const_cast<QStyleOption *>(option);
    m_option->state &= ~QStyle::State_HasFocus;
}

FocusMarkLeftOut::~FocusMarkLeftOut()
{
    if (m_option)
        m_option->state |= QStyle::State_HasFocus;
}

void FrameFocusMark::draw(const QFrame &frame, const QStyleOptionFrame &option, QPainter &painter,
    const QRect &rect, int lines) const
{
    const Look &look = lookOf(frame, option);
    if (look.frameShowsIt)
        return;
    const auto drawMark = [&](QPainter &on, const QRect &at) {
        QStyleOptionFocusRect focus;
        focus.initFrom(&frame);
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.rect = at;
        focus.backgroundColor = frame.palette().color(QPalette::Base);
        frame.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &on, &frame);
        if (!look.ring.isValid())
            return;
        on.save();
        on.setPen(QPen(look.ring, 0));
        on.setBrush(Qt::NoBrush);
        on.drawRect(QRectF(at).adjusted(0.5, 0.5, -0.5, -0.5));
        on.restore();
    };
    if (!ZW_QT_FRAMES_ON_SCREEN_PIXELS || lines == 0 || painter.deviceTransform().m11() == 1) {
        drawMark(painter, rect);
        return;
    }
    // On the frame, which is drawn on the screen's pixels as at 1x, the mark is too: drawn in
    // logical pixels it blended across them.
    QImage atOne(rect.size(), QImage::Format_ARGB32_Premultiplied);
    atOne.fill(Qt::transparent);
    {
        QPainter onePainter(&atOne);
        drawMark(onePainter, QRect(QPoint(0, 0), rect.size()));
    }
    drawFrameOnScreenPixels(painter, rect, lines, atOne);
}

const FrameFocusMark::Look &FrameFocusMark::lookOf(
    const QFrame &frame, const QStyleOptionFrame &option) const
{
    if (m_look)
        return *m_look;
    // Drawn for a stand-in the style has not made its own: a style that fades its focus in and
    // out draws it at once there. Breeze marks the focus only on the frames it lights under the
    // mouse.
    QWidget standIn;
    standIn.setAttribute(Qt::WA_Hover, frame.testAttribute(Qt::WA_Hover));
    // The stand-in's window shows the focus.
    standIn.setAttribute(Qt::WA_KeyboardFocusChange);
    QStyleOptionFrame atOrigin(option);
    atOrigin.rect = QRect(QPoint(0, 0), frame.size());
    const auto drawn = [&](bool focused) {
        QImage image(atOrigin.rect.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QStyleOptionFrame state(atOrigin);
        state.state.setFlag(QStyle::State_HasFocus, focused);
        QPainter painter(&image);
        frame.style()->drawControl(QStyle::CE_ShapedFrame, &state, &painter, &standIn);
        return image;
    };
    const QImage unfocused = drawn(false);
    Look look;
    look.frameShowsIt = drawn(true) != unfocused;
    if (!look.frameShowsIt)
        look.ring = ringOn(frame, unfocused);
    m_look = look;
    return *m_look;
}

QColor FrameFocusMark::ringOn(const QFrame &frame, const QImage &unfocused) const
{
    // The frame's outermost line, or the inside where the style draws no frame, seen on the face.
    const QColor face = frame.palette().color(QPalette::Window);
    const auto shown = [](const QImage &image, int x, int y, const QColor &under) {
        const QColor colour = QColor::fromRgba(image.pixel(x, y));
        const qreal alpha = colour.alphaF();
        return QColor::fromRgbF(colour.redF() + under.redF() * (1 - alpha),
            colour.greenF() + under.greenF() * (1 - alpha),
            colour.blueF() + under.blueF() * (1 - alpha));
    };
    const QColor outline = qAlpha(unfocused.pixel(unfocused.width() / 2, 0)) == 0
        ? frame.palette().color(QPalette::Base)
        : shown(unfocused, unfocused.width() / 2, 0, face);
    // The style's own mark on that line, and the colour in it that stands out most.
    QImage marked(unfocused.size(), QImage::Format_ARGB32_Premultiplied);
    marked.fill(outline);
    {
        QStyleOptionFocusRect focus;
        focus.initFrom(&frame);
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.rect = marked.rect();
        focus.backgroundColor = frame.palette().color(QPalette::Base);
        QPainter painter(&marked);
        frame.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, &frame);
    }
    double most = 1;
    QColor strongest = frame.palette().color(QPalette::Highlight);
    for (int x = 0; x < marked.width(); ++x) {
        const QColor colour = marked.pixelColor(x, 0);
        const double contrast = contrastRatio(colour, outline);
        if (contrast > most)
            std::tie(most, strongest) = std::pair(contrast, colour);
    }
    if (most >= kIndicatorContrast)
        return {};
    // A little stronger than the minimum: the screen's scale may blend the ring's corners.
    return readableOn(strongest, outline, kIndicatorContrast * 1.1);
}
