/*
 * Checks two steps that belong together: counting the lines a text takes in a box of given width,
 * and turning such a count into a number of empty lines for padding. The padding is plain
 * arithmetic, while the count depends on the font and its wrapping.
 */
#include "Fonts.h"
#include "MeaningPadding.h"

#include <QGuiApplication>
#include <QTest>

using namespace Qt::StringLiterals;

class TestMeaningPadding : public QObject
{
    Q_OBJECT

private slots:
    void meaningPaddingLines_data();
    void meaningPaddingLines();
    void displayLineCount_data();
    void displayLineCount();
};

void TestMeaningPadding::meaningPaddingLines_data()
{
    QTest::addColumn<int>("displayLines");
    QTest::addColumn<int>("emptyLines");
    // The rows fit (4 - lines) / 2 cut towards zero, plus 1, and no less than 0. One line gives
    // 1.5, cut to 1, plus 1 = 2. Rounding down instead would turn five lines into 0.
    QTest::newRow("empty box") << 0 << 3;
    QTest::newRow("one line") << 1 << 2;
    QTest::newRow("two lines") << 2 << 2;
    QTest::newRow("three lines") << 3 << 1;
    QTest::newRow("four lines") << 4 << 1;
    QTest::newRow("five lines: -0.5 truncates to 0") << 5 << 1;
    QTest::newRow("six lines") << 6 << 0;
    QTest::newRow("many lines") << 40 << 0;
}

void TestMeaningPadding::meaningPaddingLines()
{
    QFETCH(int, displayLines);
    QFETCH(int, emptyLines);
    QCOMPARE(::meaningPaddingLines(displayLines), emptyLines);
}

void TestMeaningPadding::displayLineCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::newRow("nothing") << QString() << 0;
    QTest::newRow("one short line") << u"fett"_s << 1;
    QTest::newRow("final empty line not counted") << u"fett\n"_s << 1;
    QTest::newRow("empty lines count") << u"\n\nNoch nix angeklickt"_s << 3;
    QTest::newRow("three lines by breaks") << u"a\nb\nc"_s << 3;
    QTest::newRow("five lines by breaks") << u"a\nb\nc\nd\ne"_s << 5;
    // Far wider than the box in any font: at least one break per 20 characters of 16 px text.
    QTest::newRow("long line wraps") << QString(400, u'W') << -1;
}

void TestMeaningPadding::displayLineCount()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    const int counted = ::displayLineCount(text, fonts::sansSerif(16), 317);
    // A negative expectation marks the row whose count varies with the font. Five lines of 317
    // hold 1585 pixels, so 400 letters need a sixth once each is wider than about 4.
    if (lines >= 0)
        QCOMPARE(counted, lines);
    else
        QVERIFY2(counted >= 6, qPrintable(QString::number(counted)));
}

// Measuring text needs a GUI application object, which the guiless variant does not create.
QTEST_MAIN(TestMeaningPadding)
#include "tst_meaningpadding.moc"
