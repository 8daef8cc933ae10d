#include "DisplayCheck.h"
#include "FixedEnvironment.h"

#include <QTest>

#ifndef Q_OS_WIN
#include "HeldErrorOutput.h"
#include "PlatformChoice.h"
#include "WaylandScale.h"

#include <QTemporaryFile>

#include <cstdio>

#include <unistd.h>
#endif

#include <string>
#include <vector>

class TestDisplayCheck : public QObject
{
    Q_OBJECT

private slots:
    void refusesUnusableScaleFactors_data();
    void refusesUnusableScaleFactors();
    void refusesUnusableProductsOfFactors_data();
    void refusesUnusableProductsOfFactors();
    void refusesAMissingScreen();
#ifdef Q_OS_WIN
    void windowsNeedsNoDisplay();
    void unshownWindowNamesWindows();
#else
    void refusesOnlyWithoutDisplayOrPlatform_data();
    void refusesOnlyWithoutDisplayOrPlatform();
    void prefersXThenWaylandUnlessScaledOrChosen_data();
    void prefersXThenWaylandUnlessScaledOrChosen();
    void scaleIsOneWithoutCompositor_data();
    void scaleIsOneWithoutCompositor();
    void heldErrorOutputIsWrittenOutMadeSafe_data();
    void heldErrorOutputIsWrittenOutMadeSafe();
#endif
};

#ifndef Q_OS_WIN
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
#endif

#ifndef Q_OS_WIN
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
#endif

#ifndef Q_OS_WIN
void TestDisplayCheck::refusesOnlyWithoutDisplayOrPlatform()
{
    QFETCH(QByteArrayList, variables);
    QFETCH(QByteArrayList, arguments);
    QFETCH(bool, refused);

    QCOMPARE(
        missingDisplay(FixedEnvironment(variables), commandLine(arguments)).has_value(), refused);
}
#endif

#ifndef Q_OS_WIN
void TestDisplayCheck::prefersXThenWaylandUnlessScaledOrChosen_data()
{
    QTest::addColumn<QByteArrayList>("variables");
    QTest::addColumn<QByteArrayList>("arguments");   // after the program's name
    QTest::addColumn<int>("waylandScale");           // the largest scale of the Wayland outputs
    QTest::addColumn<QByteArrayList>("qtArguments"); // after the program's name
    QTest::addColumn<bool>("scaleAsked");

    const QByteArrayList x {"DISPLAY=:0"};
    const QByteArrayList wayland {"WAYLAND_DISPLAY=wayland-0", "XDG_SESSION_TYPE=wayland"};
    const QByteArrayList xAndWayland = x + wayland;
    QTest::newRow("X") << x << QByteArrayList {} << 1 << QByteArrayList {"-platform", "xcb"}
                       << false;
    QTest::newRow("X on a Wayland desktop") << xAndWayland << QByteArrayList {} << 1
                                            << QByteArrayList {"-platform", "xcb;wayland"} << true;
    QTest::newRow("X on a Wayland desktop that scales an output")
        << xAndWayland << QByteArrayList {} << 2 << QByteArrayList {"-platform", "wayland;xcb"}
        << true;
    QTest::newRow("X on a Wayland desktop that scales an output 3 times")
        << xAndWayland << QByteArrayList {} << 3 << QByteArrayList {"-platform", "wayland;xcb"}
        << true;
    QTest::newRow("Wayland without X")
        << wayland << QByteArrayList {} << 2 << QByteArrayList {"-platform", "wayland"} << false;
    QTest::newRow("an empty DISPLAY is no X")
        << QByteArrayList {"DISPLAY=", "WAYLAND_DISPLAY=wayland-0"} << QByteArrayList {} << 1
        << QByteArrayList {"-platform", "wayland"} << false;
    QTest::newRow("an empty WAYLAND_DISPLAY is no Wayland")
        << x + QByteArrayList {"WAYLAND_DISPLAY="} << QByteArrayList {} << 2
        << QByteArrayList {"-platform", "xcb"} << false;
    QTest::newRow("neither") << QByteArrayList {} << QByteArrayList {} << 1 << QByteArrayList {}
                             << false;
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
    QTest::newRow("the user's arguments follow, a -platform without a name too")
        << x << QByteArrayList {"-style", "fusion", "-platform"} << 1
        << QByteArrayList {"-platform", "xcb", "-style", "fusion", "-platform"} << false;
}
#endif

