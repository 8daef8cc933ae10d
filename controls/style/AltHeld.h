#pragma once

// Whether the Alt key is held down in the program now: desktops underline the letters that choose
// menu items only then. The first call starts watching the keyboard; as Alt goes down or up,
// every widget is drawn again.
bool altHeld();
