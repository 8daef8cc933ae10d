#include "CenterOnScreen.h"

#include <QScreen>
#include <QWidget>

void centerOnScreen(QWidget *window)
{
    centerOnScreen(window, window->screen());
}

void centerOnScreen(QWidget *window, const QScreen *screen)
{
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}
