/*
 * Judges a MULTIPLE request by plain values: the first function takes or refuses the pair list as
 * a whole, the second fails single pairs of an accepted list.
 */
#include "SelectionRequest.h"

namespace selectionrequest {

std::vector<Atom> requestedPairs(const ListProperty &list, Atom atomPair, std::uint64_t mostAtoms)
{
    if (list.type != atomPair || list.format != 32 || list.bytesAfter != 0)
        return {};
    const std::size_t count = list.values.size();
    if (count == 0 || count % 2 != 0 || count > mostAtoms)
        return {};
    return {list.values.begin(), list.values.end()};
}

Answer plannedAnswer(std::vector<Atom> pairs,
    const std::function<std::optional<std::uint64_t>(Atom target)> &conversionSize,
    std::uint64_t mostInOneRequest)
{
    Answer answer {std::move(pairs), {}};
    std::uint64_t sent = 0;
    for (std::size_t i = 0; i + 1 < answer.pairs.size(); i += 2) {
        // Past the last allowed conversion the size is not even asked for, which spares the
        // converting.
        const std::optional<std::uint64_t> size = answer.converted.size() < kMostConversions
            ? conversionSize(answer.pairs[i])
            : std::nullopt;
        // A refused pair uses up nothing: after 5 MiB, another 4 MiB would pass the 8 MiB bound,
        // yet a later 2 MiB still fits.
        if (!size || answer.pairs[i + 1] == kNone || *size > mostInOneRequest
            || sent + *size > kMostBytesSent) {
            answer.pairs[i] = kNone;
            continue;
        }
        sent += *size;
        answer.converted.push_back(i);
    }
    return answer;
}

} // namespace selectionrequest
