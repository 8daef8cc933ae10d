#pragma once

// Gives assistive technology the program's own view of its controls and windows: list boxes as
// lists of entries and the text box edited by its own rules where Qt's interfaces fail
// (QtFaults.h), link labels as links to press, texts that act on another control as its label,
// panels as groups, the splash as a notification and plain top-level widgets as windows. Called
// once, before any window is read.
void installAccessibleInterfaces();
