/*
 * Builds the last line for a display that failed to open or to answer and returns it; printing is
 * left to the caller. Both public functions put what whatWasOpened gives between their own words
 * and the closing hint, except that on Windows the unanswered case names no display.
 */
#include "DisplayFailures.h"

#include "DisplayHint.h"
#include "PlatformChoice.h"

#include <QtGlobal>

namespace {

// What Qt was told to open: the platform named, else the displays in the environment.
std::string whatWasOpened(
    const Environment &environment, const std::vector<std::string> &qtArguments)
{
    std::string platform;
#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
    platform = namedPlatform(qtArguments);
#else
    Q_UNUSED(qtArguments);
#endif
    // A platform from the command line comes first; the environment counts only without one. isSet
    // also rules out the null pointer a std::string must not be made from.
    if (platform.empty() && isSet(environment, "QT_QPA_PLATFORM"))
        platform = environment("QT_QPA_PLATFORM");
    std::string what;
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (isSet(environment, name))
            what += (what.empty() ? "" : ", ") + std::string(name) + "=" + environment(name);
    }
    if (!platform.empty())
        what = "Plattform " + platform + (what.empty() ? "" : ", " + what);
    // Platform xcb with DISPLAY=:0 gives " (Plattform xcb, DISPLAY=:0)"; with nothing set the text
    // stays empty, so the sentence closes without brackets.
    return what.empty() ? what : " (" + what + ")";
}

} // namespace

std::string platformFailure(
    const Environment &environment, const std::vector<std::string> &qtArguments)
{
    return "zwinkerbuch: die Anzeige lässt sich nicht öffnen"
        + whatWasOpened(environment, qtArguments) + ". " + kDisplayHint;
}

std::string unansweredDisplay(
    const Environment &environment, const std::vector<std::string> &qtArguments, int seconds)
{
#ifdef Q_OS_WIN
    // No display and no virtual X server to name: what did not answer is Windows itself.
    Q_UNUSED(environment);
    Q_UNUSED(qtArguments);
    return "Zwinkerbuch konnte nicht starten: Windows hat das Fenster nach "
        + std::to_string(seconds)
        + " Sekunden noch nicht angezeigt. Bitte starten Sie das Programm noch einmal.";
#else
    return "zwinkerbuch: die Anzeige antwortet nicht" + whatWasOpened(environment, qtArguments)
        + ", " + std::to_string(seconds) + " Sekunden gewartet. " + kDisplayHint;
#endif
}