#ifndef Q_OS_WIN
void TestDisplayCheck::prefersXThenWaylandUnlessScaledOrChosen()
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
    QCOMPARE(asked, scaleAsked);
}
#endif

#ifndef Q_OS_WIN
void TestDisplayCheck::scaleIsOneWithoutCompositor_data()
{
    QTest::addColumn<QByteArrayList>("variables");
    QTest::newRow("no WAYLAND_DISPLAY") << QByteArrayList {"XDG_RUNTIME_DIR=/"};
    QTest::newRow("no socket by that name")
        << QByteArrayList {"XDG_RUNTIME_DIR=/", "WAYLAND_DISPLAY=zw-no-such-compositor"};
    QTest::newRow("a relative name without a runtime folder")
        << QByteArrayList {"WAYLAND_DISPLAY=zw-no-such-compositor"};
    // That socket is handed to one client, Qt.
    QTest::newRow("WAYLAND_SOCKET") << QByteArrayList {"WAYLAND_DISPLAY=/", "WAYLAND_SOCKET=3"};
    QTest::newRow("a path that is no socket") << QByteArrayList {"WAYLAND_DISPLAY=/"};
}
#endif

#ifndef Q_OS_WIN
void TestDisplayCheck::scaleIsOneWithoutCompositor()
{
    QFETCH(QByteArrayList, variables);
    QCOMPARE(largestWaylandScale(FixedEnvironment(variables)), 1);
}
#endif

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
    // Each bound at, just inside and just outside its edge.
    QTest::newRow("0.1, the least") << QByteArrayList {"QT_SCALE_FACTOR=0.1"} << false;
    QTest::newRow("0.11") << QByteArrayList {"QT_SCALE_FACTOR=0.11"} << false;
    QTest::newRow("0.09") << QByteArrayList {"QT_SCALE_FACTOR=0.09"} << true;
    QTest::newRow("49.9") << QByteArrayList {"QT_SCALE_FACTOR=49.9"} << false;
    QTest::newRow("50.01") << QByteArrayList {"QT_SCALE_FACTOR=50.01"} << true;
    // One factor a screen, alone or after the screen's name.
    const auto screens = [](const char *name, const char *factors, bool refused) {
        QTest::addRow("screens: %s", name)
            << QByteArrayList {QByteArray("QT_SCREEN_SCALE_FACTORS=") + factors} << refused;
    };
    screens("1;2", "1;2", false);
    screens("by name", "HDMI-1=1;DP-1=2.5", false);
    screens("no number, which Qt ignores", "abc;HDMI-1=", false);
    screens("150, a percentage", "150", true);
    screens("1000", "1000", true);
    screens("inf", "inf", true);
    screens("1e300", "1e300", true);
    screens("1e-300", "1e-300", true);
    screens("the second screen's 0", "DP-1=2;HDMI-1=0", true);
    screens("0.1, the least", "0.1;HDMI-1=0.1", false);
    screens("0.11", "DP-1=0.11", false);
    screens("0.09", "1;DP-1=0.09", true);
    screens("50, the greatest", "50;HDMI-1=50", false);
    screens("49.9", "DP-1=49.9", false);
    screens("50.01", "1;DP-1=50.01", true);
    // Qt splits the list on ";" alone: "1,0" and the like are one entry and no number.
    screens("a comma separates nothing", "1,0", false);
    screens("a colon separates nothing", "2:0", false);
    screens("a blank separates nothing", "2 0", false);
    const auto dpi = [](const char *value, bool refused) {
        QTest::addRow("dpi: %s", value)
            << QByteArrayList {QByteArray("QT_FONT_DPI=") + value} << refused;
    };
    dpi("96", false);
    dpi("192", false);
    dpi("0x60", false);
    dpi("0", false);
    dpi("abc", false);
    dpi("100000", true);
    dpi("5", true);
    dpi("-96", true);
    // Each bound at, just inside and just outside its edge; Qt reads 0x as hexadecimal and a
    // leading 0 as octal.
    dpi("10", false);
    dpi("11", false);
    dpi("9", true);
    dpi("4800", false);
    dpi("4799", false);
    dpi("4801", true);
    dpi("0x12C0", false); // 4800
    dpi("0x12c1", true);  // 4801
    dpi("0xa", false);    // 10
    dpi("0x9", true);
    dpi("012", false);    // 10
    dpi("011", true);     // 9, though 11 in decimal
    dpi("011300", false); // 4800
    dpi("011301", true);  // 4801
}

