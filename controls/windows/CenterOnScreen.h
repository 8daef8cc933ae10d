#pragma once

class QScreen;
class QWidget;

// Moves a top-level window to the middle of its screen's available area.
void centerOnScreen(QWidget *window);

// Moves a top-level window to the middle of that screen's available area.
void centerOnScreen(QWidget *window, const QScreen *screen);

// The same, for a window the window system will frame as it has framed framedAlike: until a
// window is first shown, its frame is not known, and the middle of its inside is not the middle
// of its frame.
void centerOnScreen(QWidget *window, const QScreen *screen, const QWidget *framedAlike);
