#include "Pictures.h"

#include <QApplication>
#include <QTest>

// The pictures on a screen of twice the pixel density (the test runs with QT_SCALE_FACTOR=2) and
// on screens in between: each keeps the design's logical size and has as many device pixels as
// the screen has for it. The icon names every size the build renders.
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
    const QList<QSize> sizes {{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    QCOMPARE(icon.availableSizes(), sizes);
    for (const QSize &size : sizes)
        QCOMPARE(icon.pixmap(size, 1.0).size(), size);
}

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    TestPictures test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pictures.moc"
