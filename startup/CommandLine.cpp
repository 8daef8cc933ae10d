#include "CommandLine.h"

#include "Settings.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// In German, like the windows.
std::string informationText(InformationRequest request)
{
    if (request == InformationRequest::Version)
        return "zwinkerbuch " + settings::version().toStdString() + "\n";
    return "Aufruf: zwinkerbuch [-h | --help | -V | --version]\n"
           "\n"
           "ZORVANO - Zwinkerbuch, ein humorvolles Lexikon der Floskeln aus Kontaktanzeigen:\n"
           "nachschlagen, was sie wirklich meinen, und sie im Quiz pauken. Ohne Optionen\n"
           "öffnet das Programm sein Fenster.\n"
           "\n"
           "  -h, --help         diese Hilfe zeigen und beenden\n"
           "  -V, -v, --version  die Version zeigen und beenden\n"
           "  --                 beendet die Optionen: was folgt, bleibt unbeachtet\n"
           "\n"
           "Andere Argumente bleiben unbeachtet; Qt wertet seine eigenen aus (etwa -platform).\n";
}

} // namespace

std::optional<InformationRequest> informationRequest(std::span<char *const> arguments)
{
    for (const char *argument : arguments.subspan(arguments.empty() ? 0 : 1)) {
        const std::string_view word(argument);
        if (word == "--")
            break;
        if (word == "-h" || word == "--help")
            return InformationRequest::Help;
        if (word == "-V" || word == "-v" || word == "--version")
            return InformationRequest::Version;
    }
    return std::nullopt;
}

std::vector<std::string> optionArguments(std::span<char *const> arguments)
{
    std::vector<std::string> options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0 && std::string_view(arguments[i]) == "--")
            break;
        options.emplace_back(arguments[i]);
    }
    return options;
}

std::optional<int> answerCommandLine(int argc, char *argv[])
{
    const auto request = informationRequest({argv, static_cast<std::size_t>(argc)});
    if (!request)
        return std::nullopt;
    // A text that does not reach its reader (a full disk, a closed pipe) is an error.
    const bool written = std::fputs(informationText(*request).c_str(), stdout) >= 0;
    return std::fflush(stdout) == 0 && written && !std::ferror(stdout) ? 0 : 1;
}
