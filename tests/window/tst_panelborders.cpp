#include "BevelLine.h"
#include "Panel.h"

#include <QImage>
#include <QTest>

// The question field (a white panel with a single black border around a lowered bevel, 321 x 25
// at 41, 51 of the quiz window) drawn at the screen scales desktops offer. At each, every edge
// reads from outside in as whole lines, one colour each along the edge: the window's face, the
// border, the bevel (dark at the top and left, light at the bottom and right), then the field;
// the border as thick on every side, and so the bevel; nothing of the field's colour outside.
class TestPanelBorders : public QObject
{
    Q_OBJECT

private slots:
    void wholeLinesAtEveryScale_data();
    void wholeLinesAtEveryScale();
    void bevelLineIsWholeLinesAtEveryScale_data();
    void bevelLineIsWholeLinesAtEveryScale();
};

namespace {

const QRgb face = 0xc0c0c0;
const QRgb light = 0xe8e8e8;
const QRgb dark = 0x707070;
const QRgb field = 0xffffff;
const QRgb border = 0x000000;

struct Band
{
    QRgb colour;
    int thickness;
};

// The lines parallel to one edge, from just outside it inwards: each line's colours along the
// edge (less its ends, where the lines of two edges meet), bands of equal lines merged.
// A line of more than one colour ends the list with that line's colours in the last band's
// place, 0xffffffff.
QList<Band> bands(const QImage &image, QPoint outside, QPoint inwards, QPoint along, int length)
{
    QList<Band> found;
    for (QPoint start = outside; found.size() < 5; start += inwards) {
        QSet<QRgb> colours;
        for (int i = 0; i < length; ++i)
            colours.insert(image.pixel(start + along * i) & 0xffffff);
        if (colours.size() != 1) {
            found.append({0xffffffff, 1});
            break;
        }
        const QRgb colour = *colours.cbegin();
        if (!found.isEmpty() && found.last().colour == colour)
            ++found.last().thickness;
        else
            found.append({colour, 1});
        if (colour == field && found.size() > 1)
            break;
    }
    return found;
}

QList<QRgb> colours(const QList<Band> &found)
{
    QList<QRgb> list;
    for (const Band &band : found)
        list.append(band.colour);
    return list;
}

} // namespace

void TestPanelBorders::wholeLinesAtEveryScale_data()
{
    QTest::addColumn<qreal>("scale");
    for (const qreal scale : {1.0, 1.25, 1.5, 1.75, 2.0})
        QTest::newRow(QByteArray::number(scale)) << scale;
}

void TestPanelBorders::wholeLinesAtEveryScale()
{
    QFETCH(qreal, scale);
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::Light, light);
    palette.setColor(QPalette::Dark, dark);
    palette.setColor(QPalette::WindowText, border);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.resize(403, 387);
    Panel question(&window);
    question.setGeometry(41, 51, 321, 25);
    question.setOuterEdge(Panel::Edge::None);
    question.setInnerEdge(Panel::Edge::Lowered);
    question.setSingleBorder(true);
    question.setColor(QColor(field));

    QImage image(QSize(qCeil(403 * scale), qCeil(387 * scale)), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    window.render(&image);

    // Where the field is on the screen's pixels, give or take one; each edge is read from a
    // little outside it, along its middle (the ends, with the other edges' lines, left out).
    const int left = int(41 * scale) - 2;
    const int top = int(51 * scale) - 2;
    const int right = int((41 + 321) * scale) + 2;
    const int bottom = int((51 + 25) * scale) + 2;
    const int inset = 8 * qCeil(scale);
    const QList<Band> edges[] {
        bands(image, {left + inset, top}, {0, 1}, {1, 0}, right - left - 2 * inset),
        bands(image, {left, top + inset}, {1, 0}, {0, 1}, bottom - top - 2 * inset),
        bands(image, {left + inset, bottom}, {0, -1}, {1, 0}, right - left - 2 * inset),
        bands(image, {right, top + inset}, {-1, 0}, {0, 1}, bottom - top - 2 * inset),
    };
    const QList<QRgb> topLeft {face, border, dark, field};
    const QList<QRgb> bottomRight {face, border, light, field};
    QCOMPARE(colours(edges[0]), topLeft);
    QCOMPARE(colours(edges[1]), topLeft);
    QCOMPARE(colours(edges[2]), bottomRight);
    QCOMPARE(colours(edges[3]), bottomRight);
    for (const QList<Band> &edge : edges) {
        QCOMPARE(edge[1].thickness, edges[0][1].thickness);
        QCOMPARE(edge[2].thickness, edges[0][2].thickness);
    }
}

void TestPanelBorders::bevelLineIsWholeLinesAtEveryScale_data()
{
    wholeLinesAtEveryScale_data();
}

// A bevel line (the quiz's Bevel1, 337 x 10 at 24, 16) is, read upwards from below it, the face,
// one light line, one dark line of the same thickness, then the face again.
void TestPanelBorders::bevelLineIsWholeLinesAtEveryScale()
{
    QFETCH(qreal, scale);
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::Light, light);
    palette.setColor(QPalette::Dark, dark);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.resize(385, 60);
    BevelLine bevel(&window);
    bevel.setGeometry(24, 16, 337, 10);

    QImage image(QSize(qCeil(385 * scale), qCeil(60 * scale)), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    window.render(&image);

    const int inset = 8 * qCeil(scale);
    const QList<Band> found = bands(image, {int(24 * scale) + inset, int((16 + 10) * scale) + 2},
        {0, -1}, {1, 0}, int(337 * scale) - 2 * inset);
    QCOMPARE(colours(found).mid(0, 4), (QList<QRgb> {face, light, dark, face}));
    QCOMPARE(found[1].thickness, std::max(1, qRound(scale)));
    QCOMPARE(found[2].thickness, found[1].thickness);
}

QTEST_MAIN(TestPanelBorders)

#include "tst_panelborders.moc"
