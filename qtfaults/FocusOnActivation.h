#pragma once

#include <functional>

class QObject;
class QWidget;

// Hands restore the widget the focus moved to from another window or from none, once its window
// is active and its controls have heard of the focus: Qt forgets there that the keyboard is in use
// (QtFaults.h). For as long as context lives.
void whenFocusEntersWindow(QObject *context, std::function<void(QWidget *focused)> restore);
