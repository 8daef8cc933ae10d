#pragma once

#include <QMargins>

class QWidget;

// The frame the window manager will put round a top-level window that it has not framed yet, in
// the window's pixels, as the window manager estimates it when asked (X11's
// _NET_REQUEST_FRAME_EXTENTS, which openbox, KWin, Mutter and xfwm4 answer); none where no window
// manager answers. Asking creates the window's native window, unshown.
QMargins estimatedFrame(QWidget *window);
