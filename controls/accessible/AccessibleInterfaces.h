#pragma once

// Lets assistive technology see link labels as links it can press, and the program's plain
// top-level widgets as windows. Called once, before any window is read.
void installAccessibleInterfaces();
