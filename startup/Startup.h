#pragma once

#include <QProcessEnvironment>

#include <functional>

// The program's windows: made, the first one shown, and run until the program ends, giving its
// exit status. They get the user's environment as it was when the program started, for the
// programs that links start.
using RunWindows = std::function<int(const QProcessEnvironment &usersEnvironment)>;

// The program from its first line to its end: the command line answered, the display, scale and
// limits checked, the process's environment set for Qt and libdbus, the application object made
// with the defences against Qt's faults, and the windows run. Every wait before the first window
// is bounded; where the program cannot run, it says why in one German line and ends with status 1.
int runProgram(int argc, char *argv[], const RunWindows &runWindows);
