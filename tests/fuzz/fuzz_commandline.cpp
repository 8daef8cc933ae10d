// The command line's reading: the program's name, then arguments, each ended by a zero byte.

#include "CommandLine.h"
#include "FuzzInput.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::vector<std::string> words;
    std::string_view rest(reinterpret_cast<const char *>(data), size);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\0'), rest.size());
        words.emplace_back(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    std::vector<char *> arguments;
    for (std::string &word : words)
        arguments.push_back(word.data());

    const auto request = informationRequest(arguments);
    const std::vector<std::string> options = optionArguments(arguments);
    expect(options.size() <= arguments.size());
    for (std::size_t i = 0; i < options.size(); ++i)
        expect(options[i] == arguments[i] && (i == 0 || options[i] != "--"));
    // A request comes from an option before the first "--".
    if (request) {
        const char *wanted = *request == InformationRequest::Help ? "-h" : "-V";
        const bool found = std::any_of(options.begin() + (options.empty() ? 0 : 1), options.end(),
            [&](const std::string &option) {
                return option == wanted || option == (wanted[1] == 'h' ? "--help" : "--version")
                    || (wanted[1] == 'V' && option == "-v");
            });
        expect(found);
    }
    return 0;
}
