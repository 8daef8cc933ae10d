#include "Contrast.h"

#include <QTest>

#include <cmath>

class TestContrast : public QObject
{
    Q_OBJECT

private slots:
    void ratio_data();
    void ratio();
    void ratioFollowsTheSrgbCurve();
    void readableOn_data();
    void readableOn();
    void thresholdsAreTheReadableMinimums();
};

void TestContrast::ratio_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("expected");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("a colour on itself")
        << QColor(0x42, 0x42, 0x45) << QColor(0x42, 0x42, 0x45) << 1.0;
    QTest::newRow("blue on white") << QColor(0, 0, 255) << QColor(Qt::white) << 8.59;
    QTest::newRow("red on white, either way round")
        << QColor(Qt::white) << QColor(255, 0, 0) << 4.0;
}

void TestContrast::ratio()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, expected);
    QVERIFY2(qAbs(contrastRatio(a, b) - expected) < 0.01,
        qPrintable(QString::number(contrastRatio(a, b))));
}

void TestContrast::ratioFollowsTheSrgbCurve()
{
    // Every grey against black, to the last digits, by the sRGB curve's own formula.
    for (int level = 0; level < 256; ++level) {
        const QColor grey(level, level, level);
        const double value = grey.redF();
        const double linear
            = value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        const double expected = (linear + 0.05) / 0.05;
        const double ratio = contrastRatio(grey, Qt::black);
        QVERIFY2(qAbs(ratio - expected) <= 1e-12 * expected,
            qPrintable(QStringLiteral("grey %1: %2, not %3").arg(level).arg(ratio).arg(expected)));
    }
}

void TestContrast::readableOn_data()
{
    QTest::addColumn<QColor>("wanted");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<bool>("kept");
    const QColor lightFace(0xef, 0xef, 0xef);
    const QColor darkFace(0x42, 0x42, 0x45);
    QTest::newRow("blue link on the light face") << QColor(Qt::blue) << lightFace << 4.5 << true;
    QTest::newRow("red score on the light face") << QColor(Qt::red) << lightFace << 3.0 << true;
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 4.5 << true;
    QTest::newRow("blue link on a dark face") << QColor(Qt::blue) << darkFace << 4.5 << false;
    QTest::newRow("red score on a dark face") << QColor(Qt::red) << darkFace << 3.0 << false;
    QTest::newRow("white text on a near-white field")
        << QColor(Qt::white) << QColor(0xf9, 0xf9, 0xf9) << 4.5 << false;
    QTest::newRow("mid grey on mid grey")
        << QColor(0x77, 0x77, 0x77) << QColor(0x77, 0x77, 0x77) << 4.5 << false;
}

void TestContrast::readableOn()
{
    QFETCH(QColor, wanted);
    QFETCH(QColor, background);
    QFETCH(double, minimum);
    QFETCH(bool, kept);
    const QColor chosen = ::readableOn(wanted, background, minimum);
    QVERIFY(contrastRatio(chosen, background) >= minimum);
    QCOMPARE(chosen == wanted, kept);
    if (!kept && wanted != background) {
        // Only as far as needed: the hue of the wanted colour still shows.
        QCOMPARE(chosen.hue(), wanted.hue());
    }
}

void TestContrast::thresholdsAreTheReadableMinimums()
{
    // Small text needs 4.5 : 1 against its background; large or bold text and indicators 3 : 1.
    QCOMPARE(kTextContrast, 4.5);
    QCOMPARE(kLargeTextContrast, 3.0);
}

QTEST_GUILESS_MAIN(TestContrast)
#include "tst_contrast.moc"
