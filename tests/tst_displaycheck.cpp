#include "DisplayCheck.h"
#include "FixedEnvironment.h"

#include <QTest>

#include <string>
#include <vector>

class TestDisplayCheck : public QObject
{
    Q_OBJECT

private slots:
    void refusesOnlyWithoutDisplayOrPlatform_data();
    void refusesOnlyWithoutDisplayOrPlatform();
    void prefersXThenWaylandUnlessChosen_data();
    void prefersXThenWaylandUnlessChosen();
    void refusesUnusableScaleFactors_data();
    void refusesUnusableScaleFactors();
    void refusesAMissingScreen();
};

namespace {

std::vector<std::string> commandLine(const QByteArrayList &arguments)
{
    std::vector<std::string> line {"zwinkerbuch"};
    for (const QByteArray &argument : arguments)
        line.push_back(argument.toStdString());
    return line;
}

QByteArrayList byteArrays(const std::vector<std::string> &line)
{
    QByteArrayList list;
    for (const std::string &argument : line)
        list.append(QByteArray::fromStdString(argument));
    return list;
}

} // namespace

void TestDisplayCheck::refusesOnlyWithoutDisplayOrPlatform_data()
{
    QTest::addColumn<QByteArrayList>("variables");
    QTest::addColumn<QByteArrayList>("arguments"); // after the program's name
    QTest::addColumn<bool>("refused");

    QTest::newRow("nothing") << QByteArrayList {} << QByteArrayList {} << true;
    QTest::newRow("DISPLAY") << QByteArrayList {"DISPLAY=:0"} << QByteArrayList {} << false;
    QTest::newRow("WAYLAND_DISPLAY")
        << QByteArrayList {"WAYLAND_DISPLAY=wayland-0"} << QByteArrayList {} << false;
    QTest::newRow("empty DISPLAY") << QByteArrayList {"DISPLAY="} << QByteArrayList {} << true;
    QTest::newRow("QT_QPA_PLATFORM")
        << QByteArrayList {"QT_QPA_PLATFORM=offscreen"} << QByteArrayList {} << false;
    QTest::newRow("-platform NAME")
        << QByteArrayList {} << QByteArrayList {"-platform", "offscreen"} << false;
    QTest::newRow("--platform NAME")
        << QByteArrayList {} << QByteArrayList {"--platform", "offscreen"} << false;
    QTest::newRow("after other arguments")
        << QByteArrayList {} << QByteArrayList {"-style", "fusion", "-platform", "offscreen"}
        << false;
    QTest::newRow("-platform=NAME is not Qt's")
        << QByteArrayList {} << QByteArrayList {"-platform=offscreen"} << true;
    QTest::newRow("-platform without a name")
        << QByteArrayList {} << QByteArrayList {"-platform"} << true;
    QTest::newRow("-platform with an empty name")
        << QByteArrayList {} << QByteArrayList {"-platform", ""} << true;
    QTest::newRow("-platformtheme is another option")
        << QByteArrayList {} << QByteArrayList {"-platformtheme", "offscreen"} << true;
    QTest::newRow("a name alone") << QByteArrayList {} << QByteArrayList {"offscreen"} << true;
}

void TestDisplayCheck::refusesOnlyWithoutDisplayOrPlatform()
{
    QFETCH(QByteArrayList, variables);
    QFETCH(QByteArrayList, arguments);
    QFETCH(bool, refused);

    QCOMPARE(
        missingDisplay(FixedEnvironment(variables), commandLine(arguments)).has_value(), refused);
}

