#include "UserNotice.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <QString>
#include <qt_windows.h>
#else
#include <cstdio>
#endif

void tellUser(const std::string &line)
{
#ifdef Q_OS_WIN
    // A box of its own thread, owned by no window: the program's windows may be hung or unmade.
    const QString text = QString::fromStdString(line);
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(text.utf16()), L"ZORVANO - Zwinkerbuch",
        MB_OK | MB_ICONERROR | MB_SETFOREGROUND | MB_TASKMODAL);
#else
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
#endif
}
