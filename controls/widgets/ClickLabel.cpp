/*
 * Makes a label clickable by mouse, and by key where isLink() holds, and paints a focus mark round
 * its text on behalf of another widget. An event filter on that widget schedules a repaint when
 * its focus changes, and paintEvent() then asks FocusMarks whether the mark shows.
 */
#include "ClickLabel.h"

#include "FocusMarks.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

ClickLabel::ClickLabel(QWidget *parent)
    : QLabel(parent)
{
    // Without tracking, Qt sends moves only while a button is held, and mouseMoved() would miss
    // plain hovering.
    setMouseTracking(true);
}

void ClickLabel::setKind(Kind kind)
{
    m_kind = kind;
    setFocusPolicy(isLink() ? Qt::TabFocus : Qt::NoFocus);
}

void ClickLabel::setControlledWidget(QWidget *widget)
{
    // The previous widget must lose the filter first; null leaves no widget watched.
    if (m_controlled)
        m_controlled->removeEventFilter(this);
    m_controlled = widget;
    if (m_controlled)
        m_controlled->installEventFilter(this);
}

bool ClickLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_controlled
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QLabel::eventFilter(watched, event);
}

void ClickLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!m_controlled || !FocusMarks::shownOn(m_controlled))
        return;
    QStyleOptionFocusRect focus;
    focus.initFrom(m_controlled);
    const int flags = int(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
    // The mark hugs the text as laid out, and is cut to the label because painting beyond it would
    // be clipped, losing an edge.
    focus.rect = style()
                     ->itemTextRect(fontMetrics(), contentsRect(), flags, true, text())
                     .adjusted(-1, 0, 1, 1)
                     .intersected(rect());
    focus.backgroundColor = palette().color(backgroundRole());
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

void ClickLabel::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (isLink() && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        event->accept();
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickLabel::focusInEvent(QFocusEvent *event)
{
    QLabel::focusInEvent(event);
    emit focusChanged();
}

void ClickLabel::focusOutEvent(QFocusEvent *event)
{
    QLabel::focusOutEvent(event);
    emit focusChanged();
}

void ClickLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A left press dragged off the label and released there is no click.
    const bool click = m_pressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    // Emitted last, so a slot that opens a dialog finds no press pending.
    if (click)
        emit clicked();
}

void ClickLabel::mouseMoveEvent(QMouseEvent *event)
{
    QLabel::mouseMoveEvent(event);
    emit mouseMoved();
}
