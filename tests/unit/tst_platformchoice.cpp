/*
 * Checks the command line that withPreferredPlatform builds for Qt from the environment, the
 * user's arguments and a callback that gives the compositor's scale. Each row of the table gives
 * these inputs, the arguments expected after the program's name and whether the callback may run.
 * The test body supplies a callback that notes its own call, so that one pass checks both the
 * order of the platforms and the cost of finding it.
 */
#include "FixedCommandLine.h"
#include "FixedEnvironment.h"
#include "PlatformChoice.h"

#include <QTest>

#include <string>
#include <vector>

// The windowing platforms the program hands Qt to try, and when it asks the compositor's scale.
class TestPlatformChoice : public QObject
{
    Q_OBJECT

private slots:
    void prefersXThenWaylandUnlessScaledOrChosen_data();
    void prefersXThenWaylandUnlessScaledOrChosen();
};

namespace {

// Brings the returned line to the type of the expected one, since QCOMPARE needs both sides alike.
QByteArrayList byteArrays(const std::vector<std::string> &line)
{
    QByteArrayList list;
    for (const std::string &argument : line)
        list.append(QByteArray::fromStdString(argument));
    return list;
}

} // namespace

void TestPlatformChoice::prefersXThenWaylandUnlessScaledOrChosen_data()
{
    QTest::addColumn<QByteArrayList>("variables");
    QTest::addColumn<QByteArrayList>("arguments");   // after the program's name
    QTest::addColumn<int>("waylandScale");           // the largest scale of the Wayland outputs
    QTest::addColumn<QByteArrayList>("qtArguments"); // after the program's name
    QTest::addColumn<bool>("scaleAsked");

    const QByteArrayList x {"DISPLAY=:0"};
    const QByteArrayList wayland {"WAYLAND_DISPLAY=wayland-0", "XDG_SESSION_TYPE=wayland"};
    const QByteArrayList xAndWayland = x + wayland;
    // The chosen platform goes in as a -platform option directly after the program's name.
    QTest::newRow("X") << x << QByteArrayList {} << 1 << QByteArrayList {"-platform", "xcb"}
                       << false;
    // Qt tries the names between semicolons from left to right, so X comes first here and Wayland
    // is the fallback. With both displays present the scale decides the order: 1 keeps xcb in
    // front, 2 or 3 puts wayland there.
    QTest::newRow("X on a Wayland desktop") << xAndWayland << QByteArrayList {} << 1
                                            << QByteArrayList {"-platform", "xcb;wayland"} << true;
    QTest::newRow("X on a Wayland desktop that scales an output")
        << xAndWayland << QByteArrayList {} << 2 << QByteArrayList {"-platform", "wayland;xcb"}
        << true;
    QTest::newRow("X on a Wayland desktop that scales an output 3 times")
        << xAndWayland << QByteArrayList {} << 3 << QByteArrayList {"-platform", "wayland;xcb"}
        << true;
    // With one candidate there is no order to settle, so the scale of 2 is never asked for.
    QTest::newRow("Wayland without X")
        << wayland << QByteArrayList {} << 2 << QByteArrayList {"-platform", "wayland"} << false;
    // XDG_SESSION_TYPE is left out here: WAYLAND_DISPLAY alone is enough for Wayland to be chosen.
    QTest::newRow("an empty DISPLAY is no X")
        << QByteArrayList {"DISPLAY=", "WAYLAND_DISPLAY=wayland-0"} << QByteArrayList {} << 1
        << QByteArrayList {"-platform", "wayland"} << false;
    QTest::newRow("an empty WAYLAND_DISPLAY is no Wayland")
        << x + QByteArrayList {"WAYLAND_DISPLAY="} << QByteArrayList {} << 2
        << QByteArrayList {"-platform", "xcb"} << false;
    QTest::newRow("neither") << QByteArrayList {} << QByteArrayList {} << 1 << QByteArrayList {}
                             << false;
    // Nothing may be added here, because a -platform option would override the variable in Qt.
    QTest::newRow("QT_QPA_PLATFORM wins")
        << xAndWayland + QByteArrayList {"QT_QPA_PLATFORM=wayland"} << QByteArrayList {} << 1
        << QByteArrayList {} << false;
    QTest::newRow("QT_QPA_PLATFORM wins over a scaled output")
        << xAndWayland + QByteArrayList {"QT_QPA_PLATFORM=xcb"} << QByteArrayList {} << 2
        << QByteArrayList {} << false;
    QTest::newRow("an empty QT_QPA_PLATFORM chooses nothing")
        << x + QByteArrayList {"QT_QPA_PLATFORM="} << QByteArrayList {} << 1
        << QByteArrayList {"-platform", "xcb"} << false;
    QTest::newRow("-platform NAME wins") << xAndWayland << QByteArrayList {"-platform", "wayland"}
                                         << 1 << QByteArrayList {"-platform", "wayland"} << false;
    QTest::newRow("-platform NAME wins over a scaled output")
        << xAndWayland << QByteArrayList {"-platform", "xcb"} << 2
        << QByteArrayList {"-platform", "xcb"} << false;
    QTest::newRow("--platform NAME wins")
        << xAndWayland << QByteArrayList {"-style", "fusion", "--platform", "wayland"} << 1
        << QByteArrayList {"-style", "fusion", "--platform", "wayland"} << false;
    // The added pair must stand before the user's arguments. Behind the bare -platform at the end,
    // Qt would read the added "-platform" as the platform's name.
    QTest::newRow("the user's arguments follow, a -platform without a name too")
        << x << QByteArrayList {"-style", "fusion", "-platform"} << 1
        << QByteArrayList {"-platform", "xcb", "-style", "fusion", "-platform"} << false;
}

void TestPlatformChoice::prefersXThenWaylandUnlessScaledOrChosen()
{
    QFETCH(QByteArrayList, variables);
    QFETCH(QByteArrayList, arguments);
    QFETCH(int, waylandScale);
    QFETCH(QByteArrayList, qtArguments);
    QFETCH(bool, scaleAsked);

    // Asking costs a connection to the compositor: only where it decides anything.
    bool asked = false;
    const auto scale = [&asked, waylandScale] {
        asked = true;
        return waylandScale;
    };
    QCOMPARE(byteArrays(
                 withPreferredPlatform(FixedEnvironment(variables), commandLine(arguments), scale)),
        QByteArrayList {"zwinkerbuch"} + qtArguments);
    // Read after the call above, which is what may set it.
    QCOMPARE(asked, scaleAsked);
}

// This main makes a QCoreApplication, so the test itself needs no display for its made-up ones.
QTEST_GUILESS_MAIN(TestPlatformChoice)
#include "tst_platformchoice.moc"
