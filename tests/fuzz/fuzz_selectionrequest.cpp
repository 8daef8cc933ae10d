// The selection guard's reading of a MULTIPLE request: the requestor's list of target and property
// pairs as the server returns it, and the conversions planned for it within the bounds.
//
// Input: the property's format (1 byte), whether its type is ATOM_PAIR (1 byte, odd: it is), the
// bytes the server holds past those returned (4 bytes), the server's longest request in 4-byte
// units (2 bytes), then the atoms. A target converts to (target >> 4) bytes of text, or to none
// where target is a multiple of 5.

#include "FuzzInput.h"
#include "SelectionRequest.h"

#include <vector>

namespace {

constexpr selectionrequest::Atom kAtomPair = 0x1234;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using selectionrequest::Atom;
    FuzzInput input(data, size);
    const auto format = input.take<std::uint8_t>();
    const bool atomPair = (input.take<std::uint8_t>() & 1) != 0;
    const auto bytesAfter = input.take<std::uint32_t>();
    // The server's longest request, at least the 4,096 bytes the X protocol guarantees.
    const std::uint64_t longestRequest = (std::uint64_t(input.take<std::uint16_t>()) + 1024) * 4;
    const std::string_view rest = input.rest();
    std::vector<Atom> atoms(rest.size() / sizeof(Atom));
    if (!atoms.empty())
        std::memcpy(atoms.data(), rest.data(), atoms.size() * sizeof(Atom));

    constexpr std::uint64_t kChangePropertyHeader = 24;
    const std::uint64_t mostInOneRequest = longestRequest - kChangePropertyHeader;
    const std::vector<Atom> pairs = selectionrequest::requestedPairs(
        {atomPair ? kAtomPair : kAtomPair + 1, format, bytesAfter, atoms}, kAtomPair,
        mostInOneRequest / sizeof(Atom));
    expect(pairs.empty() || (pairs.size() % 2 == 0 && pairs == atoms));
    if (pairs.empty())
        return 0;

    const auto conversionSize = [](Atom target) -> std::optional<std::uint64_t> {
        if (target % 5 == 0)
            return std::nullopt;
        return std::uint64_t(target >> 4);
    };
    const selectionrequest::Answer answer
        = selectionrequest::plannedAnswer(pairs, conversionSize, mostInOneRequest);
    expect(answer.pairs.size() == pairs.size());
    expect(answer.converted.size() <= selectionrequest::kMostConversions);
    std::uint64_t sent = 0;
    std::size_t previous = 0;
    for (std::size_t k = 0; k < answer.converted.size(); ++k) {
        const std::size_t i = answer.converted[k];
        expect(i % 2 == 0 && i + 1 < pairs.size() && (k == 0 || i > previous));
        expect(answer.pairs[i] == pairs[i] && answer.pairs[i + 1] != selectionrequest::kNone);
        const std::uint64_t bytes = *conversionSize(pairs[i]);
        expect(bytes <= mostInOneRequest);
        sent += bytes;
        previous = i;
    }
    expect(sent <= selectionrequest::kMostBytesSent);
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
        expect(answer.pairs[i + 1] == pairs[i + 1]);
        expect(answer.pairs[i] == pairs[i] || answer.pairs[i] == selectionrequest::kNone);
    }
    return 0;
}
