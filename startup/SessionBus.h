#pragma once

#include "Environment.h"

#include <chrono>

// Where there is neither a session bus address nor the user's bus, gives the process one that
// libdbus rejects at once, so that libdbus and Qt do without a bus. Else libdbus starts a bus of
// its own (dbus-launch), which outlives the program. Before the application object exists.
void disableAbsentSessionBus(const Environment &environment);

// Gives the session bus and the accessibility bus that do not answer within patience each the
// address libdbus rejects, so that the process does without them; a bus that answers is kept, and
// with it assistive technology. libdbus waits 25 seconds for each answer, which would hold the
// first window for minutes. After disableAbsentSessionBus, before the application object exists.
void disableSilentBuses(const Environment &environment, std::chrono::milliseconds patience);
