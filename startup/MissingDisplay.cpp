/*
 * Decides from the arguments and the environment alone, without connecting, so a DISPLAY that
 * names a dead server still counts as present.
 */
#include "MissingDisplay.h"

#include "DisplayHint.h"
#include "PlatformChoice.h"

#include <QtGlobal>

std::optional<std::string> missingDisplay(
    const Environment &environment, const std::vector<std::string> &arguments)
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    // Windows and macOS use neither variable, so nothing is reported there.
    Q_UNUSED(environment);
    Q_UNUSED(arguments);
    return std::nullopt;
#else
    if (userChosePlatform(environment, arguments) || isSet(environment, "DISPLAY")
        || isSet(environment, "WAYLAND_DISPLAY"))
        return std::nullopt;
    return std::string("zwinkerbuch: keine Anzeige gefunden (weder DISPLAY noch WAYLAND_DISPLAY "
                       "ist gesetzt). ")
        + kDisplayHint;
#endif
}
