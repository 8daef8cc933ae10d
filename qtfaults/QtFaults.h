#pragma once

// The faults of Qt the program defends itself against, one switch each: 1 where the Qt the
// program is built with needs the defence. Each names the Qt versions whose real-window test was
// run with the defence off, what that showed, and the test that shows it; where a Qt version
// mends the fault, the switch is off from that version on. At a Qt upgrade, configure with
// -DZW_QT_DEFENCES=OFF (every switch 0), run the tests named here, and move the versions.

#include <QtGlobal>

#ifdef ZW_WITHOUT_QT_DEFENCES
#define ZW_QT_DEFENCES 0
#else
#define ZW_QT_DEFENCES 1
#endif

// A MULTIPLE selection request whose ATOM_PAIR list has an odd length makes Qt's X11 clipboard
// copy past the end of its buffer: any client on the display can corrupt the program's heap
// while it owns a selection. Defence: SelectionGuard refuses malformed MULTIPLE requests.
// Test: e2e_real_window, "MULTIPLE with an odd-length list is refused", under the sanitizers.
#define ZW_QT_GUARD_MULTIPLE_REQUESTS ZW_QT_DEFENCES

// QTextEdit imports a Markdown offer (and loads the pictures it names) whatever acceptRichText
// says, and reads the first format of an offer that has none. Defence: TextBox inserts the
// offer's plain text itself. Tests: tst_textbox, takesThePlainTextOfAnOffer; e2e_real_window,
// "a Markdown offer".
#define ZW_QT_PASTE_PLAIN_TEXT_ITSELF ZW_QT_DEFENCES

// A screen reader that connects as the event loop starts is not told of a window that already
// had the focus: Qt tells accessibility observers before its bridge to the reader is ready.
// Defence: the splash announces itself again once the bridge is up. Test: e2e_orca, "program
// start: the splash's name".
#define ZW_QT_ANNOUNCE_SPLASH_AGAIN ZW_QT_DEFENCES

// Asked for the icon of a menu bar's extension button, the style loads every image plugin, though
// the button is seldom shown. Defence: ClassicIndicatorStyle fetches that icon when it is first
// drawn. Test: e2e_real_window, "no image or icon plugin is looked for or loaded".
#define ZW_QT_DEFER_EXTENSION_ICONS ZW_QT_DEFENCES
