#include "FindControl.h"
#include "FixedCursor.h"
#include "FixedRandom.h"
#include "Program.h"
#include "RecordingLauncher.h"

#include <QImage>
#include <QTest>

using namespace Qt::StringLiterals;

// The frames the style draws around the lexicon window's term list and meaning box, with the
// window drawn at the screen scales desktops offer: every side of each reads, from outside in, as
// it reads at 1x: the window's face, then the frame's line, then the box's inside, each as whole
// lines along the side.
class TestControlFrames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everySideAtEveryScale_data();
    void everySideAtEveryScale();
    void outermostLineOnTheEdge_data();
    void outermostLineOnTheEdge();

private:
    RecordingLauncher launcher;
    FixedCursor cursor;
    FixedRandom random;
    Program *program = nullptr;
};

namespace {

enum class Side { Top, Left, Bottom, Right };

// A line of more than one colour along a side.
const QRgb mixed = 0xffffffff;

// The colours of the lines parallel to one side of a control, from 3 logical pixels outside it to
// 2 inside, which takes in its frame of one logical pixel, lines of one colour merged; along the
// side, its middle (less 8 logical pixels at either end, where the other sides' lines meet it),
// where a line of more than one colour reads as mixed.
QList<QRgb> linesAcross(QWidget *window, const char *control, Side side, qreal scale)
{
    QImage image(window->size() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    window->render(&image);

    const QWidget *widget = findControl(*window, control);
    const QRect logical(widget->mapTo(window, QPoint(0, 0)), widget->size());
    const QRect r(QPoint(qFloor(logical.left() * scale), qFloor(logical.top() * scale)),
        QPoint(
            qCeil((logical.right() + 1) * scale) - 1, qCeil((logical.bottom() + 1) * scale) - 1));
    const int margin = qCeil(3 * scale);
    const int inset = qCeil(8 * scale);
    QPoint start, inwards, along;
    int length = 0;
    switch (side) {
    case Side::Top:
        start = {r.left() + inset, r.top() - margin};
        inwards = {0, 1};
        along = {1, 0};
        length = r.width() - 2 * inset;
        break;
    case Side::Left:
        start = {r.left() - margin, r.top() + inset};
        inwards = {1, 0};
        along = {0, 1};
        length = r.height() - 2 * inset;
        break;
    case Side::Bottom:
        start = {r.left() + inset, r.bottom() + margin};
        inwards = {0, -1};
        along = {1, 0};
        length = r.width() - 2 * inset;
        break;
    case Side::Right:
        start = {r.right() + margin, r.top() + inset};
        inwards = {-1, 0};
        along = {0, 1};
        length = r.height() - 2 * inset;
        break;
    }
    QList<QRgb> lines;
    for (int step = 0; step < margin + qCeil(2 * scale); ++step) {
        const QPoint first = start + inwards * step;
        QRgb colour = image.pixel(first) & 0xffffff;
        for (int i = 1; i < length; ++i) {
            if ((image.pixel(first + along * i) & 0xffffff) != colour)
                colour = mixed;
        }
        if (lines.isEmpty() || lines.last() != colour)
            lines.append(colour);
    }
    return lines;
}

QString hex(const QList<QRgb> &colours)
{
    QStringList names;
    for (const QRgb colour : colours)
        names << QString::number(colour, 16);
    return names.join(u' ');
}

} // namespace

void TestControlFrames::initTestCase()
{
    prepareApplication();
    program = new Program(launcher, cursor, random);
    program->Form1.show();
}

void TestControlFrames::cleanupTestCase()
{
    delete program;
}

void TestControlFrames::everySideAtEveryScale_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<Side>("side");
    const std::pair<const char *, Side> sides[] {
        {"top", Side::Top}, {"left", Side::Left}, {"bottom", Side::Bottom}, {"right", Side::Right}};
    for (const qreal scale : {1.25, 1.5, 1.75, 2.0}) {
        for (const char *control : {"lstSieSuchtLeft", "memoTranslation"}) {
            for (const auto &[name, side] : sides)
                QTest::addRow("%gx %s %s", scale, control, name)
                    << scale << QByteArray(control) << side;
        }
    }
}

void TestControlFrames::everySideAtEveryScale()
{
    QFETCH(qreal, scale);
    QFETCH(QByteArray, control);
    QFETCH(Side, side);
    // Of the inside only its first lines are read, which differ from place to place: the list's
    // scroll bar and the lines of its entries and of the box's text are drawn at the scale.
    const QList<QRgb> atOne = linesAcross(&program->Form1, control.constData(), side, 1);
    QVERIFY2(atOne.size() >= 3 && atOne[0] != mixed && atOne[1] != mixed && atOne[2] != atOne[0],
        qPrintable(u"at 1x, reads %1, not the face, a line, the inside"_s.arg(hex(atOne))));
    const QList<QRgb> found = linesAcross(&program->Form1, control.constData(), side, scale);
    QVERIFY2(found.size() >= 3 && found.mid(0, 2) == atOne.mid(0, 2) && found[2] != atOne[0],
        qPrintable(u"reads %1, at 1x %2"_s.arg(hex(found), hex(atOne))));
}

void TestControlFrames::outermostLineOnTheEdge_data()
{
    everySideAtEveryScale_data();
}

// The frame's outermost line starts on the control's own outermost screen pixels, the pixels Qt
// fills for a widget's background (each edge rounded to the nearest pixel), with the window's
// face right outside them: not a pixel further in, which would show the face inside the control.
void TestControlFrames::outermostLineOnTheEdge()
{
    QFETCH(qreal, scale);
    QFETCH(QByteArray, control);
    QFETCH(Side, side);
    QWidget *window = &program->Form1;
    const QList<QRgb> atOne = linesAcross(window, control.constData(), side, 1);
    QVERIFY(atOne.size() >= 2);
    QImage image(window->size() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    window->render(&image);
    const QWidget *widget = findControl(*window, control.constData());
    const QRect logical(widget->mapTo(window, QPoint(0, 0)), widget->size());
    const int left = qRound(logical.left() * scale);
    const int top = qRound(logical.top() * scale);
    const int right = qRound((logical.right() + 1) * scale) - 1;
    const int bottom = qRound((logical.bottom() + 1) * scale) - 1;
    const int middleX = (left + right) / 2;
    const int middleY = (top + bottom) / 2;
    QPoint edge, outside;
    switch (side) {
    case Side::Top:
        edge = {middleX, top};
        outside = {middleX, top - 1};
        break;
    case Side::Left:
        edge = {left, middleY};
        outside = {left - 1, middleY};
        break;
    case Side::Bottom:
        edge = {middleX, bottom};
        outside = {middleX, bottom + 1};
        break;
    case Side::Right:
        edge = {right, middleY};
        outside = {right + 1, middleY};
        break;
    }
    QCOMPARE(QString::number(image.pixel(outside) & 0xffffff, 16), QString::number(atOne[0], 16));
    QCOMPARE(QString::number(image.pixel(edge) & 0xffffff, 16), QString::number(atOne[1], 16));
}

QTEST_MAIN(TestControlFrames)
#include "tst_controlframes.moc"
