#include "Contrast.h"
#include "DrawnColours.h"
#include "FindControl.h"
#include "Panel.h"
#include "ProgramUnderTest.h"

#include <QApplication>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

// What the windows draw under the desktop's style and colours, whichever the session gives
// (Fusion, Breeze, Adwaita, a platform theme's palette, light or dark, at any scale): a radio
// button shows whether it is checked, also when locked, as plainly as the style's own at its own
// size; an empty one stands out from its face as Fusion's does; every side of a bevel stands out
// from its face as Fusion's do; the window and its panels share one face; the question stays
// near black on its light field.
class TestDesktopLook : public QObject, private ProgramUnderTest
{
    Q_OBJECT

public:
    TestDesktopLook()
        : ProgramUnderTest({0, 1, 2, 0, 3, 4, 5, 1}) // row 1 is right, then row 2
    { }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void checkedIndicatorShowsItsState_data();
    void checkedIndicatorShowsItsState();
    void emptyIndicatorStandsOut_data();
    void emptyIndicatorStandsOut();
    void bevelSidesStandOut_data();
    void bevelSidesStandOut();
    void windowAndPanelsShareTheFace_data();
    void windowAndPanelsShareTheFace();
    void questionStaysNearBlack();

private:
    // The window by its name, shown and exposed (the quiz with a question, where asked): else
    // null.
    QWidget *shownWindow(const QString &name, bool question = false);
};

namespace {

// A picture of what a widget shows, in the screen's pixels, once it has settled: a style may
// animate a change of state (Breeze fades a radio button's dot in), so it is taken again until two
// pictures in a row are the same.
QImage drawn(QWidget *widget)
{
    const auto take
        = [widget] { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    QImage last = take();
    for (int attempt = 0; attempt < 100; ++attempt) {
        QTest::qWait(20);
        QImage next = take();
        if (next == last)
            break;
        last = std::move(next);
    }
    return last;
}

// The part of a picture of a radio button that its indicator takes: the 13-pixel square at its
// left, centred in its height, in the screen's pixels.
QRect indicatorSquare(const QImage &picture, int logicalHeight)
{
    const qreal scale = picture.devicePixelRatio();
    return QRect(0, int(std::lround((logicalHeight - 13) / 2.0 * scale)),
        int(std::lround(13 * scale)), int(std::lround(13 * scale)));
}

// The greatest contrast in an area of a picture between a pixel and the colour it is held
// against there (other(x, y)).
template <typename Other>
double mostContrast(const QImage &picture, const QRect &area, const Other &other)
{
    double most = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            most = std::max(most, contrastRatio(picture.pixelColor(x, y), other(x, y)));
    return most;
}

// How plainly two pictures of the same area differ: the contrast of the pixel pair, one from
// each at the same place, that differs most.
double difference(const QImage &a, const QImage &b, const QRect &area)
{
    return mostContrast(a, area, [&b](int x, int y) { return b.pixelColor(x, y); });
}

// The desktop's own style, which the program's style is drawn over.
QStyle *desktopStyle()
{
    const auto *style = qobject_cast<QProxyStyle *>(QApplication::style());
    return QStyleFactory::create(
        style ? style->baseStyle()->name() : QApplication::style()->name());
}

// How plainly the desktop's style shows a radio button checked at its own size, with the given
// palette, enabled or locked.
double ownDifference(const QPalette &palette, bool enabled)
{
    const std::unique_ptr<QStyle> style(desktopStyle());
    QWidget face;
    face.setStyle(style.get());
    face.setPalette(palette);
    face.setAutoFillBackground(true);
    QRadioButton button(&face);
    button.setStyle(style.get());
    button.resize(button.sizeHint());
    face.resize(button.size());
    face.setEnabled(enabled);
    QStyleOptionButton option;
    option.initFrom(&button);
    const QRect logical = style->subElementRect(QStyle::SE_RadioButtonIndicator, &option, &button);
    button.setChecked(true);
    const QImage checked = drawn(&face);
    button.setChecked(false);
    const QImage unchecked = drawn(&face);
    const qreal scale = checked.devicePixelRatio();
    const QRect area(QPoint(int(logical.left() * scale), int(logical.top() * scale)),
        QPoint(int(std::ceil((logical.right() + 1) * scale)) - 1,
            int(std::ceil((logical.bottom() + 1) * scale)) - 1));
    return difference(checked, unchecked, area.intersected(checked.rect()));
}

// The colour of the picture's pixel at a logical point.
QColor at(const QImage &picture, QPointF logical)
{
    const qreal scale = picture.devicePixelRatio();
    return picture.pixelColor(int(logical.x() * scale), int(logical.y() * scale));
}

// Whether black stands out from a colour more than white does.
bool lightColour(const QColor &colour)
{
    return contrastRatio(colour, Qt::black) >= contrastRatio(colour, Qt::white);
}

QString ratio(double value)
{
    return u"%1 : 1"_s.arg(value, 0, 'f', 2);
}

} // namespace

void TestDesktopLook::initTestCase()
{
    prepareApplication();
}

void TestDesktopLook::init()
{
    startProgram();
    program->FrmSplash.Timer1Timer();
}

void TestDesktopLook::cleanup()
{
    endProgram();
}

QWidget *TestDesktopLook::shownWindow(const QString &name, bool question)
{
    QWidget *shown = window(name);
    if (question && shown == &program->FrmTraining)
        program->FrmTraining.StartTraining();
    shown->show();
    return QTest::qWaitForWindowExposed(shown) ? shown : nullptr;
}

void TestDesktopLook::checkedIndicatorShowsItsState_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("locked");
    QTest::newRow("lexicon's category")
        << u"Form1"_s << u"chkSieSucht"_s << u"chkErSucht"_s << false;
    QTest::newRow("quiz's category")
        << u"FrmTraining"_s << u"rbtnSieSucht"_s << u"rbtnErSucht"_s << false;
    QTest::newRow("locked answer")
        << u"FrmTraining"_s << u"RadioButton1"_s << u"RadioButton2"_s << true;
}

