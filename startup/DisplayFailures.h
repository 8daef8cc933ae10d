#pragma once

#include "Environment.h"

#include <string>
#include <vector>

// The German lines the program prints as it ends with status 1 where the display fails it, each
// naming the display or platform Qt was given (qtArguments, the program's name first).

// For a windowing platform that failed to start: a display that cannot be reached, a platform that
// does not exist.
std::string platformFailure(
    const Environment &environment, const std::vector<std::string> &qtArguments);

// For a display that accepted the connection but did not answer within the seconds given; on
// Windows, for a first window Windows has not shown by then.
std::string unansweredDisplay(
    const Environment &environment, const std::vector<std::string> &qtArguments, int seconds);