void TestDisplayCheck::refusesUnusableScaleFactors()
{
    QFETCH(QByteArrayList, variables);
    QFETCH(bool, refused);
    const auto problem = unusableScaleFactor(FixedEnvironment(variables));
    QCOMPARE(problem.has_value(), refused);
    if (problem) {
        QVERIFY(problem->starts_with("zwinkerbuch: "));
        // It names the variable and its value.
        QVERIFY(problem->find(variables.first().toStdString()) != std::string::npos);
        QVERIFY(problem->find('\n') == std::string::npos);
    }
}

// Each factor usable alone, multiplied: the windows by QT_SCALE_FACTOR and a screen's factor, the
// text by both and QT_FONT_DPI's share of 96 dots per inch.
void TestDisplayCheck::refusesUnusableProductsOfFactors_data()
{
    QTest::addColumn<QByteArrayList>("variables");
    QTest::addColumn<QString>("line"); // empty where the program starts
    QTest::newRow("50 and 1") << QByteArrayList {"QT_SCALE_FACTOR=50", "QT_SCREEN_SCALE_FACTORS=1"}
                              << QString();
    QTest::newRow("2 and 25") << QByteArrayList {"QT_SCALE_FACTOR=2", "QT_SCREEN_SCALE_FACTORS=25"}
                              << QString();
    QTest::newRow("0.5 and 0.2") << QByteArrayList {"QT_SCALE_FACTOR=0.5",
        "QT_SCREEN_SCALE_FACTORS=0.2"}
                                 << QString();
    QTest::newRow("50 and 50")
        << QByteArrayList {"QT_SCALE_FACTOR=50", "QT_SCREEN_SCALE_FACTORS=50"}
        << QStringLiteral("zwinkerbuch: QT_SCALE_FACTOR=50 und QT_SCREEN_SCALE_FACTORS=50 ergeben "
                          "zusammen 2500, keinen brauchbaren Maßstab der Fenster; erlaubt ist ein "
                          "Produkt von 0.1 bis 50, etwa 2");
    QTest::newRow("0.1 and 0.1")
        << QByteArrayList {"QT_SCALE_FACTOR=0.1", "QT_SCREEN_SCALE_FACTORS=0.1"}
        << QStringLiteral("zwinkerbuch: QT_SCALE_FACTOR=0.1 und QT_SCREEN_SCALE_FACTORS=0.1 "
                          "ergeben zusammen 0.01, keinen brauchbaren Maßstab der Fenster; erlaubt "
                          "ist ein Produkt von 0.1 bis 50, etwa 2");
    QTest::newRow("the second screen by name")
        << QByteArrayList {"QT_SCALE_FACTOR=10", "QT_SCREEN_SCALE_FACTORS=HDMI-1=1;DP-1=6"}
        << QStringLiteral(
               "zwinkerbuch: QT_SCALE_FACTOR=10 und "
               "QT_SCREEN_SCALE_FACTORS=HDMI-1=1;DP-1=6 ergeben zusammen 60, keinen "
               "brauchbaren Maßstab der Fenster; erlaubt ist ein Produkt von 0.1 bis 50, "
               "etwa 2");
    QTest::newRow("a scale and the dots per inch")
        << QByteArrayList {"QT_SCALE_FACTOR=50", "QT_FONT_DPI=4800"}
        << QStringLiteral("zwinkerbuch: QT_SCALE_FACTOR=50 und QT_FONT_DPI=4800 ergeben zusammen "
                          "2500, keinen brauchbaren Maßstab der Schrift; erlaubt ist ein Produkt "
                          "von 0.1 bis 50, etwa 2");
    QTest::newRow("all three")
        << QByteArrayList {"QT_SCALE_FACTOR=2", "QT_SCREEN_SCALE_FACTORS=2", "QT_FONT_DPI=1440"}
        << QStringLiteral("zwinkerbuch: QT_SCALE_FACTOR=2, QT_SCREEN_SCALE_FACTORS=2 und "
                          "QT_FONT_DPI=1440 ergeben zusammen 60, keinen brauchbaren Maßstab der "
                          "Schrift; erlaubt ist ein Produkt von 0.1 bis 50, etwa 2");
    QTest::newRow("all three at 50")
        << QByteArrayList {"QT_SCALE_FACTOR=2", "QT_SCREEN_SCALE_FACTORS=2", "QT_FONT_DPI=1200"}
        << QString();
    QTest::newRow("a screen and the dots per inch")
        << QByteArrayList {"QT_SCREEN_SCALE_FACTORS=0.5", "QT_FONT_DPI=10"}
        << QStringLiteral("zwinkerbuch: QT_SCREEN_SCALE_FACTORS=0.5 und QT_FONT_DPI=10 ergeben "
                          "zusammen 0.05208, keinen brauchbaren Maßstab der Schrift; erlaubt ist "
                          "ein Produkt von 0.1 bis 50, etwa 2");
    QTest::newRow("the dots per inch alone at 4800")
        << QByteArrayList {"QT_FONT_DPI=4800"} << QString();
}

