#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// What the selection guard reads of a MULTIPLE request and decides about it, without the X
// server: the list of target and property pairs as the requestor's property holds it, and which
// of the pairs get a conversion within the bounds on the work one request may cause.
namespace selectionrequest {

using Atom = std::uint32_t;
inline constexpr Atom kNone = 0;

// The most target and property pairs one request may name, and of those the most converted
// (a requestor names a few), with at most kMostBytesSent of text in all.
inline constexpr int kMostPairs = 65'536;
inline constexpr std::size_t kMostConversions = 256;
inline constexpr std::uint64_t kMostBytesSent = 8 * 1024 * 1024;

// The requestor's property as the server returned it: its type, format, the bytes it holds past
// those returned, and the values returned, 32-bit words for format 32.
struct ListProperty
{
    Atom type = kNone;
    std::uint8_t format = 0;
    std::uint32_t bytesAfter = 0;
    std::span<const Atom> values;
};

// The pairs of a list of type atomPair, format 32, whole pairs, returned whole and of at most
// mostAtoms atoms (the list is written back in one request where a pair fails); empty when it is
// malformed.
std::vector<Atom> requestedPairs(const ListProperty &list, Atom atomPair, std::uint64_t mostAtoms);

// The list to write back, each failed pair's target None, and the index of each pair's target
// to convert. conversionSize gives the bytes of a target's conversion, none where the program
// converts no text to it; a conversion must fit in one request of mostInOneRequest bytes.
struct Answer
{
    std::vector<Atom> pairs;
    std::vector<std::size_t> converted;
};
Answer plannedAnswer(std::vector<Atom> pairs,
    const std::function<std::optional<std::uint64_t>(Atom target)> &conversionSize,
    std::uint64_t mostInOneRequest);

} // namespace selectionrequest
