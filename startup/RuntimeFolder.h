#pragma once

#include "Environment.h"

// Keeps Qt from creating a runtime folder, for this process only: the variable of one that does not
// exist is unset, and Qt's temporary folder becomes one in which no folder can be made. Where
// XDG_RUNTIME_DIR names no folder of this user with mode 0700 (xvfb-run, ssh, cron), Qt creates
// $TMPDIR/runtime-$USER and leaves it behind. Before the application object exists.
void preventRuntimeFolderCreation(const Environment &environment);
