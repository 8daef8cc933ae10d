#include "FocusShownOnActivation.h"

#include <QApplication>
#include <QWidget>

void showFocusOnActivation(QWidget *window)
{
    // Qt tells of the focus's move once it has moved and the controls have heard of it.
    QObject::connect(
        qApp, &QApplication::focusChanged, window, [window](QWidget *from, QWidget *to) {
            if (!to || to->window() != window || (from && from->window() == window))
                return;
            window->setAttribute(Qt::WA_KeyboardFocusChange);
            to->update();
        });
}
