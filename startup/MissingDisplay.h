#pragma once

#include "Environment.h"

#include <optional>
#include <string>
#include <vector>

// Why the program cannot open a window here, in the German line it prints before it ends with
// status 1, or nothing when it can. On free desktops a window needs DISPLAY (X11) or
// WAYLAND_DISPLAY, unless a platform is named in QT_QPA_PLATFORM or on the command line
// (arguments, the program's name first), as Qt reads them.
std::optional<std::string> missingDisplay(
    const Environment &environment, const std::vector<std::string> &arguments);
