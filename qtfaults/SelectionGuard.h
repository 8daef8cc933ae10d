#pragma once

#include "SelectionRequest.h"

#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QString>
#include <QtGui/qtguiglobal.h>

#include <cstddef>
#include <cstdint>
#include <optional>

// Answers MULTIPLE selection requests itself, so that Qt's X11 clipboard, which copies past its
// buffer on an odd-length list, never reads one (QtFaults.h). As the X11 conventions have an owner
// answer, a malformed list (SelectionRequest.h) is a failed conversion (property None), and of a
// well-formed one the first kMostConversions pairs whose target is text or TARGETS get the text and
// every other pair's target becomes None. One round trip a request, the server never grabbed: no
// other client waits for the program.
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