void TestDisplayCheck::refusesUnusableProductsOfFactors()
{
    QFETCH(QByteArrayList, variables);
    QFETCH(QString, line);
    const auto problem = unusableScaleFactor(FixedEnvironment(variables));
    QCOMPARE(problem ? QString::fromStdString(*problem) : QString(), line);
}

void TestDisplayCheck::refusesAMissingScreen()
{
    const auto problem = unusableScreen(nullptr);
    QVERIFY(problem.has_value());
    QVERIFY(problem->starts_with("zwinkerbuch: "));
    QVERIFY(problem->find('\n') == std::string::npos);
}

#ifdef Q_OS_WIN
// Windows has one windowing platform and no display to name.
void TestDisplayCheck::windowsNeedsNoDisplay()
{
    QVERIFY(!missingDisplay(FixedEnvironment({}), {"zwinkerbuch"}).has_value());
}

// A first window that Windows does not show is told in German, naming Windows and the time
// waited, and naming neither a display nor a virtual X server.
void TestDisplayCheck::unshownWindowNamesWindows()
{
    const std::string line
        = unansweredDisplay(FixedEnvironment({"DISPLAY=:0"}), {"zwinkerbuch"}, 30);
    QCOMPARE(QString::fromStdString(line),
        QStringLiteral("Zwinkerbuch konnte nicht starten: Windows hat das Fenster nach 30 Sekunden "
                       "noch nicht angezeigt. Bitte starten Sie das Programm noch einmal."));
}
#endif

QTEST_GUILESS_MAIN(TestDisplayCheck)

#ifndef Q_OS_WIN
// What a library writes to standard error while the platform starts (Xlib: an X server's own
// refusal) reaches the terminal with its control characters shown as "?", or, when the program
// ends with its own line, not at all.
void TestDisplayCheck::heldErrorOutputIsWrittenOutMadeSafe_data()
{
    QTest::addColumn<bool>("released");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("shown");
    const QByteArray refusal = "Xlib: \x1b]0;Titel\x07"
                               "abgelehnt \xc2\x9b"
                               "31m \x1b[2J\tgr\xc3\xbc\xc3\x9f"
                               "e\n";
    QTest::newRow("released") << true << refusal
                              << QByteArray(
                                     "Xlib: ?]0;Titel?abgelehnt ?31m ?[2J\tgr\xc3\xbc\xc3\x9f"
                                     "e\n");
    QTest::newRow("dropped") << false << refusal << QByteArray();
}

void TestDisplayCheck::heldErrorOutputIsWrittenOutMadeSafe()
{
    QFETCH(bool, released);
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, shown);
    QTemporaryFile terminal;
    QVERIFY(terminal.open());
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(terminal.handle(), STDERR_FILENO);
    held_error_output::hold();
    const bool wrote
        = ::write(STDERR_FILENO, written.constData(), written.size()) == written.size();
    if (released)
        held_error_output::release();
    else
        held_error_output::drop();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    QVERIFY(wrote);
    terminal.seek(0);
    QCOMPARE(terminal.readAll(), shown);
}
#endif

#include "tst_displaycheck.moc"
