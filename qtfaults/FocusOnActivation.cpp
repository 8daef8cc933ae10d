/*
 * Connects a callback to the application's focus changes where the build's switch asks for it, and
 * does nothing elsewhere.
 */
#include "FocusOnActivation.h"

#include "QtFaults.h"

#include <QApplication>
#include <QWidget>

#include <utility>

void whenFocusEntersWindow(QObject *context, std::function<void(QWidget *focused)> restore)
{
#if ZW_QT_KEEP_FOCUS_MARKS_ON_ACTIVATION
    QObject::connect(qApp, &QApplication::focusChanged, context,
        [restore = std::move(restore)](QWidget *from, QWidget *to) {
            // Losing the focus (to is null) and moves within one window are skipped.
            if (to && !(from && from->window() == to->window()))
                restore(to);
        });
#else
    Q_UNUSED(context);
    Q_UNUSED(restore);
#endif
}
