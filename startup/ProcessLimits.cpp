#include "ProcessLimits.h"

#include <QtGlobal>

#ifndef Q_OS_WIN
#include <sys/resource.h>
#endif

std::optional<std::uint64_t> processSoftLimit(ProcessLimit limit)
{
#ifdef Q_OS_WIN
    Q_UNUSED(limit);
    return std::nullopt;
#else
    rlimit current {};
    const int resource = limit == ProcessLimit::OpenFiles ? RLIMIT_NOFILE
        : limit == ProcessLimit::AddressSpace             ? RLIMIT_AS
        : limit == ProcessLimit::Processes                ? RLIMIT_NPROC
                                                          : RLIMIT_STACK;
    if (getrlimit(resource, &current) != 0 || current.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    return std::uint64_t {current.rlim_cur};
#endif
}

std::optional<std::string> tooTightLimit(const ProcessLimits &limits)
{
    if (const auto files = limits(ProcessLimit::OpenFiles); files && *files < kLeastOpenFiles) {
        return "zwinkerbuch: nur " + std::to_string(*files)
            + " offene Dateien erlaubt (ulimit -n); es braucht mindestens "
            + std::to_string(kLeastOpenFiles);
    }
    if (const auto bytes = limits(ProcessLimit::AddressSpace);
        bytes && *bytes < kLeastAddressSpace) {
        return "zwinkerbuch: nur " + std::to_string(*bytes / 1024)
            + " KiB Adressraum erlaubt (ulimit -v); es braucht mindestens "
            + std::to_string(kLeastAddressSpace / 1024) + " KiB";
    }
    if (const auto processes = limits(ProcessLimit::Processes);
        processes && *processes < kLeastProcesses) {
        return "zwinkerbuch: nur " + std::to_string(*processes)
            + " Prozesse und Threads erlaubt (ulimit -u); es braucht mindestens "
            + std::to_string(kLeastProcesses);
    }
    if (const auto bytes = limits(ProcessLimit::Stack); bytes && *bytes < kLeastStack) {
        return "zwinkerbuch: nur " + std::to_string(*bytes / 1024)
            + " KiB Stapelspeicher erlaubt (ulimit -s); es braucht mindestens "
            + std::to_string(kLeastStack / 1024) + " KiB";
    }
    return std::nullopt;
}
