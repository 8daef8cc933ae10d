#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The limits of the process the program needs to start. Below them the libraries under Qt fail
// where the program cannot report it: out of file descriptors GLib stops the process with a trap
// and no word; with too little address space threads and libraries cannot be mapped, and Qt then
// crashes, aborts or waits for good; where no thread can be started, the C++ library aborts the
// program, and on a stack too small for Qt's start (64 KiB) it crashes. Well above what a start
// uses (about a dozen descriptors, 320 MiB of address space with assistive technology on, a dozen
// threads, under 100 KiB of stack). The limit of processes counts every process and thread of the
// user.
constexpr std::uint64_t kLeastOpenFiles = 64;
constexpr std::uint64_t kLeastAddressSpace = std::uint64_t {512} * 1024 * 1024;
constexpr std::uint64_t kLeastProcesses = 64;
constexpr std::uint64_t kLeastStack = std::uint64_t {1024} * 1024;

enum class ProcessLimit { OpenFiles, AddressSpace, Processes, Stack };

// A soft limit of the process; nothing where there is none.
using ProcessLimits = std::function<std::optional<std::uint64_t>(ProcessLimit)>;

// The process's own soft limits (getrlimit).
std::optional<std::uint64_t> processSoftLimit(ProcessLimit limit);

// The one line, in German like the windows, for a limit below what the program needs, naming the
// shell's "ulimit" setting and its units; nothing when the program can start.
std::optional<std::string> tooTightLimit(const ProcessLimits &limits);
