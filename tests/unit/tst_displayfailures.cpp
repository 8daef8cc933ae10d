#include "DisplayFailures.h"
#include "FixedEnvironment.h"

#include <QTest>

#include <string>

// The lines for a display that fails the program, in each system's words.
class TestDisplayFailures : public QObject
{
    Q_OBJECT

private slots:
    void unshownWindowNamesWindows();
};

// A first window that Windows does not show is told in German, naming Windows and the time
// waited, and naming neither a display nor a virtual X server.
void TestDisplayFailures::unshownWindowNamesWindows()
{
    const std::string line
        = unansweredDisplay(FixedEnvironment({"DISPLAY=:0"}), {"zwinkerbuch"}, 30);
    QCOMPARE(QString::fromStdString(line),
        QStringLiteral("Zwinkerbuch konnte nicht starten: Windows hat das Fenster nach 30 Sekunden "
                       "noch nicht angezeigt. Bitte starten Sie das Programm noch einmal."));
}

QTEST_GUILESS_MAIN(TestDisplayFailures)
#include "tst_displayfailures.moc"
