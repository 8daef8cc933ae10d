/*
 * Checks when missingDisplay returns a value, which here means a refusal to start, judging by the
 * environment and the command line alone. On Windows one check with no variables is enough.
 * Elsewhere each row of a table pairs variables with arguments, and a single test body passes both
 * to missingDisplay and compares the outcome with the row's last column.
 */
#include "FixedCommandLine.h"
#include "FixedEnvironment.h"
#include "MissingDisplay.h"

#include <QTest>

// The program starts only where a window can be opened: on free desktops with a display or a
// platform named; on Windows always.
class TestMissingDisplay : public QObject
{
    Q_OBJECT

private slots:
#ifdef Q_OS_WIN
    void windowsNeedsNoDisplay();
#else
    // Qt Test calls the slot ending in _data first, then the slot of the same name once for each
    // row it added.
    void refusesOnlyWithoutDisplayOrPlatform_data();
    void refusesOnlyWithoutDisplayOrPlatform();
#endif
};

#ifdef Q_OS_WIN
// Windows has one windowing platform and no display to name.
void TestMissingDisplay::windowsNeedsNoDisplay()
{
    QVERIFY(!missingDisplay(FixedEnvironment({}), {"zwinkerbuch"}).has_value());
}
#else
void TestMissingDisplay::refusesOnlyWithoutDisplayOrPlatform_data()
{
    QTest::addColumn<QByteArrayList>("variables");
    QTest::addColumn<QByteArrayList>("arguments"); // after the program's name
    QTest::addColumn<bool>("refused");

    QTest::newRow("nothing") << QByteArrayList {} << QByteArrayList {} << true;
    QTest::newRow("DISPLAY") << QByteArrayList {"DISPLAY=:0"} << QByteArrayList {} << false;
    QTest::newRow("WAYLAND_DISPLAY")
        << QByteArrayList {"WAYLAND_DISPLAY=wayland-0"} << QByteArrayList {} << false;
    // An empty value counts as unset, so testing that the variable exists would not be enough.
    QTest::newRow("empty DISPLAY") << QByteArrayList {"DISPLAY="} << QByteArrayList {} << true;
    QTest::newRow("QT_QPA_PLATFORM")
        << QByteArrayList {"QT_QPA_PLATFORM=offscreen"} << QByteArrayList {} << false;
    QTest::newRow("-platform NAME")
        << QByteArrayList {} << QByteArrayList {"-platform", "offscreen"} << false;
    QTest::newRow("--platform NAME")
        << QByteArrayList {} << QByteArrayList {"--platform", "offscreen"} << false;
    // The search has to go past the first option and its value to find the platform.
    QTest::newRow("after other arguments")
        << QByteArrayList {} << QByteArrayList {"-style", "fusion", "-platform", "offscreen"}
        << false;
    QTest::newRow("-platform=NAME is not Qt's")
        << QByteArrayList {} << QByteArrayList {"-platform=offscreen"} << true;
    QTest::newRow("-platform without a name")
        << QByteArrayList {} << QByteArrayList {"-platform"} << true;
    QTest::newRow("-platform with an empty name")
        << QByteArrayList {} << QByteArrayList {"-platform", ""} << true;
    // The option must match as a whole: a test for its beginning would take this one for
    // -platform.
    QTest::newRow("-platformtheme is another option")
        << QByteArrayList {} << QByteArrayList {"-platformtheme", "offscreen"} << true;
    QTest::newRow("a name alone") << QByteArrayList {} << QByteArrayList {"offscreen"} << true;
}

void TestMissingDisplay::refusesOnlyWithoutDisplayOrPlatform()
{
    QFETCH(QByteArrayList, variables);
    QFETCH(QByteArrayList, arguments);
    QFETCH(bool, refused);

    // Only whether there is a refusal is compared, not what it says.
    QCOMPARE(
        missingDisplay(FixedEnvironment(variables), commandLine(arguments)).has_value(), refused);
}
#endif

QTEST_GUILESS_MAIN(TestMissingDisplay)
#include "tst_missingdisplay.moc"
