#include "RuntimeFolder.h"

#include <QByteArray>

#ifndef Q_OS_MACOS
#include <sys/stat.h>
#include <unistd.h>
#endif

void preventRuntimeFolderCreation(const Environment &environment)
{
#ifdef Q_OS_MACOS
    Q_UNUSED(environment);
#else
    const char *runtime = environment("XDG_RUNTIME_DIR");
    struct stat status = {};
    const bool exists = runtime && *runtime && ::stat(runtime, &status) == 0;
    constexpr mode_t kPermissionBits = 07777;
    if (exists && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid()
        && (status.st_mode & kPermissionBits) == S_IRWXU)
        return;
    // Qt makes a runtime folder it was named but that does not exist.
    if (runtime && *runtime && !exists)
        qunsetenv("XDG_RUNTIME_DIR");
    // Never a folder, so no folder can be made in it.
    qputenv("TMPDIR", QByteArrayLiteral("/dev/null"));
#endif
}
