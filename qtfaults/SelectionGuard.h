#pragma once

#include "SelectionRequest.h"

#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QString>
#include <QtGui/qtguiglobal.h>

#include <cstddef>
#include <cstdint>
#include <optional>

// Answers MULTIPLE selection requests itself, so that Qt's X11 clipboard never reads one: Qt (6.4
// to 6.11 at least, QtFaults.h) copies past the end of its buffer when a requestor's ATOM_PAIR
// list has an odd length, so any client on the display could corrupt the program's heap while it
// owns a selection (text selected in a text box). The list is read once, whole; a malformed one
// (not of type ATOM_PAIR and format 32, not whole pairs, or longer than kMostPairs) is answered as
// a failed conversion (SelectionNotify with property None), as the X11 conventions have an owner
// refuse a target it cannot convert. Of a well-formed one, each of the first kMostConversions
// pairs whose target is text (or TARGETS) gets the selection's text in its property, and every
// other pair has its target replaced by None in the list, as the conventions have an owner report
// a pair it failed. The server is never grabbed, and the work is bounded, one round trip however
// long the list: no other client waits for the program, nor for the server busy with its work.
#if QT_CONFIG(xcb)
class SelectionGuard final : public QAbstractNativeEventFilter
{
public:
    // Takes the text of the selection or clipboard the program now holds (or none, when it has
    // lost it): requests are answered from it, never by asking the selection's owner.
    void remember(QClipboard::Mode mode);

    // The most target and property pairs one request may name, and of those the most converted
    // (a requestor names a few), with at most kMostBytesSent of text in all.
    static constexpr int kMostPairs = selectionrequest::kMostPairs;
    static constexpr std::size_t kMostConversions = selectionrequest::kMostConversions;
    static constexpr std::uint64_t kMostBytesSent = selectionrequest::kMostBytesSent;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    std::optional<QString> m_primary;
    std::optional<QString> m_clipboard;
};
#endif

// Installs the guard for the application's lifetime when the program runs on X11; elsewhere
// (Wayland, offscreen) it does nothing. Called once the application object exists.
void installSelectionGuard();
