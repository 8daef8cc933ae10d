#pragma once

#include <QProcessEnvironment>

// The variables the program changes in its own environment for its libraries (Qt, libdbus), and
// the environment as the user gave it, which the programs that links start receive: they are the
// user's programs and must not inherit what was set for this one.
namespace own_environment {

// Sets or unsets a variable for this process, remembering the user's value the first time.
void set(const char *name, const QByteArray &value);
void unset(const char *name);

// This process's environment with every change made through set() and unset() undone.
QProcessEnvironment users();

} // namespace own_environment
