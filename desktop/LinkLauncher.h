#pragma once

#include <QProcessEnvironment>
#include <QString>

class QWidget;

// How the desktop should show what a link opens; the values are those of the Windows shell.
enum class ShowMode : int { ShowNormal = 1, Show = 5 };

// Hands a link to the desktop's default program. The result is not reported: a missing mail
// program or browser goes unnoticed, and the call never waits for the program it starts.
class LinkLauncher
{
public:
    virtual ~LinkLauncher() = default;
    virtual void launch(QWidget *owner, const QString &text, ShowMode mode) = 0;
};

// Windows: the shell's "open" verb with the owner window and show mode.
// Elsewhere: xdg-open with the text as its one argument, started detached and without a shell.
// The program started gets the environment given: the user's, as it was before the program
// changed its own for its libraries.
class DesktopLinkLauncher final : public LinkLauncher
{
public:
    explicit DesktopLinkLauncher(QProcessEnvironment usersEnvironment);
    void launch(QWidget *owner, const QString &text, ShowMode mode) override;

private:
    QProcessEnvironment m_usersEnvironment;
};
