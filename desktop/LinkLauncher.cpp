#include "LinkLauncher.h"

#ifdef Q_OS_WIN
#include <QWidget>
#include <qt_windows.h>
#include <shellapi.h>
#else
#include <QProcess>
#include <QStringList>
#endif

#include <utility>

DesktopLinkLauncher::DesktopLinkLauncher(QProcessEnvironment usersEnvironment)
    : m_usersEnvironment(std::move(usersEnvironment))
{ }

void DesktopLinkLauncher::launch(QWidget *owner, const QString &text, ShowMode mode)
{
#ifdef Q_OS_WIN
    const auto window = owner ? reinterpret_cast<HWND>(owner->winId()) : nullptr;
    ShellExecuteW(window, L"open", reinterpret_cast<const wchar_t *>(text.utf16()), nullptr,
        nullptr, static_cast<int>(mode));
#else
    // Free desktops have no owner window or show mode for xdg-open; the text is one argument,
    // so no character of it can change what runs. The mail program or browser gets the user's
    // environment, not what was set for this program.
    Q_UNUSED(owner);
    Q_UNUSED(mode);
    QProcess process;
    process.setProgram(QStringLiteral("xdg-open"));
    process.setArguments({text});
    process.setProcessEnvironment(m_usersEnvironment);
    process.startDetached();
#endif
}
