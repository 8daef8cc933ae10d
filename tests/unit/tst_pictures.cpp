#include "Pictures.h"

#include <QApplication>
#include <QTest>

// The pictures on a screen of twice the pixel density (the test runs with QT_SCALE_FACTOR=2) and
// on screens in between: each keeps the design's logical size and has as many device pixels as
// the screen has for it. The icon names the sizes a window carries, 16 to 64, and has twice
// those for a 2x screen.
class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void shownAtTheScreensRatio_data();
    void shownAtTheScreensRatio();
    void forEachRatio_data();
    void forEachRatio();
    void iconInEverySize();
};

namespace {

using Picture = QPixmap (*)(qreal);

} // namespace

void TestPictures::shownAtTheScreensRatio_data()
{
    QTest::addColumn<QPixmap>("shown");
    QTest::addColumn<QSize>("designSize");
    QTest::newRow("banner") << pictures::banner() << QSize(329, 197);
    QTest::newRow("logo") << pictures::logo() << QSize(99, 60);
    QTest::newRow("check mark") << pictures::checkMark() << QSize(17, 16);
}

void TestPictures::shownAtTheScreensRatio()
{
    QFETCH(QPixmap, shown);
    QFETCH(QSize, designSize);
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    QCOMPARE(shown.size(), designSize * 2);
    QCOMPARE(shown.deviceIndependentSize(), QSizeF(designSize));
}

void TestPictures::forEachRatio_data()
{
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<QSize>("designSize");
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
        const QByteArray suffix = " at " + QByteArray::number(ratio);
        QTest::newRow("banner" + suffix) << Picture(&pictures::banner) << QSize(329, 197) << ratio;
        QTest::newRow("logo" + suffix) << Picture(&pictures::logo) << QSize(99, 60) << ratio;
        QTest::newRow("check mark" + suffix)
            << Picture(&pictures::checkMark) << QSize(17, 16) << ratio;
    }
}

void TestPictures::forEachRatio()
{
    QFETCH(Picture, picture);
    QFETCH(QSize, designSize);
    QFETCH(qreal, ratio);
    const QPixmap shown = picture(ratio);
    QCOMPARE(shown.devicePixelRatio(), ratio);
    QCOMPARE(shown.size(),
        QSize(qRound(designSize.width() * ratio), qRound(designSize.height() * ratio)));
    QCOMPARE(shown.deviceIndependentSize().toSize(), designSize);
}

void TestPictures::iconInEverySize()
{
    const QIcon icon = pictures::programIcon();
    const QList<QSize> sizes {{16, 16}, {32, 32}, {48, 48}, {64, 64}};
    QCOMPARE(icon.availableSizes(), sizes);
    for (const QSize &size : sizes) {
        QCOMPARE(icon.pixmap(size, 1.0).size(), size);
        QCOMPARE(icon.pixmap(size, 2.0).size(), size * 2);
    }
    // Larger icons come from the icon theme; asked for one, the icon gives its largest, 128.
    QCOMPARE(icon.pixmap(QSize(256, 256), 1.0).size(), QSize(128, 128));
}

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    TestPictures test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pictures.moc"
