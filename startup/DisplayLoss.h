#pragma once

// Once the program runs: Qt's messages are printed as Qt prints them, but for the display's loss
// (the X server ended or the connection to it broke), which Qt reports in English as it ends the
// program: that is said in one German line, as every message of the program's own, and the
// program ends at once with status 1.
void installDisplayLossMessage();
