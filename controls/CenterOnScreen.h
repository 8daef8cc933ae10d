#pragma once

class QScreen;
class QWidget;

// Moves a top-level window to the middle of its screen's available area.
void centerOnScreen(QWidget *window);

// Moves a top-level window to the middle of that screen's available area.
void centerOnScreen(QWidget *window, const QScreen *screen);
