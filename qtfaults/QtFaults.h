#pragma once

// The faults of Qt the program defends itself against, one switch each: 1 where the Qt the
// program is built with needs the defence, 0 where it has no such fault. Each names its tests as
// CTest entries (ctest -R NAME; qtfault_SWITCH runs a Qt Test's own function) and what they showed
// with the defence off on Qt 6.4.2 (Debian 12), 6.8.2 (Debian 13) and 6.11.2 (unstable). At a Qt
// upgrade, configure with the defence left out
// (-DZW_QT_DEFENCES_OFF="ZW_QT_GUARD_MULTIPLE_REQUESTS;..." in a build folder of its own, with the
// asan preset where the test needs the sanitizers; the no-defences preset leaves out all), run the
// tests it names, and move the versions: a fault is mended where those tests pass without the
// defence. The switches a Qt version turns on: cmake -P qtfaults/list.cmake 6.11 [windows].

#include <QtGlobal>

// A MULTIPLE selection request whose ATOM_PAIR list has an odd length makes Qt's X11 clipboard
// copy past the end of its buffer: any client on the display can corrupt the program's heap
// while it owns a selection. Defence: SelectionGuard answers MULTIPLE requests itself, so Qt
// never reads one. Test: e2e_real_window.selection_multiple_requests under the sanitizers,
// "MULTIPLE with an odd-length list is refused". Without it, 6.4.2 overflows the heap
// (AddressSanitizer: heap-buffer-overflow in memcpy), and 6.8.2 and 6.11.2 copy past the buffer
// too, where their fortified memcpy ends the program.
#ifndef ZW_QT_GUARD_MULTIPLE_REQUESTS
#define ZW_QT_GUARD_MULTIPLE_REQUESTS 1
#endif

// QTextEdit imports a Markdown offer (and reads the files its pictures name) whatever
// acceptRichText says. Defence: TextBox inserts the offer's plain text itself. Tests:
// qtfault_ZW_QT_PASTE_MARKDOWN_AS_PLAIN_TEXT (tst_textbox, takesThePlainTextOfAnOffer);
// e2e_real_window.offered_markdown, "Markdown offer, ...". Without it,
// 6.4.2, 6.8.2 and 6.11.2 all take the Markdown, and 6.8.2 opens the pictures' files.
#ifndef ZW_QT_PASTE_MARKDOWN_AS_PLAIN_TEXT
#define ZW_QT_PASTE_MARKDOWN_AS_PLAIN_TEXT 1
#endif

// QTextEdit reads the first format of an offer that has none (an empty clipboard or selection)
// and crashes. Defence: TextBox leaves an offer without formats alone. Test:
// e2e_real_window.paste_into_the_meaning_box, "pasting an empty clipboard or selection leaves the
// program running". Without it 6.4.2 crashes; 6.8.2 and 6.11.2 do not.
#ifndef ZW_QT_IGNORE_EMPTY_OFFERS
#define ZW_QT_IGNORE_EMPTY_OFFERS (QT_VERSION < QT_VERSION_CHECK(6, 8, 2))
#endif

// A screen reader that connects as the event loop starts is not told of a window that already
// had the focus: Qt tells accessibility observers before its bridge to the reader is ready.
// Defence: the splash announces itself again once the bridge is up. Test: e2e_orca, "program
// start: the splash's name". Without it, the test passed on 6.4.2, 6.8.2 and 6.11.2 (three runs
// each, Orca already running as the program starts): the race depends on when the reader
// connects, so the defence stays on every version.
#ifndef ZW_QT_ANNOUNCE_SPLASH_AGAIN
#define ZW_QT_ANNOUNCE_SPLASH_AGAIN 1
#endif

// Asked for the icon of a menu bar's extension button, the style loads every image and icon
// plugin, though the button is seldom shown. Defence: DesignStyle fetches that icon
// when it is first drawn. Test: e2e_real_window.nothing_probed_at_start, "no image or icon
// plugin is looked for or loaded". Without it, 6.4.2, 6.8.2 and 6.11.2 all load them at start.
#ifndef ZW_QT_DEFER_EXTENSION_ICONS
#define ZW_QT_DEFER_EXTENSION_ICONS 1
#endif

