#include "DisplayCheck.h"

#include <QScreen>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char *kHint = "Start it in a desktop session, or without a display under a "
                              "virtual X server: xvfb-run -a zwinkerbuch";

#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
// QGuiApplication takes "-platform NAME" and "--platform NAME" (not "-platform=NAME"); the last
// one counts.
bool namesPlatform(const std::vector<std::string> &arguments)
{
    std::string platform;
    for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "-platform" || arguments[i] == "--platform")
            platform = arguments[++i];
    }
    return !platform.empty();
}

bool userChosePlatform(const Environment &environment, const std::vector<std::string> &arguments)
{
    return namesPlatform(arguments) || isSet(environment, "QT_QPA_PLATFORM");
}
#endif

void exitOnFatal(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    std::fprintf(stderr, "zwinkerbuch: %s\n", qPrintable(message));
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "zwinkerbuch: cannot open a window. %s\n", kHint);
        std::_Exit(1);
    }
}

} // namespace

std::optional<std::string> missingDisplay(
    const Environment &environment, const std::vector<std::string> &arguments)
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    Q_UNUSED(environment);
    Q_UNUSED(arguments);
    return std::nullopt;
#else
    if (userChosePlatform(environment, arguments) || isSet(environment, "DISPLAY")
        || isSet(environment, "WAYLAND_DISPLAY"))
        return std::nullopt;
    return std::string("zwinkerbuch: no display found (neither DISPLAY nor WAYLAND_DISPLAY is "
                       "set). ")
        + kHint;
#endif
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
    // of a "-platform" the user left without one.
    std::vector<std::string> commandLine = arguments;
    commandLine.insert(commandLine.begin() + 1, {"-platform", platforms});
    return commandLine;
#endif
}

std::optional<std::string> unusableScreen(const QScreen *screen)
{
    constexpr int kLeastDepth = 15;
    if (!screen || screen->depth() >= kLeastDepth)
        return std::nullopt;
    return "zwinkerbuch: the screen has only " + std::to_string(screen->depth())
        + "-bit colour; start it on a screen of 15-bit colour or more (24-bit, say)";
}

void installPlatformFailureHandler()
{
    qInstallMessageHandler(exitOnFatal);
}

void removePlatformFailureHandler()
{
    qInstallMessageHandler(nullptr);
}
