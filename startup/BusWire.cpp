/*
 * Turns the bytes exchanged with a D-Bus bus into values and back, doing no input or output and
 * keeping no state between calls. The reading functions take the buffer received so far: an
 * incomplete verdict means calling again with more bytes, and a nonzero length says how many to
 * drop before reading on. Header fields are walked with Cursor, which stops at their declared end;
 * calls are written through Marshaller, which pads by the same alignment rule.
 */
#include "BusWire.h"

namespace buswire {

namespace {

// The wire format of a message: a fixed header of 12 bytes (byte order, kind, flags, version, the
// body's length, the serial), then the array of header fields (its length, then each field
// aligned to 8: a code, a signature of one type, a value), padding to 8, then the body.
constexpr char kLittleEndian = 'l';
constexpr char kBigEndian = 'B';
constexpr char kProtocolVersion = 1;
constexpr char kFieldPath = 1;
constexpr char kFieldInterface = 2;
constexpr char kFieldMember = 3;
constexpr char kFieldReplySerial = 5;
constexpr char kFieldDestination = 6;
constexpr char kFieldSignature = 8;
// The 12 fixed bytes and the length word of the field array after them: once this many bytes are
// there, the words at 4 and 12 can be read.
constexpr std::size_t kFixedHeader = 16;
// Far beyond any reply the probe asks for; a length past it is no bus speaking.
constexpr std::uint32_t kLongestPart = 1 << 20;
// Far beyond any line a bus answers the authentication with.
constexpr std::size_t kLongestLine = 4096;

// Rounds up to a multiple of boundary and leaves a multiple as it is: for 8, 13 gives (13 + 7) / 8
// * 8 = 16, and 16 stays 16.
std::size_t aligned(std::size_t at, std::size_t boundary)
{
    return (at + boundary - 1) / boundary * boundary;
}

// The caller makes sure that four bytes are there. Bytes 01 00 00 00 give 1 in little-endian
// order, 16777216 in big-endian.
std::uint32_t wordAt(std::string_view bytes, std::size_t at, bool bigEndian)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Through unsigned char first: a byte of 0x80 or more would otherwise be sign-extended
        // where char is signed and set the higher bits too.
        const auto byte = std::uint32_t(static_cast<unsigned char>(bytes[at + i]));
        value |= byte << (bigEndian ? 8 * (3 - i) : 8 * i);
    }
    return value;
}

// Reads values in turn from bytes up to end, each aligned as the wire format aligns it; once a
// value would run past end, it reads nothing more and is no longer good.
class Cursor
{
public:
    Cursor(std::string_view bytes, std::size_t at, std::size_t end, bool bigEndian)
        : m_bytes(bytes)
        , m_at(at)
        , m_end(end)
        , m_bigEndian(bigEndian)
    { }

    bool good() const { return m_good; }
    bool atEnd() const { return m_at >= m_end; }

    void align(std::size_t boundary) { skip(aligned(m_at, boundary) - m_at); }
    void skip(std::size_t count)
    {
        // Compared with what is left rather than added to m_at, so a huge count from the wire
        // cannot wrap round; m_at stays at or before m_end.
        if (m_good && count <= m_end - m_at)
            m_at += count;
        else
            m_good = false;
    }
    char byte()
    {
        const std::size_t at = m_at;
        skip(1);
        return m_good ? m_bytes[at] : '\0';
    }
    std::uint32_t word()
    {
        align(4);
        const std::size_t at = m_at;
        skip(4);
        return m_good ? wordAt(m_bytes, at, m_bigEndian) : 0;
    }

private:
    std::string_view m_bytes;
    std::size_t m_at;
    std::size_t m_end;
    bool m_bigEndian;
    bool m_good = true;
};

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c)
{
    // Only for characters isHexDigit accepts. Setting bit 0x20 turns capitals into small letters:
    // 'F' becomes 'f', giving 5 + 10 = 15.
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

// An address's value with its %-escapes undone; none where a '%' is not followed by two hex
// digits.
std::optional<std::string> unescaped(std::string_view value)
{
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            text += value[i];
            continue;
        }
        if (i + 2 >= value.size() || !isHexDigit(value[i + 1]) || !isHexDigit(value[i + 2]))
            return std::nullopt;
        text += char(hexValue(value[i + 1]) * 16 + hexValue(value[i + 2]));
        i += 2;
    }
    return text;
}