// The same button checked and then unchecked (another one of its group checked): a category as
// the window opens and after the other was clicked; the answer checked and locked, and locked
// after the next question was answered in another row.
void TestDesktopLook::checkedIndicatorShowsItsState()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QString, other);
    QFETCH(bool, locked);
    QWidget *shown = shownWindow(window, true);
    QVERIFY(shown);
    auto *radio = findControl<QRadioButton>(*shown, button.toLatin1().constData());
    auto *neighbour = findControl<QRadioButton>(*shown, other.toLatin1().constData());
    // A category is checked as the window opens, an answer by a click.
    if (locked)
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    QVERIFY(radio->isChecked());
    QCOMPARE(radio->isEnabled(), !locked);
    const QImage checked = drawn(radio);
    if (locked)
        QTest::mouseClick(findControl<QPushButton>(*shown, "cmdNext"), Qt::LeftButton);
    QTest::mouseClick(neighbour, Qt::LeftButton, {}, QPoint(6, neighbour->height() / 2));
    QVERIFY(neighbour->isChecked());
    QVERIFY(!radio->isChecked());
    QCOMPARE(radio->isEnabled(), !locked);
    const QImage unchecked = drawn(radio);

    const double program
        = difference(checked, unchecked, indicatorSquare(checked, radio->height()));
    // The design's 13 pixels hold fewer pixels wholly inside the mark than a larger indicator, so
    // the pair that differs most differs a little less (Fusion's, 14 pixels at its own size:
    // 15.5 : 1, at 13: 14.0 : 1); nine tenths of the style's own ratio, in orders of magnitude, is
    // asked.
    const double own = ownDifference(radio->palette(), !locked);
    QVERIFY2(program >= std::pow(own, 0.9),
        qPrintable(u"checked and unchecked differ by %1, the style's own by %2"_s.arg(
            ratio(program), ratio(own))));
}

void TestDesktopLook::emptyIndicatorStandsOut_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::newRow("lexicon's category") << u"Form1"_s << u"chkErSucht"_s;
    QTest::newRow("quiz's category") << u"FrmTraining"_s << u"rbtnErSucht"_s;
    QTest::newRow("answer") << u"FrmTraining"_s << u"RadioButton2"_s;
}

void TestDesktopLook::emptyIndicatorStandsOut()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QWidget *shown = shownWindow(window, true);
    QVERIFY(shown);
    auto *radio = findControl<QRadioButton>(*shown, button.toLatin1().constData());
    QVERIFY(!radio->isChecked());
    const QImage picture = drawn(radio);
    const QColor face = radio->palette().color(QPalette::Window);
    const double most = mostContrast(
        picture, indicatorSquare(picture, radio->height()), [&face](int, int) { return face; });
    QVERIFY2(most >= 2.0, qPrintable(u"%1 on %2"_s.arg(ratio(most), face.name())));
}

