#include "Startup.h"

#include "AtSpiCallGuard.h"
#include "CommandLine.h"
#include "DisplayFailures.h"
#include "HeldQtMessages.h"
#include "MissingDisplay.h"
#include "PaintingThreads.h"
#include "PlatformChoice.h"
#include "ProcessLimits.h"
#include "ScaleFactors.h"
#include "StartWatchdog.h"
#include "UsableScreen.h"
#include "UserNotice.h"

#ifndef Q_OS_WIN
#include "DisplayLoss.h"
#include "RuntimeFolder.h"
#include "SelectionGuard.h"
#include "SessionBus.h"
#include "WaylandScale.h"
#endif

#include <QApplication>
#include <QWindow>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

#ifdef Q_OS_WIN
// Windows has no display server; what can hang while the platform starts and the first window is
// made is the window system's shared services, which answer in milliseconds or never: the font
// cache service DirectWrite asks for the installed fonts, and the input-method and hook libraries
// other programs load into each new window. A cold start reads Qt's plugins from disk, each
// first scanned by a virus scanner: seconds, not the tens that mean a hang.
constexpr std::chrono::seconds kDisplayPatience {30};
#else
// A display answers in milliseconds, a busy remote one within seconds.
constexpr std::chrono::seconds kDisplayPatience {10};
#endif
#ifndef Q_OS_WIN
// A bus answers in milliseconds; one that takes longer would hold the first window by as much
// for each of the calls Qt makes to it.
constexpr std::chrono::milliseconds kBusPatience {1500};
#endif

int refuse(const std::string &line)
{
    tellUser(line);
    return 1;
}

// The command line Qt is given, which it keeps and edits for as long as the application object
// lives.
class QtCommandLine
{
public:
    explicit QtCommandLine(std::vector<std::string> arguments)
        : m_arguments(std::move(arguments))
    {
        for (std::string &argument : m_arguments)
            m_pointers.push_back(argument.data());
        m_pointers.push_back(nullptr);
        m_count = int(m_arguments.size());
    }
    const std::vector<std::string> &arguments() const { return m_arguments; }
    int &count() { return m_count; }
    char **pointers() { return m_pointers.data(); }

private:
    std::vector<std::string> m_arguments;
    std::vector<char *> m_pointers;
    int m_count;
};

// Ends the watchdog as the first window is shown on the screen (exposed): the display has
// answered every request up to it.
class FirstExposure final : public QObject
{
public:
    FirstExposure(std::optional<StartWatchdog> &watchdog, QObject *parent)
        : QObject(parent)
        , m_watchdog(watchdog)
    { }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && object->isWindowType()
            && static_cast<QWindow *>(object)->isExposed()) {
            m_watchdog.reset();
            deleteLater();
        }
        return false;
    }

private:
    std::optional<StartWatchdog> &m_watchdog;
};

// Where the program is on X, the watchdog asks the display on the program's own connection
// whether it answers (xcb may be used from any thread).
void askDisplay(StartWatchdog &watchdog)
{
#if QT_CONFIG(xcb)
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t *connection = x11 ? x11->connection() : nullptr) {
        watchdog.askDisplay([connection] {
            xcb_get_input_focus_reply_t *reply
                = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
            std::free(reply);
            return reply != nullptr;
        });
    }
#else
    Q_UNUSED(watchdog);
#endif
}

} // namespace

int runProgram(int argc, char *argv[], const RunWindows &runWindows)
{
    if (const auto answered = answerCommandLine(argc, argv))
        return *answered;
    const Environment environment = std::getenv;
    const std::vector<std::string> arguments
        = optionArguments({argv, static_cast<std::size_t>(argc)});
    for (const auto &problem : {missingDisplay(environment, arguments),
             unusableScaleFactor(environment), tooTightLimit(processSoftLimit)}) {
        if (problem)
            return refuse(*problem);
    }

    // Taken before the program changes its own environment for its libraries.
    const QProcessEnvironment usersEnvironment = QProcessEnvironment::systemEnvironment();
#ifndef Q_OS_WIN
    disableAbsentSessionBus(environment);
    disableSilentBuses(environment, kBusPatience);
    preventRuntimeFolderCreation(environment);
#endif
    paintWithoutThreadPool();

#ifdef Q_OS_WIN
    // Windows has one windowing platform.
    QtCommandLine qt(arguments);
#else
    QtCommandLine qt(withPreferredPlatform(
        environment, arguments, [&environment] { return largestWaylandScale(environment); }));
#endif
    HeldQtMessages held(platformFailure(environment, qt.arguments()));
    std::optional<StartWatchdog> watchdog(std::in_place, kDisplayPatience,
        unansweredDisplay(environment, qt.arguments(), int(kDisplayPatience.count())));
    QApplication application(qt.count(), qt.pointers());
    if (const auto problem = unusableScreen(QGuiApplication::primaryScreen())) {
        held.discard();
        refuse(*problem);
        // At once, as when the platform fails: tearing down a platform without a screen is Qt's
        // own work for nothing (its framebuffer platform leaves its input handlers behind).
        std::_Exit(1);
    }
    held.release();
    askDisplay(*watchdog);
#ifndef Q_OS_WIN
    installDisplayLossMessage();
    installSelectionGuard();
    installAtSpiCallGuard();
#endif
    application.installEventFilter(new FirstExposure(watchdog, &application));
    const int status = runWindows(usersEnvironment);
    // Before the display's connection goes with the application object.
    watchdog.reset();
    return status;
}
