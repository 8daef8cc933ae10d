/*
 * Feeds sets of environment variables to unusableScaleFactor and checks whether it returns a
 * problem or nothing. The first table tries one variable at a time, around the bounds of what is
 * accepted, and checks the general form of the message. The second combines variables that pass
 * alone and compares the whole German line, so a change of wording, number format or order of
 * names shows up there. The variables reach the function through a FixedEnvironment, so the rows
 * need no change to the process's own environment.
 */
#include "FixedEnvironment.h"
#include "ScaleFactors.h"

#include <QTest>

#include <string>

// The scales the program refuses to start at, each alone and multiplied, and the line that says
// why.
class TestScaleFactors : public QObject
{
    Q_OBJECT

private slots:
    void refusesUnusableScaleFactors_data();
    void refusesUnusableScaleFactors();
    void refusesUnusableProductsOfFactors_data();
    void refusesUnusableProductsOfFactors();
};

void TestScaleFactors::refusesUnusableScaleFactors_data()
{
    // Whole NAME=value entries, since the test later looks for the same text in the message.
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
    // Comparisons with nan are false, so a check that asks only whether a value is below 0.1 or
    // above 50 would let it through.
    QTest::newRow("nan") << QByteArrayList {"QT_SCALE_FACTOR=nan"} << true;
    QTest::newRow("inf") << QByteArrayList {"QT_SCALE_FACTOR=inf"} << true;
    // Still a finite double, so a test for infinity alone would not refuse it.
    QTest::newRow("1e308") << QByteArrayList {"QT_SCALE_FACTOR=1e308"} << true;
    // Each bound at, just inside and just outside its edge.
    QTest::newRow("0.1, the least") << QByteArrayList {"QT_SCALE_FACTOR=0.1"} << false;
    QTest::newRow("0.11") << QByteArrayList {"QT_SCALE_FACTOR=0.11"} << false;
    QTest::newRow("0.09") << QByteArrayList {"QT_SCALE_FACTOR=0.09"} << true;
    QTest::newRow("49.9") << QByteArrayList {"QT_SCALE_FACTOR=49.9"} << false;
    QTest::newRow("50.01") << QByteArrayList {"QT_SCALE_FACTOR=50.01"} << true;
    // One factor a screen, alone or after the screen's name.
    const auto screens = [](const char *name, const char *factors, bool refused) {
        // addRow formats the name, which keeps these rows apart from those of the same value for
        // QT_SCALE_FACTOR.
        QTest::addRow("screens: %s", name)
            << QByteArrayList {QByteArray("QT_SCREEN_SCALE_FACTORS=") + factors} << refused;
    };
    screens("1;2", "1;2", false);
    screens("by name", "HDMI-1=1;DP-1=2.5", false);
    // Covers both a bare word and a named screen with nothing after its equals sign.
    screens("no number, which Qt ignores", "abc;HDMI-1=", false);
    screens("150, a percentage", "150", true);
    screens("1000", "1000", true);
    screens("inf", "inf", true);
    screens("1e300", "1e300", true);
    screens("1e-300", "1e-300", true);
    // A usable first entry does not excuse a later one: the 2 passes, the 0 refuses the list.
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
    // Unlike a scale factor of 0, a 0 here is not refused; it is expected to pass just as the
    // unreadable value below does.
    dpi("0", false);
    dpi("abc", false);
    dpi("100000", true);
    dpi("5", true);
    dpi("-96", true);
    // Each bound at, just inside and just outside its edge; Qt reads 0x as hexadecimal and a
    // leading 0 as octal.
    dpi("10", false);
    dpi("11", false);
    // The bounds are those of the scale, times 96: 9 / 96 is about 0.094, below 0.1, while 10 / 96
    // is about 0.104.
    dpi("9", true);
    dpi("4800", false);
    dpi("4799", false);
    // 4800 / 96 is exactly 50, so one dot more is already too much.
    dpi("4801", true);
    // 4096 + 2 * 256 + 12 * 16; the capital C here and the small c below check both spellings of
    // the digit.
    dpi("0x12C0", false); // 4800
    dpi("0x12c1", true);  // 4801
    dpi("0xa", false);    // 10
    dpi("0x9", true);
    dpi("012", false);    // 10
    dpi("011", true);     // 9, though 11 in decimal
    // In octal 4096 + 512 + 3 * 64. Read as decimal it would be 11300 and refused.
    dpi("011300", false); // 4800
    dpi("011301", true);  // 4801
}

void TestScaleFactors::refusesUnusableScaleFactors()
{
    QFETCH(QByteArrayList, variables);
    QFETCH(bool, refused);
    const auto problem = unusableScaleFactor(FixedEnvironment(variables));
    QCOMPARE(problem.has_value(), refused);
    // Rows that are accepted stop here, among them the one with no variables, for which first()
    // below would have no element to give.
    if (problem) {
        QVERIFY(problem->starts_with("zwinkerbuch: "));
        // It names the variable and its value.
        QVERIFY(problem->find(variables.first().toStdString()) != std::string::npos);
        // The problem must stay a single line.
        QVERIFY(problem->find('\n') == std::string::npos);
    }
}

