#pragma once

#include "BusWire.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// A connection of the program's own to a D-Bus bus, made before Qt and libdbus make theirs, to
// learn whether the bus answers in time: libdbus waits up to 25 seconds for each answer (and for
// good while it authenticates), so a bus that accepts and never answers, or answers only slowly,
// would hold the program's first window for minutes. Every step (connecting, authenticating,
// saying Hello, each call) gives up at the deadline; the connection is closed with the object.
// The addresses are a D-Bus address list as libdbus reads it ("unix:path=...;unix:abstract=...");
// the first address of a Unix socket that takes the connection is the one probed, as libdbus
// connects to the first it can. POSIX only.
class BusProbe
{
public:
    using Deadline = std::chrono::steady_clock::time_point;

    // Connects, authenticates as this user and says Hello, all by the deadline.
    BusProbe(const std::string &addresses, Deadline deadline);
    ~BusProbe();
    BusProbe(const BusProbe &) = delete;
    BusProbe &operator=(const BusProbe &) = delete;

    // Whether the bus took this process as its client by the deadline.
    bool answered() const { return m_answered; }
    // Whether an address of the list was one the probe can reach at all (a Unix socket): others
    // (tcp, launchd) are left to libdbus.
    bool probed() const { return m_probed; }

    // The bus's answer to NameHasOwner(name), by the deadline.
    std::optional<bool> nameHasOwner(const std::string &name, Deadline deadline);
    // The accessibility bus's address, from org.a11y.Bus's GetAddress, by the deadline.
    std::optional<std::string> accessibilityBusAddress(Deadline deadline);

private:
    bool connectTo(const std::string &address, Deadline deadline);
    bool authenticate(Deadline deadline);
    bool sendAll(const std::string &bytes, Deadline deadline);
    bool receiveMore(Deadline deadline);
    std::optional<buswire::Message> call(const std::string &destination, const std::string &path,
        const std::string &interface, const std::string &member,
        const std::optional<std::string> &argument, Deadline deadline);

    int m_socket = -1;
    bool m_probed = false;
    bool m_answered = false;
    std::uint32_t m_serial = 0;
    std::string m_received;
};