// Appends values in little-endian order, padding from the start of its own buffer, so a part built
// separately must be placed at a multiple of 8.
class Marshaller
{
public:
    void align(std::size_t boundary)
    {
        m_bytes.append(aligned(m_bytes.size(), boundary) - m_bytes.size(), '\0');
    }
    void byte(char value) { m_bytes += value; }
    void word(std::uint32_t value)
    {
        align(4);
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes += char((value >> shift) & 0xff);
    }
    void string(const std::string &text)
    {
        word(std::uint32_t(text.size()));
        m_bytes += text;
        m_bytes += '\0';
    }
    void signature(const std::string &text)
    {
        byte(char(text.size()));
        m_bytes += text;
        m_bytes += '\0';
    }
    void field(char code, const std::string &type, const std::string &value)
    {
        align(8);
        byte(code);
        signature(type);
        if (type == "g")
            signature(value);
        else
            string(value);
    }
    const std::string &bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

} // namespace

// Keeps the first non-empty path or abstract name among the key=value pairs:
// "unix:path=/run/bus,guid=ab" gives "/run/bus". Pairs of other transports are checked as well, so
// a bad escape there also yields none.
std::optional<std::string> unixSocketName(std::string_view entry)
{
    const std::size_t colon = entry.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const bool isUnix = entry.substr(0, colon) == "unix";
    std::string name;
    std::size_t at = colon + 1;
    while (at < entry.size()) {
        const std::size_t end = std::min(entry.find(',', at), entry.size());
        const std::string_view pair = entry.substr(at, end - at);
        at = end + 1;
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos)
            return std::nullopt;
        const std::optional<std::string> value = unescaped(pair.substr(equals + 1));
        if (!value)
            return std::nullopt;
        const std::string_view key = pair.substr(0, equals);
        if (isUnix && name.empty() && key == "path")
            name = *value;
        else if (isUnix && name.empty() && key == "abstract")
            name = '\0' + *value;
    }
    return name;
}

std::optional<std::vector<std::string>> unixSocketNames(std::string_view addresses)
{
    std::vector<std::string> names;
    std::size_t at = 0;
    while (at < addresses.size()) {
        const std::size_t end = std::min(addresses.find(';', at), addresses.size());
        const std::string_view entry = addresses.substr(at, end - at);
        at = end + 1;
        if (entry.empty())
            continue;
        std::optional<std::string> name = unixSocketName(entry);
        if (!name)
            return std::nullopt;
        names.push_back(std::move(*name));
    }
    return names;
}

AuthenticationReply authenticationReply(std::string_view received)
{
    const std::size_t end = received.find("\r\n");
    if (end == std::string_view::npos) {
        // Up to 4096 bytes may still grow into a line; from 4097 on they are refused, so that the
        // wait for a line end is bounded.
        return {
            received.size() > kLongestLine ? Authentication::Refused : Authentication::Incomplete,
            0};
    }
    const bool accepted = received.substr(0, end).starts_with("OK ");
    // Counts the two bytes of the line end: for "OK 12ab\r\n", end is 7 and the length 9.
    return {accepted ? Authentication::Accepted : Authentication::Refused, end + 2};
}

