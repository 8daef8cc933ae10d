#include "HeldQtMessages.h"

#include "HeldErrorOutput.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// The hold Qt's messages go to.
HeldQtMessages *current = nullptr;

// Qt's look-up of a runtime folder that does not exist or is not the user's alone, which the
// program provoked on purpose (RuntimeFolder.h): "QStandardPaths: XDG_RUNTIME_DIR not set, ...",
// "... wrong permissions on runtime directory ...", "... runtime directory ... is not owned by
// ...".
bool runtimeFolderLookUp(const QString &text)
{
    return text.startsWith(QLatin1String("QStandardPaths: "))
        && text.contains(QLatin1String("runtime"));
}

} // namespace

HeldQtMessages::HeldQtMessages(std::string failureLine)
    : m_failureLine(std::move(failureLine))
{
    current = this;
    m_before = qInstallMessageHandler(holdOrFail);
    held_error_output::hold();
}

HeldQtMessages::~HeldQtMessages()
{
    if (m_holding)
        release();
}

void HeldQtMessages::holdOrFail(
    QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        held_error_output::drop();
        std::fprintf(stderr, "%s\n", current->m_failureLine.c_str());
        std::_Exit(1);
    }
    const std::lock_guard held(current->m_lock);
    current->m_messages.push_back({type, context.category ? context.category : "", text});
}

void HeldQtMessages::stopHolding()
{
    qInstallMessageHandler(m_before);
    m_holding = false;
    current = nullptr;
}

void HeldQtMessages::release()
{
    stopHolding();
    held_error_output::release();
    std::vector<Message> messages;
    {
        const std::lock_guard held(m_lock);
        messages = std::exchange(m_messages, {});
    }
    for (const Message &message : messages) {
        if (runtimeFolderLookUp(message.text))
            continue;
        const QMessageLogger logger(
            nullptr, 0, nullptr, message.category.empty() ? nullptr : message.category.c_str());
        switch (message.type) {
        case QtDebugMsg:
            logger.debug("%s", qPrintable(message.text));
            break;
        case QtInfoMsg:
            logger.info("%s", qPrintable(message.text));
            break;
        case QtWarningMsg:
            logger.warning("%s", qPrintable(message.text));
            break;
        case QtCriticalMsg:
        case QtFatalMsg:
            logger.critical("%s", qPrintable(message.text));
            break;
        }
    }
}

void HeldQtMessages::discard()
{
    stopHolding();
    held_error_output::drop();
    const std::lock_guard held(m_lock);
    m_messages.clear();
}
