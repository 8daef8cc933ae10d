#include "CenterWhenShown.h"

#include "CenterOnScreen.h"

#include <QEvent>
#include <QWidget>

CenterWhenShown::CenterWhenShown(QWidget *window, const QWidget *beside)
    : QObject(window)
    , m_window(window)
    , m_beside(beside)
{
    window->installEventFilter(this);
}

bool CenterWhenShown::eventFilter(QObject *watched, QEvent *event)
{
    // The show event comes before the window is mapped, so the window system is given the
    // position with the window. At its first showing the window has no frame yet: the window
    // system frames it as it framed the window beside, so it opens where it opens every later time.
    if (watched == m_window && event->type() == QEvent::Show && !event->spontaneous() && m_beside)
        centerOnScreen(m_window, m_beside->window()->screen(), m_beside->window());
    return QObject::eventFilter(watched, event);
}
