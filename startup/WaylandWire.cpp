#include "WaylandWire.h"

#include <cstring>

namespace waylandwire {

Received firstEvent(std::span<const char> received)
{
    if (received.size() < 8)
        return {};
    std::uint32_t header[2];
    std::memcpy(header, received.data(), sizeof header);
    const std::size_t size = header[1] >> 16;
    if (size < 8 || size % 4 != 0)
        return {Framing::Malformed, 0, {}};
    if (received.size() < size)
        return {};
    Event event {
        header[0], std::uint16_t(header[1] & 0xffff), std::vector<std::uint32_t>((size - 8) / 4)};
    if (!event.arguments.empty())
        std::memcpy(event.arguments.data(), received.data() + 8, size - 8);
    return {Framing::Whole, size, std::move(event)};
}

std::string globalInterface(const std::vector<std::uint32_t> &arguments)
{
    if (arguments.size() < 3)
        return {};
    const std::size_t length = arguments[1];
    if (length == 0 || (length + 3) / 4 > arguments.size() - 3)
        return {};
    std::string text(length - 1, '\0');
    std::memcpy(text.data(), arguments.data() + 2, length - 1);
    return text;
}

} // namespace waylandwire
