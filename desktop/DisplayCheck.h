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

// The largest scale the Wayland compositor gives its outputs (largestWaylandScale).
using WaylandScale = std::function<int()>;

// The command line handed to Qt: the program's own, with the windowing platforms to try added
// after the program's name. X wherever DISPLAY names a server, also XWayland on a Wayland desktop,
// as only X window managers honour the splash's centring and staying on top; Wayland where
// WAYLAND_DISPLAY names a compositor, after X where there are both, but before X where the
// compositor scales an output: it enlarges X windows drawn at 1x, blurring their text, while Qt
// draws Wayland windows at the output's scale. waylandScale is asked only where there are both.
// A platform the user chose, in QT_QPA_PLATFORM or on the command line, wins: then nothing is
// added. The command line, unlike the environment, is not passed on to the programs that links
// start.
std::vector<std::string> withPreferredPlatform(const Environment &environment,
    const std::vector<std::string> &arguments, const WaylandScale &waylandScale);

// The line for a windowing platform that failed to start (a display that cannot be reached, a
// platform that does not exist), naming the display or platform Qt was given.
std::string platformFailure(
    const Environment &environment, const std::vector<std::string> &qtArguments);

// The line for a display that accepted the connection but did not answer within the seconds
// given.
std::string unansweredDisplay(
    const Environment &environment, const std::vector<std::string> &qtArguments, int seconds);

// Why the program cannot draw on its screen, or nothing when it can: without any screen (a
// framebuffer platform without a framebuffer) no window can be created, and on a screen of fewer
// than 15 bits of colour (an 8-bit X screen, with a colour palette) Qt paints nothing and later
// crashes. Asked once the application object exists, before any window does.
std::optional<std::string> unusableScreen(const QScreen *screen);

// Installed while the application object is created. Qt's messages are held back: the platform's
// fatal error (an unreachable X server, say) ends the program with status 1 and the one line
// given instead of Qt's several lines and a core dump. Removing the handler passes the held
// messages on as Qt would have printed them, but for the failed look-ups of a runtime folder
// that the program withheld on purpose (see RuntimeFolder.h).
void installPlatformFailureHandler(std::string failureLine);
void removePlatformFailureHandler();

// Removing the held messages without printing them, for a program that ends with its own line.
void discardHeldMessages();

// Once the program runs: Qt's messages are printed as Qt prints them, but for the display's loss
// (the X server ended or the connection to it broke), which Qt reports in English as it ends the
// program: that is said in one German line, as every message of the program's own, and the
// program ends at once with status 1.
void installDisplayLossMessage();
