#pragma once

#include "Environment.h"

#include <optional>
#include <string>
#include <vector>

class QScreen;

// Each check gives the one line, in German like the windows, that the program prints before it
// ends with status 1, or nothing when the program can go on.

// Why the program cannot open a window here, or nothing when it can. On free desktops a window
// needs DISPLAY (X11) or WAYLAND_DISPLAY, unless a platform is named explicitly: in
// QT_QPA_PLATFORM or on the command line (arguments, the program's name first), as Qt reads it.
std::optional<std::string> missingDisplay(
    const Environment &environment, const std::vector<std::string> &arguments);

// Why the scale Qt is given cannot be used, or nothing when it can: in QT_SCALE_FACTOR, in a
// screen's factor of QT_SCREEN_SCALE_FACTORS or as QT_FONT_DPI's dots per inch. Qt takes any
// number it reads, and at 0, not a number or a factor so large that no window fits on any screen
// it opens no window and waits for good, or crashes. A value that is no number Qt ignores, and
// so does the check.
std::optional<std::string> unusableScaleFactor(const Environment &environment);

// The line for a windowing platform that failed to start (a display that cannot be reached, a
// platform that does not exist), naming the display or platform Qt was given.
std::string platformFailure(
    const Environment &environment, const std::vector<std::string> &qtArguments);

// The line for a display that accepted the connection but did not answer within the seconds
// given; on Windows, for a first window Windows has not shown by then.
std::string unansweredDisplay(
    const Environment &environment, const std::vector<std::string> &qtArguments, int seconds);

// Why the program cannot draw on its screen, or nothing when it can: without any screen (a
// framebuffer platform without a framebuffer) no window can be created, and on a screen of fewer
// than 15 bits of colour (an 8-bit X screen, with a colour palette) Qt paints nothing and later
// crashes. Asked once the application object exists, before any window does.
std::optional<std::string> unusableScreen(const QScreen *screen);
