#include "SessionBus.h"

#include "OwnEnvironment.h"

#include <QByteArray>

#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// libdbus takes $XDG_RUNTIME_DIR/bus for the session bus when it is a socket of this user.
bool userBusListens(const Environment &environment)
{
    if (!isSet(environment, "XDG_RUNTIME_DIR"))
        return false;
    const std::string path = std::string(environment("XDG_RUNTIME_DIR")) + "/bus";
    struct stat status = {};
    return ::stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode)
        && status.st_uid == ::getuid();
}

} // namespace
#endif

void disableAbsentSessionBus(const Environment &environment)
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    Q_UNUSED(environment);
#else
    // An address of no known transport: libdbus fails to connect at once, without a process,
    // a file or a socket. Only for this process: the programs links start get the user's
    // environment back.
    if (!isSet(environment, "DBUS_SESSION_BUS_ADDRESS") && !userBusListens(environment))
        own_environment::set("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("disabled:"));
#endif
}
