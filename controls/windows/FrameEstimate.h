#pragma once

#include <QMargins>

class QWidget;

// The frame the window manager will put round a window it has not framed yet, in the window's
// pixels, or none. It asks X11's _NET_REQUEST_FRAME_EXTENTS (openbox, KWin, Mutter and xfwm4
// answer), which creates the window's native window, unshown.
QMargins estimatedFrame(QWidget *window);
