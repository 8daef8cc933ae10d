#pragma once

#include "Environment.h"

// Qt looks into the user's runtime folder (XDG_RUNTIME_DIR) while it starts, and where the
// variable is unset or names no folder of this user with mode 0700 (xvfb-run, ssh and cron
// sessions), it creates one, $TMPDIR/runtime-$USER, and leaves it behind. The program writes no
// files: here Qt's temporary folder becomes one in which no folder can be made, and a runtime
// folder that does not exist is no longer named, so the look-up finds nothing and creates
// nothing. Only for this process; the programs links start get the user's variables. Called
// before the application object exists.
void preventRuntimeFolderCreation(const Environment &environment);
