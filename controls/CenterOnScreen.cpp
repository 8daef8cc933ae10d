#include "CenterOnScreen.h"

#include <QMargins>
#include <QScreen>
#include <QWidget>

void centerOnScreen(QWidget *window)
{
    centerOnScreen(window, window->screen());
}

namespace {

QMargins frameMargins(const QWidget *window)
{
    const QRect inside = window->geometry();
    const QRect frame = window->frameGeometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(),
        frame.right() - inside.right(), frame.bottom() - inside.bottom()};
}

} // namespace

void centerOnScreen(QWidget *window, const QScreen *screen)
{
    centerOnScreen(window, screen, window);
}

void centerOnScreen(QWidget *window, const QScreen *screen, const QWidget *framedAlike)
{
    if (!screen)
        return;
    const QMargins own = frameMargins(window);
    const QMargins margins = own.isNull() && framedAlike ? frameMargins(framedAlike) : own;
    QRect frame = window->geometry().marginsAdded(margins);
    frame.moveCenter(screen->availableGeometry().center());
    // move() places the frame's top-left corner once the window is framed, and the inside's
    // before: the frame's corner lies the margins above and left of the inside's.
    window->move(
        own.isNull() ? frame.topLeft() + QPoint(margins.left(), margins.top()) : frame.topLeft());
}
