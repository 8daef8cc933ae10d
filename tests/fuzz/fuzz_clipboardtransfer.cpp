// One paste's text as another X client hands it over: the first property, then INCR chunks.
//
// Input: the most bytes kept (2 bytes), then properties, each its kind (1 byte, the first one
// only), format (1 byte), whether more is left (1 byte), length (2 bytes) and bytes.

#include "ClipboardTransfer.h"
#include "FuzzInput.h"

#include <QString>

#include <algorithm>

namespace {

constexpr ClipboardTransfer::Kind kKinds[] = {ClipboardTransfer::Kind::Utf8,
    ClipboardTransfer::Kind::Latin1, ClipboardTransfer::Kind::Incr, ClipboardTransfer::Kind::Other};

int formatOf(std::uint8_t byte)
{
    constexpr int kFormats[] = {8, 16, 32, 0};
    return kFormats[byte % 4];
}

QByteArrayView taken(std::string_view &bytes, std::size_t count)
{
    count = std::min(count, bytes.size());
    const QByteArrayView data(bytes.data(), qsizetype(count));
    bytes.remove_prefix(count);
    return data;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const qsizetype most = input.take<std::uint16_t>();
    ClipboardTransfer transfer(most);
    const auto kind = kKinds[input.take<std::uint8_t>() % 4];
    const int format = formatOf(input.take<std::uint8_t>());
    const bool more = input.take<std::uint8_t>() & 1;
    std::string_view bytes = input.rest();
    auto header = [&bytes](std::size_t count) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < count && !bytes.empty(); ++i) {
            value |= std::uint32_t(std::uint8_t(bytes.front())) << (8 * i);
            bytes.remove_prefix(1);
        }
        return value;
    };
    ClipboardTransfer::State state = transfer.answered(kind, format, taken(bytes, header(2)), more);
    while (state == ClipboardTransfer::State::Awaiting && !bytes.empty()) {
        const int chunkFormat = formatOf(std::uint8_t(header(1)));
        const bool chunkMore = header(1) & 1;
        expect(transfer.room() >= 0);
        const ClipboardTransfer::State next
            = transfer.chunk(chunkFormat, taken(bytes, header(2)), chunkMore);
        // An ended transfer stays as it ended.
        expect(state == ClipboardTransfer::State::Awaiting || next == state);
        state = next;
    }
    expect(transfer.state() == state);
    expect(transfer.room() >= 0 && transfer.room() <= most);
    const QString text = transfer.text();
    // Each kept byte gives one character at most.
    expect(text.size() <= most - transfer.room());
    expect(state != ClipboardTransfer::State::Refused || text.isEmpty());
    return 0;
}
