#include "DisplayLoss.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler qtHandler = nullptr;

void sayDisplayLoss(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("The X11 connection broke"))) {
        std::fprintf(stderr,
            "zwinkerbuch: die Verbindung zur Anzeige ist abgebrochen (der X-Server ist beendet "
            "oder nicht mehr erreichbar); das Programm endet\n");
        // As when the display fails at start: nothing is left to tidy up through a connection
        // that is gone, and Qt would end the program with exit() from within its event handling.
        std::_Exit(1);
    }
    qtHandler(type, context, message);
}

} // namespace

void installDisplayLossMessage()
{
    qtHandler = qInstallMessageHandler(sayDisplayLoss);
}
