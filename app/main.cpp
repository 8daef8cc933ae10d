#include "CommandLine.h"
#include "CursorSource.h"
#include "DisplayCheck.h"
#include "LinkLauncher.h"
#include "ProcessLimits.h"
#include "Program.h"
#include "RandomSource.h"
#include "RuntimeFolder.h"
#include "SelectionGuard.h"
#include "SessionBus.h"
#include "StartWatchdog.h"
#include "WaylandScale.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// A display answers in milliseconds, a busy remote one within seconds.
constexpr std::chrono::seconds kDisplayPatience {10};

} // namespace

int main(int argc, char *argv[])
{
    if (const auto answered = answerCommandLine(argc, argv))
        return *answered;
    const std::vector<std::string> arguments
        = optionArguments({argv, static_cast<std::size_t>(argc)});
    for (const auto &problem : {missingDisplay(std::getenv, arguments),
             unusableScaleFactor(std::getenv), tooTightLimit(processSoftLimit)}) {
        if (problem) {
            std::fprintf(stderr, "%s\n", problem->c_str());
            return 1;
        }
    }
    disableAbsentSessionBus(std::getenv);
    preventRuntimeFolderCreation(std::getenv);
    paintWithoutThreadPool();

    // Qt keeps and edits its command line for as long as the application object lives.
    std::vector<std::string> qtArguments = withPreferredPlatform(
        std::getenv, arguments, [] { return largestWaylandScale(std::getenv); });
    std::vector<char *> qtArgv;
    for (std::string &argument : qtArguments)
        qtArgv.push_back(argument.data());
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(qtArguments.size());

    installPlatformFailureHandler(platformFailure(std::getenv, qtArguments));
    std::optional<StartWatchdog> watchdog(std::in_place, kDisplayPatience,
        unansweredDisplay(std::getenv, qtArguments, int(kDisplayPatience.count())));
    QApplication application(qtArgc, qtArgv.data());
    watchdog.reset();
    if (const auto problem = unusableScreen(QGuiApplication::primaryScreen())) {
        discardHeldMessages();
        std::fprintf(stderr, "%s\n", problem->c_str());
        // At once, as when the platform fails: tearing down a platform without a screen is Qt's
        // own work for nothing (its framebuffer platform leaves its input handlers behind).
        std::_Exit(1);
    }
    removePlatformFailureHandler();
    installDisplayLossMessage();
    installSelectionGuard();
    prepareApplication();

    DesktopLinkLauncher launcher;
    DesktopCursor cursor;
    LinearCongruentialRandom random;
    Program program(launcher, cursor, random);
    program.FrmSplash.show();
    // A splash is not given the focus unasked; it asks, so the keyboard can close it.
    program.FrmSplash.activateWindow();
    return QApplication::exec();
}
