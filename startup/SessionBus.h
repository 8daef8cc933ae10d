#pragma once

#include "Environment.h"

#include <chrono>

// Without a session bus address, libdbus looks for the user's bus in XDG_RUNTIME_DIR and, finding
// none, starts a bus of its own through dbus-launch: a dbus-daemon that outlives the program, and
// files under ~/.dbus. Where there is neither an address nor the user's bus, this gives the process
// an address that libdbus rejects before it does anything, so libdbus and Qt (its accessibility
// bridge included) do without a bus. Called before the application object exists.
void disableAbsentSessionBus(const Environment &environment);

// Where a bus does not answer by the time given, the process does without it, as without a bus:
// the session bus (DBUS_SESSION_BUS_ADDRESS, else the user's bus in XDG_RUNTIME_DIR) is given
// the address libdbus rejects at once, and the accessibility bus (AT_SPI_BUS_ADDRESS, else the
// one the session bus's org.a11y.Bus names) too, in AT_SPI_BUS_ADDRESS, which Qt's accessibility
// bridge reads first. A bus that is there and answers (slowly too, within the time) is kept, and
// with it assistive technology. Each bus gets the time given; an address of a transport other
// than a Unix socket is left to libdbus. Only for this process. Called after
// disableAbsentSessionBus, before the application object exists.
void disableSilentBuses(const Environment &environment, std::chrono::milliseconds patience);
