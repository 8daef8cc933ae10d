#pragma once

class QWidget;

// The window shows where the keyboard focus is each time it becomes the active window, as it
// opens and when the user comes back to it, not only once Tab has moved the focus in it: the
// styles draw the focus only after keyboard moves, and Qt 6.11 forgets those as a window is
// activated.
void showFocusOnActivation(QWidget *window);