Received firstMessage(std::string_view received)
{
    if (received.size() < kFixedHeader)
        return {};
    // Judged before the lengths are read, since the first byte decides their order. A kind byte of
    // 0x80 or more is refused whether char is signed or not.
    if ((received[0] != kLittleEndian && received[0] != kBigEndian)
        || received[1] < char(Kind::MethodCall) || received[1] > char(Kind::Signal)
        || received[3] != kProtocolVersion)
        return {Framing::Malformed, 0, {}};
    const bool bigEndian = received[0] == kBigEndian;
    const std::uint32_t bodyLength = wordAt(received, 4, bigEndian);
    const std::uint32_t fieldsLength = wordAt(received, 12, bigEndian);
    // Bounded before they are added up, so the sums below cannot overflow and a nonsensical length
    // does not leave the caller waiting for gigabytes.
    if (bodyLength > kLongestPart || fieldsLength > kLongestPart)
        return {Framing::Malformed, 0, {}};
    const std::size_t fieldsEnd = kFixedHeader + fieldsLength;
    // The padding after the fields is not part of their length: with 110 bytes of fields they end
    // at 126 and the body starts at 128.
    const std::size_t headerEnd = aligned(fieldsEnd, 8);
    if (received.size() < headerEnd + bodyLength)
        return {};

    Message message {Kind(received[1]), std::nullopt,
        std::string(received.substr(headerEnd, bodyLength)), bigEndian};
    // Each field whole within the declared length: a length that runs on past the last field
    // leaves a field that ends beyond it.
    Cursor fields(received, kFixedHeader, fieldsEnd, bigEndian);
    while (fields.good() && !fields.atEnd()) {
        fields.align(8);
        const char code = fields.byte();
        const auto typeLength = static_cast<unsigned char>(fields.byte());
        const char type = fields.byte();
        fields.skip(1);
        if (typeLength != 1)
            return {Framing::Malformed, 0, {}};
        if (type == 'u') {
            const std::uint32_t value = fields.word();
            if (code == kFieldReplySerial)
                message.replySerial = value;
        } else if (type == 's' || type == 'o') {
            fields.skip(std::size_t(fields.word()) + 1);
        } else if (type == 'g') {
            fields.skip(std::size_t(static_cast<unsigned char>(fields.byte())) + 1);
        } else {
            return {Framing::Malformed, 0, {}};
        }
    }
    // A failed skip in the last field ends the loop without returning, so it is caught here.
    if (!fields.good())
        return {Framing::Malformed, 0, {}};
    return {Framing::Whole, headerEnd + bodyLength, std::move(message)};
}

// Body and fields are built first because the header states their lengths ahead of them. The
// fields start at byte 16 and the body at a multiple of 8, so the padding each got from its own
// offset 0 stays right. D-Bus does not allow serial 0, so the caller passes another.
std::string methodCall(std::uint32_t serial, const std::string &destination,
    const std::string &path, const std::string &interface, const std::string &member,
    const std::optional<std::string> &argument)
{
    Marshaller body;
    if (argument)
        body.string(*argument);
    Marshaller fields;
    fields.field(kFieldPath, "o", path);
    fields.field(kFieldInterface, "s", interface);
    fields.field(kFieldMember, "s", member);
    fields.field(kFieldDestination, "s", destination);
    if (argument)
        fields.field(kFieldSignature, "g", "s");
    Marshaller message;
    for (const char byte : {kLittleEndian, char(Kind::MethodCall), char(0), kProtocolVersion})
        message.byte(byte);
    message.word(std::uint32_t(body.bytes().size()));
    message.word(serial);
    message.word(std::uint32_t(fields.bytes().size()));
    std::string bytes = message.bytes() + fields.bytes();
    bytes.append(aligned(bytes.size(), 8) - bytes.size(), '\0');
    return bytes + body.bytes();
}

// The body does not tell its type, so the caller first makes sure this is the reply expected: an
// error's text would be read by its length and give true.
std::optional<bool> booleanArgument(const Message &message)
{
    if (message.body.size() < 4)
        return std::nullopt;
    return wordAt(message.body, 0, message.bigEndian) != 0;
}

std::optional<std::string> stringArgument(const Message &message)
{
    if (message.body.size() < 4)
        return std::nullopt;
    const std::uint32_t length = wordAt(message.body, 0, message.bigEndian);
    // Subtracting from the size, at least 4 here, avoids the wrap that 4 + length could have in 32
    // bits.
    if (message.body.size() - 4 < length)
        return std::nullopt;
    return message.body.substr(4, length);
}

} // namespace buswire
