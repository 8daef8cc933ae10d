#include "CursorSource.h"
#include "LinkLauncher.h"
#include "Program.h"
#include "RandomSource.h"
#include "Startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    return runProgram(argc, argv, [](const QProcessEnvironment &usersEnvironment) {
        prepareApplication();
        DesktopLinkLauncher launcher(usersEnvironment);
        DesktopCursor cursor;
        LinearCongruentialRandom random;
        Program program(launcher, cursor, random);
        program.FrmSplash.show();
        // A splash is not given the focus unasked; it asks, so the keyboard can close it.
        program.FrmSplash.activateWindow();
        return QApplication::exec();
    });
}
