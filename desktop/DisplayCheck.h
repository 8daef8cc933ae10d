#pragma once

#include "Environment.h"

#include <optional>
#include <string>
#include <vector>

class QScreen;

// Why the program cannot open a window here, or nothing when it can. On free desktops a window
// needs DISPLAY (X11) or WAYLAND_DISPLAY, unless a platform is named explicitly: in
// QT_QPA_PLATFORM or on the command line (arguments, the program's name first), as Qt reads it.
std::optional<std::string> missingDisplay(
    const Environment &environment, const std::vector<std::string> &arguments);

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

// Why the program cannot draw on its screen, or nothing when it can: on a screen of fewer than
// 15 bits of colour (an 8-bit X screen, with a colour palette) Qt paints nothing and later
// crashes. Asked once the application object exists, before any window does.
std::optional<std::string> unusableScreen(const QScreen *screen);

// Installed while the application object is created: the windowing platform's fatal error
// (an unreachable X server, say) ends the program with a message instead of a core dump.
void installPlatformFailureHandler();
void removePlatformFailureHandler();
