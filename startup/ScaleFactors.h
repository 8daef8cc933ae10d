#pragma once

#include "Environment.h"

#include <optional>
#include <string>

// Why the scale Qt is given cannot be used, in the German line the program prints before it ends
// with status 1, or nothing when it can: in QT_SCALE_FACTOR, in a screen's factor of
// QT_SCREEN_SCALE_FACTORS, as QT_FONT_DPI's dots per inch, or in their product. Qt takes any number
// it reads, and at 0, not a number or a factor so large that no window fits on any screen it opens
// no window and waits for good, or crashes; a value that is no number Qt ignores, and so does the
// check.
std::optional<std::string> unusableScaleFactor(const Environment &environment);
