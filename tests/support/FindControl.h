#pragma once

#include <QString>
#include <QWidget>
#include <QtGlobal>

// The control of the given kind and object name inside window. Tests look controls up by the
// names the program's design gives them; a missing one ends the run with its name.
template <typename T = QWidget> T *findControl(const QWidget &window, const char *name)
{
    T *found = window.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s in %s", name, qPrintable(window.objectName()));
    return found;
}