// Qt's AT-SPI bridge answers a table's IsSelected, GetRowExtentAt, GetColumnExtentAt,
// GetRowHeader and GetRowColumnExtentsAtIndex for a cell out of range by dereferencing the null
// cell Qt's list views give for it: any program on the accessibility bus can crash the program
// through a list box. Defence: list boxes are lists of entries (ListAccessible.cpp), with
// no table for those calls to reach. Test: e2e_atspi.list_table_calls_out_of_range, "a table's
// calls for a cell out of range leave the program running". Without it, 6.4.2 crashes; 6.8.2
// and 6.11.2 do not.
#ifndef ZW_QT_LIST_WITHOUT_TABLE
#define ZW_QT_LIST_WITHOUT_TABLE (QT_VERSION < QT_VERSION_CHECK(6, 8, 2))
#endif

// Qt's accessible interface of a text box edits the document itself, past the box's own input
// handling, and takes positions as given: over AT-SPI any program on the accessibility bus can put
// any amount of text in the box (a word of 300,000 letters takes half a minute to lay out), and
// positions outside the text crash it in QTextCursor::selectedText. Defence: the text box has an
// interface of its own (TextBoxAccessible.cpp) that edits through TextBox::replaceRange and
// puts every position within the text. Test: e2e_atspi.meaning_box_edits_keep_to_bounds, "edits
// over AT-SPI keep to the box's bounds". Without it, 6.4.2, 6.8.2 and 6.11.2 all take the 300,000
// letters of one word (and lay them out for 3 to more than 5 seconds a call) and every letter after
// them. Left to Qt: the bridge lengthens an inserted text to the length the caller names without
// filling it (what it inserts is whatever its memory held), and asks for the place of every
// character of a range it is given (the interface answers at once for places outside the text).
#ifndef ZW_QT_TEXT_BOX_OWN_EDITS
#define ZW_QT_TEXT_BOX_OWN_EDITS 1
#endif

// At a screen scale other than 1 the style's frame of a list box or text box loses whole sides:
// the style draws its line in logical pixels, across the screen's pixel boundaries, and the
// widget's clip and its viewport, each rounded to the screen's pixels on its own, cover it.
// Defence: DesignStyle draws those frames on the screen's pixels. Test:
// qtfault_ZW_QT_FRAMES_ON_SCREEN_PIXELS (tst_controlframes). Without it, 6.4.2 and 6.8.2 lose sides
// at 1.25, 1.5 and 1.75 (the text box's left and right at 1.25; the term list's top, left and right
// and the text box's top at 1.5) and leave a line of the face between other sides and the inside,
// at 2 too; 6.11.2 loses sides at 1.25, 1.5 and 1.75 (at 1.25 the top, left and right of
// both); 6.8.2 for Windows, under wine with the native style, loses sides of the term list's line
// at 1.5, 1.75 and 2 and draws the text box's frame over the face outside it, partly in stray
// colours, at every scale, so the defence stays on every version.
#ifndef ZW_QT_FRAMES_ON_SCREEN_PIXELS
#define ZW_QT_FRAMES_ON_SCREEN_PIXELS 1
#endif

// Qt's default answer to assistive technology's question for the word or sentence at a place
// searches on past the end of the text for good when the place is the text's end (-1 in AT-SPI's
// GetTextAtOffset): any program on the accessibility bus can hang the program through the text
// box. Defence: the text box's interface finds its segments itself (TextSegments.h). Test:
// e2e_atspi_sweep, "every call on every object is answered". Without it, 6.4.2 hangs on
// GetTextAtOffset(0, 1) and 6.8.2 on GetStringAtOffset(0, 1); 6.11.2 answers every call.
#ifndef ZW_QT_OWN_TEXT_SEGMENTS
#define ZW_QT_OWN_TEXT_SEGMENTS (QT_VERSION < QT_VERSION_CHECK(6, 11, 2))
#endif

