#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the bus probe reads and writes of D-Bus, without sockets: the address list, the server's
// answer to the authentication, and the messages. Whatever a bus or the environment hands in,
// each function reads only the bytes it is given and says so where they do not make sense.
namespace buswire {

// A Unix socket's address from one entry of an address list: its path, or its abstract name
// after a zero byte; empty for another transport. None where the entry breaks the address
// syntax (a '%' not followed by two hex digits), which libdbus refuses too.
std::optional<std::string> unixSocketName(std::string_view entry);

// The entries of an address list (separated by ';'), each read as unixSocketName reads it; none
// where any of them is malformed, as libdbus then takes no address of the list.
std::optional<std::vector<std::string>> unixSocketNames(std::string_view addresses);

enum class Authentication { Incomplete, Accepted, Refused };
// The server's first line after AUTH EXTERNAL, from the bytes received so far, and its length
// with its "\r\n" where it is whole. Only "OK" and the server's id accept.
struct AuthenticationReply
{
    Authentication verdict = Authentication::Incomplete;
    std::size_t length = 0;
};
AuthenticationReply authenticationReply(std::string_view received);

enum class Kind : char { MethodCall = 1, MethodReturn = 2, Error = 3, Signal = 4 };

// One message as the probe needs it: its kind, the call it answers and its body.
struct Message
{
    Kind kind = Kind::MethodCall;
    std::optional<std::uint32_t> replySerial;
    std::string body;
    bool bigEndian = false;
};

enum class Framing { Incomplete, Whole, Malformed };
// The first message of the bytes received so far, and its length where it is whole. Malformed
// where it breaks the wire format (a byte order, kind or header field it cannot have, a field
// that runs past the header's declared length) or is longer than anything the probe asks for.
struct Received
{
    Framing framing = Framing::Incomplete;
    std::size_t length = 0;
    Message message;
};
Received firstMessage(std::string_view received);

// A method call to destination, with one string argument where one is given.
std::string methodCall(std::uint32_t serial, const std::string &destination,
    const std::string &path, const std::string &interface, const std::string &member,
    const std::optional<std::string> &argument);

// A reply body's first argument, a boolean or a string.
std::optional<bool> booleanArgument(const Message &message);
std::optional<std::string> stringArgument(const Message &message);

} // namespace buswire
