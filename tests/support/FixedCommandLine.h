#pragma once

// A command line as the program is given it: its name, then the arguments.

#include <QByteArrayList>

#include <string>
#include <vector>

inline std::vector<std::string> commandLine(const QByteArrayList &arguments)
{
    std::vector<std::string> line {"zwinkerbuch"};
    for (const QByteArray &argument : arguments)
        line.push_back(argument.toStdString());
    return line;
}
