#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// What the Wayland scale probe reads of the wire format, without sockets: each message is its
// object's id, then its size in bytes and its opcode, then its arguments, all in 32-bit words of
// the host's byte order; a string is its length with the closing zero, then its bytes padded to a
// whole word.
namespace waylandwire {

struct Event
{
    std::uint32_t object = 0;
    std::uint16_t opcode = 0;
    std::vector<std::uint32_t> arguments;
};

enum class Framing { Incomplete, Whole, Malformed };
// The first event of the bytes received so far, and its length where it is whole; malformed
// where its size is shorter than its header or not whole words.
struct Received
{
    Framing framing = Framing::Incomplete;
    std::size_t length = 0;
    Event event;
};
Received firstEvent(std::span<const char> received);

// The interface a registry's global names (its arguments: name, interface, version), or empty
// where the string does not fit its arguments.
std::string globalInterface(const std::vector<std::uint32_t> &arguments);

} // namespace waylandwire
