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

// The command line handed to Qt: the program's own, with the platforms to try after its name, X
// before Wayland, but Wayland first where the compositor scales an output (waylandScale, asked only
// where there are both); nothing added where the user chose a platform. Only X window managers
// honour the splash's centring and staying on top, and a scaling compositor enlarges X windows
// drawn at 1x, blurring their text, where Qt draws Wayland windows at the output's scale.
std::vector<std::string> withPreferredPlatform(const Environment &environment,
    const std::vector<std::string> &arguments, const WaylandScale &waylandScale);
