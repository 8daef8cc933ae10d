#pragma once

#include <functional>

// Reads one environment variable, null when it is unset: std::getenv in the program, a fixed
// table in tests.
using Environment = std::function<const char *(const char *name)>;

inline bool isSet(const Environment &environment, const char *name)
{
    const char *value = environment(name);
    return value && *value;
}
