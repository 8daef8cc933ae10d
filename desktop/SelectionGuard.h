#pragma once

#include <QAbstractNativeEventFilter>
#include <QtGui/qtguiglobal.h>

// Refuses malformed MULTIPLE selection requests before Qt's X11 clipboard reads them: Qt (6.4 to
// 6.11 at least, QtFaults.h) copies past the end of its buffer when a requestor's ATOM_PAIR list
// has an odd length, so any client on the display could corrupt the program's heap while it owns
// a selection (text selected in a text box). A request is well formed when its property is of
// type ATOM_PAIR and format 32 and holds whole pairs; every other one is answered as a failed
// conversion (SelectionNotify with property None), as the X11 conventions have an owner refuse a
// target it cannot convert. Well-formed requests go on to Qt, with the server grabbed until Qt has
// read the property, so that no client can change it between the check and Qt's read.
#if QT_CONFIG(xcb)
class SelectionGuard final : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
};
#endif

// Installs the guard for the application's lifetime when the program runs on X11; elsewhere
// (Wayland, offscreen) it does nothing. Called once the application object exists.
void installSelectionGuard();
