// The Wayland scale probe's reading of what a compositor sends: events in turn, and the interface
// a registry's global names.

#include "FuzzInput.h"
#include "WaylandWire.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::span<const char> received(reinterpret_cast<const char *>(data), size);
    for (;;) {
        const waylandwire::Received event = waylandwire::firstEvent(received);
        if (event.framing != waylandwire::Framing::Whole)
            break;
        expect(event.length >= 8 && event.length % 4 == 0 && event.length <= received.size());
        expect(event.event.arguments.size() == (event.length - 8) / 4);
        const std::string interface = waylandwire::globalInterface(event.event.arguments);
        expect(interface.empty() || interface.size() + 13 <= event.event.arguments.size() * 4);
        received = received.subspan(event.length);
    }
    return 0;
}
