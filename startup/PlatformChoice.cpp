#include "PlatformChoice.h"

#include <QtGlobal>

std::string namedPlatform(const std::vector<std::string> &arguments)
{
    std::string platform;
    for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "-platform" || arguments[i] == "--platform")
            platform = arguments[++i];
    }
    return platform;
}

bool userChosePlatform(const Environment &environment, const std::vector<std::string> &arguments)
{
    return !namedPlatform(arguments).empty() || isSet(environment, "QT_QPA_PLATFORM");
}

std::vector<std::string> withPreferredPlatform(const Environment &environment,
    const std::vector<std::string> &arguments, const WaylandScale &waylandScale)
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    Q_UNUSED(environment);
    Q_UNUSED(waylandScale);
    return arguments;
#else
    if (userChosePlatform(environment, arguments))
        return arguments;
    const bool x = isSet(environment, "DISPLAY");
    const bool wayland = isSet(environment, "WAYLAND_DISPLAY");
    std::string platforms;
    if (x && wayland)
        platforms = waylandScale() > 1 ? "wayland;xcb" : "xcb;wayland";
    else if (x)
        platforms = "xcb";
    else if (wayland)
        platforms = "wayland";
    if (platforms.empty() || arguments.empty())
        return arguments;
    // Qt tries the platforms of a ";"-separated list in turn, so a stale DISPLAY beside a running
    // compositor still opens the windows on Wayland. Put first, the option cannot become the name
    // of a "-platform" the user left without one; on the command line, unlike in QT_QPA_PLATFORM,
    // the choice is not passed on to the programs links start.
    std::vector<std::string> commandLine = arguments;
    commandLine.insert(commandLine.begin() + 1, {"-platform", platforms});
    return commandLine;
#endif
}