// Qt's AT-SPI bridge edits the name of an object without editable text (the application, a
// window, the menu bar, a menu or its items) when asked to edit its text, with the places as
// given: a range that ends before it starts (DeleteText(0, -2147483648), CutText to -1) crashes
// it in QString::replace, and an insertion far past the end (position or length 2147483647)
// makes a string of 4 GiB. It lengthens an inserted text to the length named, for every object;
// it asks for the place of every character of a range (2,147,483,648 of them from -2147483648),
// and leaves GetBoundedRanges unanswered. Defence: AtSpiCallGuard refuses edits of objects
// without editable text, insertions longer than their text, ranges outside the text and
// GetBoundedRanges. Test: e2e_atspi_sweep, "every call on every object is answered". Without it,
// 6.4.2, 6.8.2 and 6.11.2 all crash (SIGSEGV) on InsertText(0, "x", 2147483647) to the
// application, and 6.4.2 does not answer GetRangeExtents(-2147483648, 0, 0) within seconds (it
// asks for 2,147,483,648 places). Windows has no AT-SPI.
#ifndef ZW_QT_GUARD_ATSPI_EDITS
#ifdef Q_OS_WIN
#define ZW_QT_GUARD_ATSPI_EDITS 0
#else
#define ZW_QT_GUARD_ATSPI_EDITS 1
#endif
#endif

// On a menu bar stepped along by keyboard, the letter of a command on the bar itself ("Info")
// only selects it, and once a menu has been open no letter chooses anything on the bar. Defence:
// MenuBarLetters chooses the bar's item by its letter. Test:
// qtfault_ZW_QT_MENU_BAR_LETTERS (tst_keyboard, menuItemByLetter, "I on the bar: Info"). Without
// it, 6.4.2, 6.8.2 and 6.11.2 all only select "Info".
#ifndef ZW_QT_MENU_BAR_LETTERS
#define ZW_QT_MENU_BAR_LETTERS 1
#endif

// Qt fills a large gradient (the style's scroll bars) in pieces on a pool of threads, 5 to 10 of
// them, each with its stack and memory arena, for fills of a few hundred rows: Qt 6.4 on its global
// pool, later versions on a pool of their own, left out where QT_NO_GUI_THREADPOOL is set as Qt
// first paints. Defence: paintWithoutThreadPool (PaintingThreads.h) caps the global pool at one
// thread and sets the variable, for the program alone (the programs links start get the user's
// environment). Test: e2e_hidpi (both scenarios), "the lexicon window is drawn without a pool of
// threads". Without it, 6.4.2 paints on 5 to 10 pooled threads (6 at scale 1, 8 at 2 in the test),
// and anonymous memory settles 0.2 MiB higher (3.2 MiB with it); the fills take no time the bench
// can measure.
#ifndef ZW_QT_PAINT_WITHOUT_THREAD_POOL
#define ZW_QT_PAINT_WITHOUT_THREAD_POOL 1
#endif

// Qt forgets that the keyboard is in use in a window (Qt::WA_KeyboardFocusChange) as it activates
// it, so a window a key opened shows no focus mark. Defence: FocusMarks sets the window's flag
// again as the focus enters it (FocusOnActivation.h). Tests:
// qtfault_ZW_QT_KEEP_FOCUS_MARKS_ON_ACTIVATION (tst_keyboard,
// focusShownAtOnceOnlyInAWindowAKeyOpened); e2e_real_window.focus_marks_follow_keys_and_mouse.
// Without it, 6.11.2 shows no focus in any row of the Qt Test; 6.4.2 passes both tests and 6.8.2
// the whole of tst_keyboard, so the defence is on from the versions after 6.8.2.
#ifndef ZW_QT_KEEP_FOCUS_MARKS_ON_ACTIVATION
#define ZW_QT_KEEP_FOCUS_MARKS_ON_ACTIVATION (QT_VERSION > QT_VERSION_CHECK(6, 8, 2))
#endif

// Qt's X11 clipboard asks the owner of the clipboard or primary selection for its formats before
// it reads the text, and waits for each answer in a loop of its own, up to 5 s a request: an owner
// that is silent, slow or lists a great many formats leaves the program without an answer to
// anything for seconds, and the context menu reads the formats before it opens. Defence: the text
// box reads the selections itself, without waiting (ClipboardReader.h). Test:
// e2e_clipboard_owners. Without it, the window manager's ping goes unanswered on 6.4.2 for 9.9 s
// (a silent owner, Ctrl+V or the middle button), 5.0 s (INCR chunks without end) and 4.6 s
// (200,001 formats); on 6.8.2 for 34.9 s, 5.0 s and 3.6 s; on 6.11.2 for 34.9 s, 5.0 s and
// 13.1 s. The context menu opens only after 4 to 10 s on all three.
#ifndef ZW_QT_READ_CLIPBOARD_WITHOUT_WAITING
#define ZW_QT_READ_CLIPBOARD_WITHOUT_WAITING 1
#endif
