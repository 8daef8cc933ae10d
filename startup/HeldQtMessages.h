#pragma once

#include <QString>
#include <QtGlobal>

#include <mutex>
#include <string>
#include <vector>

// Qt's messages while the windowing platform starts, held from construction: the platform's
// fatal error (an unreachable X server, say) ends the program with status 1 and the one line
// given instead of Qt's several lines and a core dump, and what libraries write straight to
// standard error meanwhile is held too (HeldErrorOutput.h). One hold at a time, as Qt has one
// message handler.
class HeldQtMessages
{
public:
    explicit HeldQtMessages(std::string failureLine);
    // Released if neither released nor discarded.
    ~HeldQtMessages();
    HeldQtMessages(const HeldQtMessages &) = delete;
    HeldQtMessages &operator=(const HeldQtMessages &) = delete;

    // The messages go on to the handler installed before, as Qt would have given them, but for
    // the failed look-ups of a runtime folder that the program withheld on purpose (see
    // RuntimeFolder.h); the held error output is written out, made safe.
    void release();
    // Dropped without a word, for a program that ends with its own line.
    void discard();

private:
    struct Message
    {
        QtMsgType type;
        std::string category;
        QString text;
    };

    static void holdOrFail(QtMsgType type, const QMessageLogContext &context, const QString &text);
    void stopHolding();

    std::string m_failureLine;
    QtMessageHandler m_before = nullptr;
    bool m_holding = true;
    // Qt may log from its other threads (D-Bus, an input method) while it starts.
    std::mutex m_lock;
    std::vector<Message> m_messages;
};
