#pragma once

// An environment that holds only what it is given.

#include <QByteArrayList>

#include <map>
#include <string>

// Holds the variables given as "NAME=value"; every other variable is unset.
class FixedEnvironment
{
public:
    explicit FixedEnvironment(const QByteArrayList &assignments)
    {
        for (const QByteArray &assignment : assignments) {
            const qsizetype equals = assignment.indexOf('=');
            variables[assignment.left(equals).toStdString()]
                = assignment.mid(equals + 1).toStdString();
        }
    }

    const char *operator()(const char *name) const
    {
        const auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    }

private:
    std::map<std::string, std::string> variables;
};
