#pragma once

#include <string>

// Tells the user the one line the program ends with: on standard error, or on Windows, where a
// program with windows has no console to print to, in a message box of its own, waiting until
// the user closes it. Safe from any thread, also while the main thread hangs.
void tellUser(const std::string &line);