void TestDesktopLook::bevelSidesStandOut_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<bool>("raised");
    QTest::newRow("lexicon's base, raised") << u"Form1"_s << u"pnlBase"_s << true;
    QTest::newRow("category's frame, lowered") << u"Form1"_s << u"Panel1"_s << false;
    QTest::newRow("quiz's box, lowered") << u"FrmTraining"_s << u"pnlVokBox"_s << false;
    QTest::newRow("quiz's inner panel, lowered") << u"FrmTraining"_s << u"pnlback"_s << false;
    QTest::newRow("answer panel, raised") << u"FrmTraining"_s << u"pnlChkBox"_s << true;
    QTest::newRow("info's base, lowered") << u"AboutBox"_s << u"pnlBase"_s << false;
}

// Each side's outer line, read at its middle, against the face the panel stands on, just left of
// it; the side nearer the face's end of the grey scale (the light side on a light face) stands out
// by 1.15 : 1, the other by 2.3 : 1, as Fusion's do on its light face.
void TestDesktopLook::bevelSidesStandOut()
{
    QFETCH(QString, window);
    QFETCH(QString, panel);
    QFETCH(bool, raised);
    QWidget *shown = shownWindow(window);
    QVERIFY(shown);
    auto *bevelled = findControl<Panel>(*shown, panel.toLatin1().constData());
    const QImage picture = drawn(shown);
    // The panel's edges in the screen's pixels, as the bevels are drawn on them.
    const qreal scale = picture.devicePixelRatio();
    const QRect logical(bevelled->mapTo(shown, QPoint(0, 0)), bevelled->size());
    const int left = qRound(logical.left() * scale);
    const int top = qRound(logical.top() * scale);
    const int right = qRound((logical.right() + 1) * scale) - 1;
    const int bottom = qRound((logical.bottom() + 1) * scale) - 1;
    const int middleX = (left + right) / 2;
    const int middleY = (top + bottom) / 2;
    const QColor face = picture.pixelColor(left - 1, middleY);
    const bool lightFace = lightColour(face);
    const QList<std::pair<const char *, QColor>> sides {
        {"top", picture.pixelColor(middleX, top)},
        {"left", picture.pixelColor(left, middleY)},
        {"bottom", picture.pixelColor(middleX, bottom)},
        {"right", picture.pixelColor(right, middleY)},
    };
    for (int side = 0; side < 4; ++side) {
        const auto &[name, colour] = sides[side];
        const bool lighter = (side < 2) == raised;
        const double wanted = lighter == lightFace ? 1.15 : 2.3;
        const double found = contrastRatio(colour, face);
        QVERIFY2((contrastRatio(colour, Qt::black) > contrastRatio(face, Qt::black)) == lighter,
            qPrintable(u"%1 side %2 on %3"_s.arg(QLatin1String(name), colour.name(), face.name())));
        QVERIFY2(found >= wanted,
            qPrintable(u"%1 side %2 on %3: %4"_s.arg(
                QLatin1String(name), colour.name(), face.name(), ratio(found))));
    }
}

void TestDesktopLook::windowAndPanelsShareTheFace_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QPoint>("onPanel");
    QTest::newRow("lexicon") << u"Form1"_s << QPoint(401, 182);
    QTest::newRow("quiz") << u"FrmTraining"_s << QPoint(379, 129);
}

// The window's own background (at its left edge, left of every panel) and a bare spot of the
// panels inside it; the about window's base has the window colour of text boxes, not the face.
void TestDesktopLook::windowAndPanelsShareTheFace()
{
    QFETCH(QString, window);
    QFETCH(QPoint, onPanel);
    QWidget *shown = shownWindow(window);
    QVERIFY(shown);
    const QImage picture = drawn(shown);
    QCOMPARE(at(picture, onPanel).name(), at(picture, QPointF(0, 200)).name());
}

void TestDesktopLook::questionStaysNearBlack()
{
    program->FrmTraining.StartTraining();
    QVERIFY(QTest::qWaitForWindowExposed(&program->FrmTraining));
    auto *question = findControl<Panel>(program->FrmTraining, "pnlVok");
    QVERIFY(!question->caption().isEmpty());
    const QImage picture = question->grab().toImage();
    const int frame = int(std::ceil(3 * picture.devicePixelRatio()));
    const DrawnColours colours
        = drawnColours(picture.copy(picture.rect().adjusted(frame, frame, -frame, -frame)));
    QVERIFY2(colours.contrast >= 7.0,
        qPrintable(u"%1 on %2"_s.arg(ratio(colours.contrast), colours.background.name())));
}

QTEST_MAIN(TestDesktopLook)
#include "tst_desktoplook.moc"
