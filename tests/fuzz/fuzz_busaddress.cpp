// The bus probe's reading of a D-Bus address list (DBUS_SESSION_BUS_ADDRESS, AT_SPI_BUS_ADDRESS,
// the address the session bus hands back): entries, key=value pairs, %-escapes.

#include "BusWire.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view addresses(reinterpret_cast<const char *>(data), size);
    const auto names = buswire::unixSocketNames(addresses);
    if (names) {
        for (const std::string &name : *names)
            expect(name.size() <= size + 1); // unescaping only shortens, an abstract name's zero
    }
    return 0;
}
