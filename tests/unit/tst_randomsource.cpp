#include "RandomSource.h"

#include <QDateTime>
#include <QScopeGuard>
#include <QTest>

#include <time.h>

class TestRandomSource : public QObject
{
    Q_OBJECT

private slots:
    void knownDraws_data();
    void knownDraws();
    void reseedsFromTheClock();
    void clockGivesMillisecondsOfTheDay();
    void drawsStayInRange();
};

void TestRandomSource::knownDraws_data()
{
    // Worked out apart from this code: seed := seed * 134775813 + 1 mod 2^32, then
    // (seed * n) >> 32, for n = 31, 30, 3, 31, 31 in turn.
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<QList<qint32>>("draws");
    QTest::addColumn<quint32>("finalSeed");
    QTest::newRow("seed 0") << 0u << QList<qint32> {0, 0, 2, 6, 8} << 1172187917u;
    QTest::newRow("seed 1") << 1u << QList<qint32> {0, 25, 0, 8, 20} << 2884733762u;
    QTest::newRow("seed 12345") << 12345u << QList<qint32> {11, 8, 0, 17, 19} << 2721613530u;
    QTest::newRow("12:34:56.789") << 45296789u << QList<qint32> {15, 8, 1, 0, 21} << 2998748646u;
    QTest::newRow("last millisecond of the day")
        << 86399999u << QList<qint32> {22, 29, 1, 7, 4} << 658233048u;
}

void TestRandomSource::knownDraws()
{
    QFETCH(quint32, seed);
    QFETCH(QList<qint32>, draws);
    QFETCH(quint32, finalSeed);
    LinearCongruentialRandom random;
    random.setSeed(seed);
    const QList<qint32> bounds {31, 30, 3, 31, 31};
    QList<qint32> drawn;
    for (const qint32 n : bounds)
        drawn << random.Random(n);
    QCOMPARE(drawn, draws);
    QCOMPARE(random.seed(), finalSeed);
}

void TestRandomSource::reseedsFromTheClock()
{
    qint32 now = 45296789;
    LinearCongruentialRandom random([&now] { return now; });
    random.Randomize();
    QCOMPARE(random.seed(), 45296789u);
    QCOMPARE(random.Random(31), 15);
    random.Randomize();
    QCOMPARE(random.Random(31), 15); // the same millisecond gives the same question
    now = 0;
    random.Randomize();
    QCOMPARE(random.seed(), 0u);
}

void TestRandomSource::clockGivesMillisecondsOfTheDay()
{
#ifdef Q_OS_WIN
    QSKIP("Windows takes the local time zone from its own settings, not from TZ");
#endif
    // In a zone fourteen hours east of UTC, local time is far off the UTC time of day.
    const QByteArray zone = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    const auto restoreZone = qScopeGuard([&] {
        if (hadZone)
            qputenv("TZ", zone);
        else
            qunsetenv("TZ");
        tzset();
    });
    qputenv("TZ", "XYZ-14");
    tzset();
    constexpr qint32 day = 24 * 60 * 60 * 1000;
    // How far apart two times of the day are, across midnight too.
    const auto apart = [](qint32 a, qint32 b) {
        const qint32 d = qAbs(a - b);
        return qMin(d, day - d);
    };
    QVERIFY(apart(QDateTime::currentDateTime().time().msecsSinceStartOfDay(),
                QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay())
        > 60 * 60 * 1000);

    const qint32 ms = utcMillisecondsOfDay();
    const qint32 utc = QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay();
    QVERIFY(ms >= 0);
    QVERIFY(ms < day);
    QVERIFY2(
        apart(ms, utc) <= 5000, qPrintable(QStringLiteral("%1 ms, UTC %2 ms").arg(ms).arg(utc)));
}

void TestRandomSource::drawsStayInRange()
{
    LinearCongruentialRandom random;
    random.setSeed(0xffffffffu);
    for (int i = 0; i < 10000; ++i) {
        const qint32 value = random.Random(30);
        QVERIFY(value >= 0 && value < 30);
    }
}

QTEST_GUILESS_MAIN(TestRandomSource)
#include "tst_randomsource.moc"
