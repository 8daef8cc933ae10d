#include "DisplayCheck.h"

#include "HeldErrorOutput.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace {

constexpr const char *kHint = "Starten Sie es in einer Desktop-Sitzung oder ohne Anzeige unter "
                              "einem virtuellen X-Server (Paket xvfb): xvfb-run -a zwinkerbuch";

// The largest factor at which the largest window, 644 pixels wide, still fits in X's 32767
// pixels; the smallest at which a window keeps more than a few pixels.
constexpr double kLeastScaleFactor = 0.1;
constexpr double kGreatestScaleFactor = 50;

#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
// QGuiApplication takes "-platform NAME" and "--platform NAME" (not "-platform=NAME"); the last
// one counts.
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
#endif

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
    if (platform.empty() && isSet(environment, "QT_QPA_PLATFORM"))
        platform = environment("QT_QPA_PLATFORM");
    std::string what;
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (isSet(environment, name))
            what += (what.empty() ? "" : ", ") + std::string(name) + "=" + environment(name);
    }
    if (!platform.empty())
        what = "Plattform " + platform + (what.empty() ? "" : ", " + what);
    return what.empty() ? what : " (" + what + ")";
}

// The messages Qt gave while the application object was created.
struct HeldMessage
{
    QtMsgType type;
    std::string category;
    QString text;
};
std::vector<HeldMessage> &heldMessages()
{
    static std::vector<HeldMessage> messages;
    return messages;
}
// Qt may log from its other threads (D-Bus, an input method) while it starts.
std::mutex &heldMessagesLock()
{
    static std::mutex lock;
    return lock;
}
std::string &failureLine()
{
    static std::string line;
    return line;
}

void holdOrFail(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        held_error_output::drop();
        std::fprintf(stderr, "%s\n", failureLine().c_str());
        std::_Exit(1);
    }
    const std::lock_guard<std::mutex> held(heldMessagesLock());
    heldMessages().push_back({type, context.category ? context.category : "", message});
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
    return std::string("zwinkerbuch: keine Anzeige gefunden (weder DISPLAY noch WAYLAND_DISPLAY "
                       "ist gesetzt). ")
        + kHint;
#endif
}

std::optional<std::string> unusableScaleFactor(const Environment &environment)
{
    // A number Qt takes as a factor and that no window can be drawn at; no number, Qt ignores.
    const auto unusable = [](const QByteArray &text) {
        bool isNumber = false;
        const double factor = text.toDouble(&isNumber);
        return isNumber
            && !(std::isfinite(factor) && factor >= kLeastScaleFactor
                && factor <= kGreatestScaleFactor);
    };
    const auto refusal = [&](const char *name, const char *examples) {
        return "zwinkerbuch: " + std::string(name) + '=' + environment(name)
            + " ist kein brauchbarer Maßstab der Fenster; erlaubt sind Zahlen von 0.1 bis 50, "
            + examples;
    };
    if (isSet(environment, "QT_SCALE_FACTOR") && unusable(environment("QT_SCALE_FACTOR")))
        return refusal("QT_SCALE_FACTOR", "etwa 1 oder 2");
    // One factor a screen, each alone or after the screen's name and "=", separated by ";".
    if (isSet(environment, "QT_SCREEN_SCALE_FACTORS")) {
        for (const QByteArray &entry :
            QByteArray(environment("QT_SCREEN_SCALE_FACTORS")).split(';')) {
            if (unusable(entry.mid(entry.lastIndexOf('=') + 1)))
                return refusal("QT_SCREEN_SCALE_FACTORS", "etwa 2 oder HDMI-1=1;DP-1=2");
        }
    }
    // Dots per inch, 96 at a scale of 1; Qt reads a whole number (also in octal or hexadecimal),
    // and ignores 0 and what is none.
    if (isSet(environment, "QT_FONT_DPI")) {
        bool isNumber = false;
        const int dpi = QByteArray(environment("QT_FONT_DPI")).toInt(&isNumber, 0);
        if (isNumber && dpi != 0
            && !(dpi >= kLeastScaleFactor * 96 && dpi <= kGreatestScaleFactor * 96)) {
            return "zwinkerbuch: QT_FONT_DPI=" + std::string(environment("QT_FONT_DPI"))
                + " ist keine brauchbare Schriftauflösung; erlaubt sind ganze Zahlen von 10 bis "
                  "4800, etwa 96 oder 192";
        }
    }
    return std::nullopt;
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

std::string platformFailure(
    const Environment &environment, const std::vector<std::string> &qtArguments)
{
    return "zwinkerbuch: die Anzeige lässt sich nicht öffnen"
        + whatWasOpened(environment, qtArguments) + ". " + kHint;
}

std::string unansweredDisplay(
    const Environment &environment, const std::vector<std::string> &qtArguments, int seconds)
{
    return "zwinkerbuch: die Anzeige antwortet nicht" + whatWasOpened(environment, qtArguments)
        + ", " + std::to_string(seconds) + " Sekunden gewartet. " + kHint;
}

std::optional<std::string> unusableScreen(const QScreen *screen)
{
    constexpr int kLeastDepth = 15;
    if (!screen)
        return std::string("zwinkerbuch: kein Bildschirm gefunden (")
            + qPrintable(QGuiApplication::platformName()) + "). " + kHint;
    if (screen->depth() >= kLeastDepth)
        return std::nullopt;
    return "zwinkerbuch: der Bildschirm hat nur " + std::to_string(screen->depth())
        + "-Bit-Farben; starten Sie es auf einem Bildschirm mit 15 Bit oder mehr (etwa 24 Bit)";
}

void installPlatformFailureHandler(std::string line)
{
    failureLine() = std::move(line);
    qInstallMessageHandler(holdOrFail);
    held_error_output::hold();
}

void removePlatformFailureHandler()
{
    qInstallMessageHandler(nullptr);
    held_error_output::release();
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard<std::mutex> held(heldMessagesLock());
        messages = std::exchange(heldMessages(), {});
    }
    for (const HeldMessage &message : messages) {
        if (message.text.startsWith(QLatin1String("QStandardPaths: "))
            && message.text.contains(QLatin1String("runtime")))
            continue;
        const QMessageLogger logger(
            nullptr, 0, nullptr, message.category.empty() ? nullptr : message.category.c_str());
        switch (message.type) {
        case QtDebugMsg:
            logger.debug("%s", qPrintable(message.text));
            break;
        case QtInfoMsg:
            logger.info("%s", qPrintable(message.text));
            break;
        case QtWarningMsg:
            logger.warning("%s", qPrintable(message.text));
            break;
        case QtCriticalMsg:
        case QtFatalMsg:
            logger.critical("%s", qPrintable(message.text));
            break;
        }
    }
}

namespace {

QtMessageHandler &qtHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

void sayDisplayLoss(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("The X11 connection broke"))) {
        std::fprintf(stderr,
            "zwinkerbuch: die Verbindung zur Anzeige ist abgebrochen (der X-Server ist beendet "
            "oder nicht mehr erreichbar); das Programm endet\n");
        // As when the display fails at start: nothing is left to tidy up through a connection
        // that is gone, and Qt would end the program with exit() from within its event handling.
        std::_Exit(1);
    }
    qtHandler()(type, context, message);
}

} // namespace

void installDisplayLossMessage()
{
    qtHandler() = qInstallMessageHandler(sayDisplayLoss);
}

void discardHeldMessages()
{
    qInstallMessageHandler(nullptr);
    held_error_output::drop();
    const std::lock_guard<std::mutex> held(heldMessagesLock());
    heldMessages().clear();
}
