#pragma once

#include <QProcessEnvironment>

#include <functional>

// The program's windows: made, the first one shown, and run until the program ends, giving its
// exit status. They get the user's environment as it was when the program started, for the
// programs that links start.
using RunWindows = std::function<int(const QProcessEnvironment &usersEnvironment)>;

// The program from its first line: the command line answered (--help, --version), the display
// and scale checked, the user's environment taken, the process's own environment set for Qt and
// libdbus (session and accessibility bus, runtime folder, painting), the windowing platform
// chosen, then the application object made while Qt's messages are held and the watchdog bounds
// the wait for the display, the screen checked, and the windows run. Every wait before the first
// window is shown is bounded; where the program cannot run, it says why in one German line and
// ends with status 1.
int runProgram(int argc, char *argv[], const RunWindows &runWindows);
