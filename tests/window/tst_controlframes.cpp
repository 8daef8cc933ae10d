#include "FindControl.h"
#include "FixedCursor.h"
#include "FixedRandom.h"
#include "Program.h"
#include "RecordingLauncher.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <set>

using namespace Qt::StringLiterals;

// The frames the style draws around the lexicon window's term list and meaning box, focused or
// not, with the window drawn at the screen scales desktops offer: every pixel of each frame, its
// corners too, and of the face just outside it, shows what the style draws at 1x in the logical
// pixels that screen pixel covers, whatever the style's frame is: a line, several lines, a clear
// outer ring, translucent colours, or none at all.
class TestControlFrames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void framesAsAtOne_data();
    void framesAsAtOne();

private:
    RecordingLauncher launcher;
    FixedCursor cursor;
    FixedRandom random;
    Program *program = nullptr;
};

namespace {

QImage rendered(QWidget *window, qreal scale)
{
    QImage image(window->size() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    window->render(&image);
    return image;
}

// The logical pixels, relative to a control's near edge along one side (length logical pixels
// long, its frame lines deep), that the screen pixel from..to (in those logical pixels) covers,
// each as the pixel at 1x that shows what the frame draws there: along the side's middle every
// pixel shows what its middle does; and whether the pixel touches the inside, which is drawn at
// the scale, or reaches past the control's edge.
struct Covered
{
    std::set<int> shown;
    bool inside = false;
    bool beyond = false;
};

Covered covered(qreal from, qreal to, int length, int lines)
{
    Covered covered;
    covered.beyond = from < 0 || to > length;
    for (int logical = std::max(0, qFloor(from)); logical < std::min(qreal(length), to);
         ++logical) {
        const bool middle = logical >= lines && logical < length - lines;
        covered.inside = covered.inside || middle;
        covered.shown.insert(middle ? length / 2 : logical);
    }
    return covered;
}

// Two colours alike but for the rounding of blending a translucent colour once more (a style's
// antialiased corner, drawn again over the face at the scale).
bool alike(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2
        && std::abs(qBlue(a) - qBlue(b)) <= 2;
}

} // namespace

void TestControlFrames::initTestCase()
{
    prepareApplication();
    program = new Program(launcher, cursor, random);
    program->Form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program->Form1));
}

void TestControlFrames::cleanupTestCase()
{
    delete program;
}

void TestControlFrames::framesAsAtOne_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<bool>("focused");
    for (const qreal scale : {1.25, 1.5, 1.75, 2.0}) {
        for (const char *control : {"lstSieSuchtLeft", "memoTranslation"}) {
            for (const bool focused : {false, true})
                QTest::addRow("%gx %s%s", scale, control, focused ? " focused" : "")
                    << scale << QByteArray(control) << focused;
        }
    }
}

void TestControlFrames::framesAsAtOne()
{
    QFETCH(qreal, scale);
    QFETCH(QByteArray, control);
    QFETCH(bool, focused);
    auto *area = findControl<QAbstractScrollArea>(program->Form1, control.constData());
    // What lies under the control, where its frame is clear.
    area->hide();
    const QImage underAtOne = rendered(&program->Form1, 1);
    const QImage under = rendered(&program->Form1, scale);
    area->show();
    if (focused) {
        program->Form1.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&program->Form1));
        area->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(area->hasFocus());
    } else {
        area->clearFocus();
        QVERIFY(!area->hasFocus());
    }

    const QImage atOne = rendered(&program->Form1, 1);
    const QImage found = rendered(&program->Form1, scale);
    const QRect logical(area->mapTo(&program->Form1, QPoint(0, 0)), area->size());
    // The frame's depth as the style gives it.
    const int lines = area->frameWidth();
    const QRect device(QPoint(qFloor(logical.left() * scale), qFloor(logical.top() * scale)),
        QPoint(
            qCeil((logical.right() + 1) * scale) - 1, qCeil((logical.bottom() + 1) * scale) - 1));
    QStringList wrong;
    int wrongPixels = 0;
    for (int y = device.top(); y <= device.bottom(); ++y) {
        const Covered rows = covered(
            y / scale - logical.top(), (y + 1) / scale - logical.top(), logical.height(), lines);
        for (int x = device.left(); x <= device.right(); ++x) {
            const Covered columns = covered(x / scale - logical.left(),
                (x + 1) / scale - logical.left(), logical.width(), lines);
            if (rows.inside && columns.inside)
                continue;
            std::set<QRgb> allowed;
            // A pixel that reaches past the control may show what lies beside it.
            if (rows.beyond || columns.beyond)
                allowed.insert(under.pixel(x, y) & 0xffffff);
            for (const int row : rows.shown) {
                for (const int column : columns.shown) {
                    const QPoint at = logical.topLeft() + QPoint(column, row);
                    allowed.insert(atOne.pixel(at) & 0xffffff);
                    // Where the frame is clear at 1x, what lies under it shows at the scale.
                    if (atOne.pixel(at) == underAtOne.pixel(at))
                        allowed.insert(under.pixel(x, y) & 0xffffff);
                }
            }
            const QRgb drawn = found.pixel(x, y) & 0xffffff;
            if (std::any_of(allowed.cbegin(), allowed.cend(),
                    [drawn](QRgb colour) { return alike(colour, drawn); })
                || wrongPixels++ >= 6)
                continue;
            QStringList names;
            for (const QRgb colour : allowed)
                names << QString::number(colour, 16);
            wrong << u"(%1, %2) %3, not %4"_s.arg(x - device.left())
                         .arg(y - device.top())
                         .arg(drawn, 0, 16)
                         .arg(names.join(u" or "_s));
        }
    }
    QVERIFY2(wrongPixels == 0,
        qPrintable(u"%1 pixels differ from 1x (from the top left): %2"_s.arg(wrongPixels)
                       .arg(wrong.join(u"; "_s))));
}

QTEST_MAIN(TestControlFrames)
#include "tst_controlframes.moc"
