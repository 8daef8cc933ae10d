#pragma once

// What the command line can ask for before any window opens: a short help or the version. Every
// other argument is left to Qt, which takes its own options (-platform, say), and is otherwise
// ignored. "--" ends the options: what follows it is neither the program's nor Qt's.

#include <optional>
#include <span>
#include <string>
#include <vector>

enum class InformationRequest { Help, Version };

// The first -h or --help, -V, -v or --version after the program's name and before "--", if there
// is one.
std::optional<InformationRequest> informationRequest(std::span<char *const> arguments);

// The program's name and its arguments up to the first "--", which Qt and the display checks
// read.
std::vector<std::string> optionArguments(std::span<char *const> arguments);

// Prints what the command line asks for and returns the exit status, 1 where the text could not
// be written; nothing when the program is to start as usual.
std::optional<int> answerCommandLine(int argc, char *argv[]);
