#pragma once

#include <optional>
#include <string>

class QScreen;

// Why the program cannot draw on its screen, in the German line it prints before it ends with
// status 1, or nothing when it can: without any screen (a framebuffer platform without a
// framebuffer) no window can be created, and on a screen of fewer than 15 bits of colour (an 8-bit
// X screen, with a colour palette) Qt paints nothing and later crashes. Asked once the application
// object exists, before any window does.
std::optional<std::string> unusableScreen(const QScreen *screen);
