#pragma once

#include <QClipboard>
#include <QString>

#include <functional>

class QObject;

// Reads the text of the clipboard or the primary selection on X11 without waiting for its owner:
// Qt's X11 clipboard asks the owner for its formats first and waits for each answer in a loop of
// its own, so an owner that is slow, silent or lists a great many formats leaves the program
// without an answer for seconds (QtFaults.h). The reader has its own connection to the
// display DISPLAY names (the one Qt's X11 platform opens) and a window of its own, asks for UTF-8
// text at once (Latin-1 where the owner refuses that) and takes the answer as the event loop brings
// it: at most mostBytes bytes, the first, within two seconds of the request, or nothing. A text the
// program holds itself is Qt's, and read at once.
namespace clipboardreader {

// How long a paste may take: a local owner hands over even a full box's text within a fraction of
// a second, also on a loaded machine, and a paste that lands later would surprise the one who
// asked for it.
inline constexpr int kDeadlineMs = 2000;

// Whether the selections are read this way: on X11, where the defence is on and the reader
// connects to the display.
bool inUse();

// Asks for mode's text and hands it to done, in receiver's thread, once it has come (not if
// receiver is gone by then); a refusal or a paste that times out hands over nothing. One paste at
// a time: asked again while one is under way, it ignores that request. False where the reader is
// not in use: Qt's clipboard is the one to read.
bool read(QClipboard::Mode mode, qsizetype mostBytes, QObject *receiver,
    std::function<void(const QString &)> done);

} // namespace clipboardreader
