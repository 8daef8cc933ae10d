// The text box's bounds on what a paste, drop or edit puts in: any text at any place.
//
// Input: the characters the box holds outside the insertion (2 bytes, times 8, so past the bound),
// its lines (2 bytes), the lengths of the line's text before and after the place (2 bytes each,
// in UTF-16 code units), then the UTF-16 code units of before, after and the inserted text.

#include "FuzzInput.h"
#include "TextBounds.h"

#include <QString>

#include <algorithm>

namespace {

QString taken(std::string_view &units, std::size_t count)
{
    count = std::min(count, units.size() / 2);
    QString text(qsizetype(count), Qt::Uninitialized);
    std::memcpy(text.data(), units.data(), count * 2);
    units.remove_prefix(count * 2);
    return text;
}

// Whether kept is text with some of its characters left out, the rest in their order.
bool keptInOrder(const QString &kept, const QString &text)
{
    qsizetype at = 0;
    for (const QChar c : kept) {
        while (at < text.size() && text[at] != c)
            ++at;
        if (at == text.size())
            return false;
        ++at;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    textbounds::InsertionPlace place;
    place.characters = qsizetype(input.take<std::uint16_t>()) * 8;
    place.lines = 1 + qsizetype(input.take<std::uint16_t>());
    const auto beforeLength = input.take<std::uint16_t>();
    const auto afterLength = input.take<std::uint16_t>();
    std::string_view units = input.rest();
    place.before = taken(units, beforeLength);
    place.after = taken(units, afterLength);
    const QString text = taken(units, units.size() / 2);

    const QString kept = textbounds::admitted(text, place);
    expect(kept.size() <= text.size());
    expect(kept.size() <= std::max<qsizetype>(textbounds::kMostCharacters - place.characters, 0));
    expect(keptInOrder(kept, text));
    return 0;
}
