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
    void textOn_data();
    void textOn();
    void bevelFace_data();
    void bevelFace();
    void bevelColours_data();
    void bevelColours();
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

void TestContrast::textOn_data()
{
    QTest::addColumn<QColor>("wanted");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("black on white, kept")
        << QColor(Qt::black) << QColor(Qt::white) << QColor(Qt::black);
    // A dark scheme's light window text on its near-white highlighted-text colour.
    QTest::newRow("near white on near white: black")
        << QColor(0xfc, 0xfc, 0xfc) << QColor(0xfc, 0xfc, 0xfc) << QColor(Qt::black);
    QTest::newRow("mid grey on near white: black")
        << QColor(0x72, 0x72, 0x72) << QColor(0xfc, 0xfc, 0xfc) << QColor(Qt::black);
    QTest::newRow("dark grey on a dark face: white")
        << QColor(0x30, 0x30, 0x30) << QColor(0x20, 0x23, 0x26) << QColor(Qt::white);
}

void TestContrast::textOn()
{
    QFETCH(QColor, wanted);
    QFETCH(QColor, background);
    QFETCH(QColor, expected);
    QCOMPARE(::textOn(wanted, background, 7.0), expected);
}

void TestContrast::bevelFace_data()
{
    QTest::addColumn<QColor>("face");
    QTest::addColumn<bool>("kept");
    QTest::newRow("classic grey") << QColor(0xc0, 0xc0, 0xc0) << true;
    QTest::newRow("Breeze's dark button") << QColor(0x29, 0x2c, 0x30) << true;
    QTest::newRow("Breeze's light button") << QColor(0xfc, 0xfc, 0xfc) << false;
    QTest::newRow("Adwaita's light window") << QColor(0xf6, 0xf5, 0xf4) << false;
    QTest::newRow("white") << QColor(Qt::white) << false;
    QTest::newRow("black") << QColor(Qt::black) << false;
}

// On the face it gives, white (on a light face) or black (on a dark one) stands out by 1.15 : 1,
// and the face moved no further than that needs.
void TestContrast::bevelFace()
{
    QFETCH(QColor, face);
    QFETCH(bool, kept);
    const QColor given = ::bevelFace(face);
    QCOMPARE(given == face, kept);
    const QColor end = isLight(face) ? QColor(Qt::white) : QColor(Qt::black);
    QVERIFY2(contrastRatio(end, given) >= 1.15, qPrintable(given.name()));
    if (!kept)
        QVERIFY2(contrastRatio(end, given) < 1.17, qPrintable(given.name()));
}

void TestContrast::bevelColours_data()
{
    QTest::addColumn<QColor>("face");
    QTest::addColumn<QColor>("light");
    QTest::addColumn<QColor>("dark");
    QTest::addColumn<bool>("keepsLight");
    QTest::addColumn<bool>("keepsDark");
    // Fusion's dark side measures 2.29 : 1 on its face, and is made a step darker.
    QTest::newRow("Fusion's own") << QColor(0xee, 0xee, 0xee) << QColor(Qt::white)
                                  << QColor(0x9f, 0x9f, 0x9f) << true << false;
    QTest::newRow("KDE's light palette") << QColor(0xee, 0xef, 0xf0) << QColor(Qt::white)
                                         << QColor(0x88, 0x8e, 0x93) << true << true;
    QTest::newRow("Adwaita's light palette") << QColor(0xef, 0xee, 0xed) << QColor(Qt::white)
                                             << QColor(0xdf, 0xdc, 0xd8) << true << false;
    QTest::newRow("the GTK theme's dark palette")
        << QColor(0x32, 0x32, 0x32) << QColor(0x3e, 0x3e, 0x3e) << QColor(0x2c, 0x2c, 0x2c) << false
        << false;
    QTest::newRow("Breeze Dark") << QColor(0x29, 0x2c, 0x30) << QColor(0x39, 0x3e, 0x43)
                                 << QColor(0x13, 0x15, 0x16) << false << true;
    QTest::newRow("light and dark the wrong way round")
        << QColor(0xc0, 0xc0, 0xc0) << QColor(0x40, 0x40, 0x40) << QColor(0xf0, 0xf0, 0xf0) << false
        << false;
}

// The light side lighter than the face and the dark side darker; the side towards the face's
// end of the grey scale stands out by 1.15 : 1, the other by 2.3 : 1; a palette's colour that
// does is kept.
void TestContrast::bevelColours()
{
    QFETCH(QColor, face);
    QFETCH(QColor, light);
    QFETCH(QColor, dark);
    QFETCH(bool, keepsLight);
    QFETCH(bool, keepsDark);
    const BevelColours bevel = ::bevelColours(face, light, dark);
    const bool lightFace = isLight(face);
    QVERIFY(contrastRatio(bevel.light, Qt::white) < contrastRatio(face, Qt::white));
    QVERIFY(contrastRatio(bevel.dark, Qt::black) < contrastRatio(face, Qt::black));
    QVERIFY2(contrastRatio(bevel.light, face) >= (lightFace ? 1.15 : 2.3),
        qPrintable(bevel.light.name()));
    QVERIFY2(
        contrastRatio(bevel.dark, face) >= (lightFace ? 2.3 : 1.15), qPrintable(bevel.dark.name()));
    QCOMPARE(bevel.light == light, keepsLight);
    QCOMPARE(bevel.dark == dark, keepsDark);
}

QTEST_GUILESS_MAIN(TestContrast)
#include "tst_contrast.moc"
