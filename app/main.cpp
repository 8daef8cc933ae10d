#include "CommandLine.h"
#include "CursorSource.h"
#include "DisplayCheck.h"
#include "LinkLauncher.h"
#include "Program.h"
#include "RandomSource.h"
#include "SessionBus.h"
#include "WaylandScale.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char *argv[])
{
    if (const auto answered = answerCommandLine(argc, argv))
        return *answered;
    const std::vector<std::string> arguments {argv, argv + argc};
    if (const auto problem = missingDisplay(std::getenv, arguments)) {
        std::fprintf(stderr, "%s\n", problem->c_str());
        return 1;
    }
    disableAbsentSessionBus(std::getenv);

    // Qt keeps and edits its command line for as long as the application object lives.
    std::vector<std::string> qtArguments = withPreferredPlatform(
        std::getenv, arguments, [] { return largestWaylandScale(std::getenv); });
    std::vector<char *> qtArgv;
    for (std::string &argument : qtArguments)
        qtArgv.push_back(argument.data());
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(qtArguments.size());

    installPlatformFailureHandler();
    QApplication application(qtArgc, qtArgv.data());
    removePlatformFailureHandler();
    if (const auto problem = unusableScreen(QGuiApplication::primaryScreen())) {
        std::fprintf(stderr, "%s\n", problem->c_str());
        return 1;
    }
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
