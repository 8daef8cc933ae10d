#include "CenterOnScreen.h"

#include "FrameEstimate.h"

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
    QMargins margins = own.isNull() && framedAlike ? frameMargins(framedAlike) : own;
    // The first window the program frames has no other to go by: the window manager is asked.
    if (margins.isNull())
        margins = estimatedFrame(window);
    QRect frame = window->geometry().marginsAdded(margins);
    frame.moveCenter(screen->availableGeometry().center());
    // move() places the frame's top-left corner once the window is framed, and also before the
    // window is made (the window manager takes the point for its frame's corner); in between,
    // made but not framed, it places the inside's, which lies the margins below and right of it.
    const bool placesFrame = !own.isNull() || !window->testAttribute(Qt::WA_WState_Created);
    window->move(
        placesFrame ? frame.topLeft() : frame.topLeft() + QPoint(margins.left(), margins.top()));
}
