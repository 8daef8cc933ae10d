#include "SessionBus.h"

#include "BusProbe.h"

#include <QByteArray>

#include <optional>
#include <string>

#ifndef Q_OS_MACOS
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An address of no known transport: libdbus fails to connect at once, without a process, a file
// or a socket.
constexpr char kDisabled[] = "disabled:";

// libdbus takes $XDG_RUNTIME_DIR/bus for the session bus when it is a socket of this user; without
// it, or an address, it starts a dbus-daemon and writes files under ~/.dbus.
std::string usersBus(const Environment &environment)
{
    if (!isSet(environment, "XDG_RUNTIME_DIR"))
        return {};
    const std::string path = std::string(environment("XDG_RUNTIME_DIR")) + "/bus";
    struct stat status = {};
    if (::stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode)
        && status.st_uid == ::getuid())
        return path;
    return {};
}

// The session bus's address as libdbus finds it.
std::string sessionBusAddress(const Environment &environment)
{
    if (isSet(environment, "DBUS_SESSION_BUS_ADDRESS"))
        return environment("DBUS_SESSION_BUS_ADDRESS");
    const std::string path = usersBus(environment);
    return path.empty() ? path : "unix:path=" + path;
}

BusProbe::Deadline after(std::chrono::milliseconds patience)
{
    return std::chrono::steady_clock::now() + patience;
}

} // namespace
#endif

void disableAbsentSessionBus(const Environment &environment)
{
#ifdef Q_OS_MACOS
    Q_UNUSED(environment);
#else
    // Only for this process: the programs links start get the user's environment.
    if (sessionBusAddress(environment).empty())
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray(kDisabled));
#endif
}

void disableSilentBuses(const Environment &environment, std::chrono::milliseconds patience)
{
#ifdef Q_OS_MACOS
    Q_UNUSED(environment);
    Q_UNUSED(patience);
#else
    // Each bus gets the time given; an address of a transport other than a Unix socket is left to
    // libdbus (not probed).
    BusProbe session(sessionBusAddress(environment), after(patience));
    if (session.probed() && !session.answered())
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray(kDisabled));
    // Qt's bridge takes AT_SPI_BUS_ADDRESS where it is set, and otherwise asks the session bus
    // whether org.a11y.Bus is there before it asks for its address.
    std::optional<std::string> accessibility;
    if (isSet(environment, "AT_SPI_BUS_ADDRESS")) {
        accessibility = environment("AT_SPI_BUS_ADDRESS");
    } else if (session.answered()) {
        const auto deadline = after(patience);
        const std::optional<bool> owned = session.nameHasOwner("org.a11y.Bus", deadline);
        if (owned == false)
            return;
        if (owned)
            accessibility = session.accessibilityBusAddress(deadline);
        if (!accessibility) {
            qputenv("AT_SPI_BUS_ADDRESS", QByteArray(kDisabled));
            return;
        }
    }
    if (!accessibility)
        return;
    const BusProbe bus(*accessibility, after(patience));
    if (bus.probed() && !bus.answered())
        qputenv("AT_SPI_BUS_ADDRESS", QByteArray(kDisabled));
#endif
}