// Each factor usable alone, multiplied: the windows by QT_SCALE_FACTOR and a screen's factor, the
// text by both and QT_FONT_DPI's share of 96 dots per inch.
void TestScaleFactors::refusesUnusableProductsOfFactors_data()
{
    QTest::addColumn<QByteArrayList>("variables");
    QTest::addColumn<QString>("line"); // empty where the program starts
    QTest::newRow("50 and 1") << QByteArrayList {"QT_SCALE_FACTOR=50", "QT_SCREEN_SCALE_FACTORS=1"}
                              << QString();
    QTest::newRow("2 and 25") << QByteArrayList {"QT_SCALE_FACTOR=2", "QT_SCREEN_SCALE_FACTORS=25"}
                              << QString();
    // The product is 0.1, the lower bound itself, which still counts as usable.
    QTest::newRow("0.5 and 0.2") << QByteArrayList {"QT_SCALE_FACTOR=0.5",
        "QT_SCREEN_SCALE_FACTORS=0.2"}
                                 << QString();
    // Each factor sits on the upper bound and passes alone; only the product, 2500, is refused.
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
    // 10 * 1 would pass, but 10 * 6 is 60. The line quotes the whole list as it was given, not
    // just the entry for DP-1.
    QTest::newRow("the second screen by name")
        << QByteArrayList {"QT_SCALE_FACTOR=10", "QT_SCREEN_SCALE_FACTORS=HDMI-1=1;DP-1=6"}
        << QStringLiteral(
               "zwinkerbuch: QT_SCALE_FACTOR=10 und "
               "QT_SCREEN_SCALE_FACTORS=HDMI-1=1;DP-1=6 ergeben zusammen 60, keinen "
               "brauchbaren Maßstab der Fenster; erlaubt ist ein Produkt von 0.1 bis 50, "
               "etwa 2");
    // The windows' scale stays at 50 and passes; the text's is 50 * 4800 / 96 = 2500, so the line
    // speaks of Schrift instead of Fenster.
    QTest::newRow("a scale and the dots per inch")
        << QByteArrayList {"QT_SCALE_FACTOR=50", "QT_FONT_DPI=4800"}
        << QStringLiteral("zwinkerbuch: QT_SCALE_FACTOR=50 und QT_FONT_DPI=4800 ergeben zusammen "
                          "2500, keinen brauchbaren Maßstab der Schrift; erlaubt ist ein Produkt "
                          "von 0.1 bis 50, etwa 2");
    // The windows come to 2 * 2 = 4, the text to 4 * 1440 / 96 = 60. With three variables the
    // names are joined by a comma and then "und".
    QTest::newRow("all three")
        << QByteArrayList {"QT_SCALE_FACTOR=2", "QT_SCREEN_SCALE_FACTORS=2", "QT_FONT_DPI=1440"}
        << QStringLiteral("zwinkerbuch: QT_SCALE_FACTOR=2, QT_SCREEN_SCALE_FACTORS=2 und "
                          "QT_FONT_DPI=1440 ergeben zusammen 60, keinen brauchbaren Maßstab der "
                          "Schrift; erlaubt ist ein Produkt von 0.1 bis 50, etwa 2");
    // 2 * 2 * 1200 / 96 is exactly 50, the counterpart to the refused 60 above.
    QTest::newRow("all three at 50")
        << QByteArrayList {"QT_SCALE_FACTOR=2", "QT_SCREEN_SCALE_FACTORS=2", "QT_FONT_DPI=1200"}
        << QString();
    // 0.5 * 10 / 96 is 0.052083 and so on; the line shows it rounded to four significant digits.
    QTest::newRow("a screen and the dots per inch")
        << QByteArrayList {"QT_SCREEN_SCALE_FACTORS=0.5", "QT_FONT_DPI=10"}
        << QStringLiteral("zwinkerbuch: QT_SCREEN_SCALE_FACTORS=0.5 und QT_FONT_DPI=10 ergeben "
                          "zusammen 0.05208, keinen brauchbaren Maßstab der Schrift; erlaubt ist "
                          "ein Produkt von 0.1 bis 50, etwa 2");
    QTest::newRow("the dots per inch alone at 4800")
        << QByteArrayList {"QT_FONT_DPI=4800"} << QString();
}

void TestScaleFactors::refusesUnusableProductsOfFactors()
{
    QFETCH(QByteArrayList, variables);
    QFETCH(QString, line);
    const auto problem = unusableScaleFactor(FixedEnvironment(variables));
    // No problem becomes an empty string, which matches the empty line of the rows that are
    // accepted.
    QCOMPARE(problem ? QString::fromStdString(*problem) : QString(), line);
}

QTEST_GUILESS_MAIN(TestScaleFactors)
#include "tst_scalefactors.moc"
