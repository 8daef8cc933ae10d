#pragma once

// Stands between Qt's AT-SPI bridge and the calls other programs on the accessibility bus make:
// edits of text that Qt's bridge would make on an object without editable text (the application,
// a window, a menu) are refused, as are insertions of more characters than the text given holds,
// and the extents of a range outside the text. Qt's bridge edits such an object's name itself,
// with the places as given, and crashes on a range that ends before it starts; it lengthens an
// inserted text to the length named, and measures a range character by character (QtFaults.h).
// Installed once the application object exists; nothing where Qt has no AT-SPI bridge.
void installAtSpiCallGuard();
