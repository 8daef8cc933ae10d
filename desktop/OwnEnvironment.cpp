#include "OwnEnvironment.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>
#include <string>

namespace {

// The user's value of each changed variable; nothing where the user had none.
std::map<std::string, std::optional<QByteArray>> &usersValues()
{
    static std::map<std::string, std::optional<QByteArray>> values;
    return values;
}

void remember(const char *name)
{
    if (usersValues().contains(name))
        return;
    usersValues()[name]
        = qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
}

} // namespace

namespace own_environment {

void set(const char *name, const QByteArray &value)
{
    remember(name);
    qputenv(name, value);
}

void unset(const char *name)
{
    remember(name);
    qunsetenv(name);
}

QProcessEnvironment users()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : usersValues()) {
        const QString key = QString::fromLocal8Bit(name);
        if (value)
            environment.insert(key, QString::fromLocal8Bit(*value));
        else
            environment.remove(key);
    }
    return environment;
}

} // namespace own_environment
