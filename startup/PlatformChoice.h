#pragma once

#include "Environment.h"

#include <functional>
#include <string>
#include <vector>

// The windowing platform named on the command line ("-platform NAME" or "--platform NAME", the
// last one counting, as QGuiApplication reads it; arguments start with the program's name), or
// nothing.
std::string namedPlatform(const std::vector<std::string> &arguments);

// Whether the user chose a platform, on the command line or in QT_QPA_PLATFORM.
bool userChosePlatform(const Environment &environment, const std::vector<std::string> &arguments);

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
