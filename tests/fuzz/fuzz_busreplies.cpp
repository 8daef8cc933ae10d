// The bus probe's reading of what a bus sends: the answer to the authentication, then messages
// (headers with their fields, bodies), each read as the probe reads the bytes received so far.

#include "BusWire.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string_view received(reinterpret_cast<const char *>(data), size);
    const buswire::AuthenticationReply reply = buswire::authenticationReply(received);
    expect(reply.length <= received.size());
    if (reply.verdict != buswire::Authentication::Accepted)
        return 0;
    received.remove_prefix(reply.length);
    for (;;) {
        const buswire::Received message = buswire::firstMessage(received);
        if (message.framing != buswire::Framing::Whole)
            break;
        expect(message.length >= 16 && message.length <= received.size());
        expect(message.message.body.size() <= message.length - 16);
        const auto truth = buswire::booleanArgument(message.message);
        const auto text = buswire::stringArgument(message.message);
        expect(!text || text->size() + 4 <= message.message.body.size());
        expect(!text || truth);
        received.remove_prefix(message.length);
    }
    return 0;
}