void TestDisplayCheck::prefersXThenWaylandUnlessChosen_data()
{
    QTest::addColumn<QByteArrayList>("variables");
    QTest::addColumn<QByteArrayList>("arguments");   // after the program's name
    QTest::addColumn<QByteArrayList>("qtArguments"); // idem

    const QByteArrayList x {"DISPLAY=:0"};
    const QByteArrayList xAndWayland {
        "DISPLAY=:0", "WAYLAND_DISPLAY=wayland-0", "XDG_SESSION_TYPE=wayland"};
    QTest::newRow("X") << x << QByteArrayList {} << QByteArrayList {"-platform", "xcb"};
    QTest::newRow("X on a Wayland desktop")
        << xAndWayland << QByteArrayList {} << QByteArrayList {"-platform", "xcb;wayland"};
    QTest::newRow("Wayland without X")
        << QByteArrayList {"WAYLAND_DISPLAY=wayland-0", "XDG_SESSION_TYPE=wayland"}
        << QByteArrayList {} << QByteArrayList {"-platform", "wayland"};
    QTest::newRow("an empty DISPLAY is no X")
        << QByteArrayList {"DISPLAY=", "WAYLAND_DISPLAY=wayland-0"} << QByteArrayList {}
        << QByteArrayList {"-platform", "wayland"};
    QTest::newRow("neither") << QByteArrayList {} << QByteArrayList {} << QByteArrayList {};
    QTest::newRow("QT_QPA_PLATFORM wins")
        << xAndWayland + QByteArrayList {"QT_QPA_PLATFORM=wayland"} << QByteArrayList {}
        << QByteArrayList {};
    QTest::newRow("an empty QT_QPA_PLATFORM chooses nothing")
        << x + QByteArrayList {"QT_QPA_PLATFORM="} << QByteArrayList {}
        << QByteArrayList {"-platform", "xcb"};
    QTest::newRow("-platform NAME wins") << xAndWayland << QByteArrayList {"-platform", "wayland"}
                                         << QByteArrayList {"-platform", "wayland"};
    QTest::newRow("--platform NAME wins")
        << xAndWayland << QByteArrayList {"-style", "fusion", "--platform", "wayland"}
        << QByteArrayList {"-style", "fusion", "--platform", "wayland"};
    QTest::newRow("the user's arguments follow, a -platform without a name too")
        << x << QByteArrayList {"-style", "fusion", "-platform"}
        << QByteArrayList {"-platform", "xcb", "-style", "fusion", "-platform"};
}

void TestDisplayCheck::prefersXThenWaylandUnlessChosen()
{
    QFETCH(QByteArrayList, variables);
    QFETCH(QByteArrayList, arguments);
    QFETCH(QByteArrayList, qtArguments);

    QCOMPARE(byteArrays(withPreferredPlatform(FixedEnvironment(variables), commandLine(arguments))),
        QByteArrayList {"zwinkerbuch"} + qtArguments);
}

void TestDisplayCheck::refusesUnusableScaleFactors_data()
{
    QTest::addColumn<QByteArrayList>("variables");
    QTest::addColumn<bool>("refused");
    QTest::newRow("unset") << QByteArrayList {} << false;
    QTest::newRow("empty") << QByteArrayList {"QT_SCALE_FACTOR="} << false;
    QTest::newRow("1") << QByteArrayList {"QT_SCALE_FACTOR=1"} << false;
    QTest::newRow("2.5") << QByteArrayList {"QT_SCALE_FACTOR=2.5"} << false;
    QTest::newRow("50") << QByteArrayList {"QT_SCALE_FACTOR=50"} << false;
    QTest::newRow("no number, which Qt ignores") << QByteArrayList {"QT_SCALE_FACTOR=abc"} << false;
    QTest::newRow("0") << QByteArrayList {"QT_SCALE_FACTOR=0"} << true;
    QTest::newRow("0.01") << QByteArrayList {"QT_SCALE_FACTOR=0.01"} << true;
    QTest::newRow("-1") << QByteArrayList {"QT_SCALE_FACTOR=-1"} << true;
    QTest::newRow("nan") << QByteArrayList {"QT_SCALE_FACTOR=nan"} << true;
    QTest::newRow("inf") << QByteArrayList {"QT_SCALE_FACTOR=inf"} << true;
    QTest::newRow("1e308") << QByteArrayList {"QT_SCALE_FACTOR=1e308"} << true;
}

void TestDisplayCheck::refusesUnusableScaleFactors()
{
    QFETCH(QByteArrayList, variables);
    QFETCH(bool, refused);
    const auto problem = unusableScaleFactor(FixedEnvironment(variables));
    QCOMPARE(problem.has_value(), refused);
    if (problem) {
        QVERIFY(problem->starts_with("zwinkerbuch: "));
        QVERIFY(problem->find("QT_SCALE_FACTOR") != std::string::npos);
        QVERIFY(problem->find('\n') == std::string::npos);
    }
}

void TestDisplayCheck::refusesAMissingScreen()
{
    const auto problem = unusableScreen(nullptr);
    QVERIFY(problem.has_value());
    QVERIFY(problem->starts_with("zwinkerbuch: "));
    QVERIFY(problem->find('\n') == std::string::npos);
}

QTEST_GUILESS_MAIN(TestDisplayCheck)
#include "tst_displaycheck.moc"
