#include "ClickLabel.h"
#include "FindControl.h"
#include "Panel.h"
#include "ProgramUnderTest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

// The links as the user meets them: the light goes out by the window's own timer soon after the
// pointer has left, and a click counts only when the button is released over the link.
class TestLinkBehaviour : public QObject, private ProgramUnderTest
{
    Q_OBJECT

public:
    TestLinkBehaviour()
        : ProgramUnderTest({0, 1, 2, 0})
    { }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void lightGoesOutSoonAfterThePointerLeaves_data();
    void lightGoesOutSoonAfterThePointerLeaves();
    void releasedOutsideOpensNothing_data();
    void releasedOutsideOpensNothing();
};

namespace {

void moveOver(QWidget *control, QPoint at, Qt::MouseButtons held = Qt::NoButton)
{
    QMouseEvent move(
        QEvent::MouseMove, at, control->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(control, &move);
}

// Waits, with the event loop running, until lit says false; how long that took, or -1.
qint64 untilDark(const std::function<bool()> &lit, int timeout)
{
    QElapsedTimer clock;
    clock.start();
    while (lit()) {
        if (clock.elapsed() > timeout)
            return -1;
        QTest::qWait(5);
    }
    return clock.elapsed();
}

} // namespace

void TestLinkBehaviour::initTestCase()
{
    prepareApplication();
}

void TestLinkBehaviour::init()
{
    launcher.launched.clear();
    cursor.position = {-10000, -10000};
    startProgram();
    program->FrmSplash.Timer1Timer();
    QVERIFY(QTest::qWaitForWindowExposed(&program->Form1));
}

void TestLinkBehaviour::cleanup()
{
    endProgram();
}

void TestLinkBehaviour::lightGoesOutSoonAfterThePointerLeaves_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("banner") << u"Image1"_s;
    QTest::newRow("mail label") << u"lblMail"_s;
}

void TestLinkBehaviour::lightGoesOutSoonAfterThePointerLeaves()
{
    QFETCH(QString, link);
    TForm1 &lexicon = program->Form1;
    QWidget *control = findControl(lexicon, link.toLatin1().constData());
    const auto *frame = findControl<Panel>(lexicon, "Panel2");
    const QColor face = frame->color();
    const std::function<bool()> lit = link == u"Image1"_s
        ? std::function<bool()>([frame, face] { return frame->color() != face; })
        : std::function<bool()>([control] { return control->font().underline(); });
    const QPoint middle(control->width() / 2, control->height() / 2);

    // While the pointer stays over the link, the ticks leave the light on.
    cursor.position = control->mapToGlobal(middle);
    moveOver(control, middle);
    QVERIFY(lit());
    QTest::qWait(400);
    QVERIFY(lit());

    // Once it has left, the next tick puts it out: the window's timer ticks every 100 ms, so
    // half a second is ample, and a timer five times slower never makes it. The light is lit
    // again right after a tick has put it out, so each wait is a whole interval; the shortest of
    // three leaves out a tick the machine's load delayed.
    cursor.position = {-10000, -10000};
    QVERIFY(untilDark(lit, 5000) >= 0);
    qint64 shortest = std::numeric_limits<qint64>::max();
    for (int i = 0; i < 3; ++i) {
        moveOver(control, middle);
        QVERIFY(lit());
        const qint64 took = untilDark(lit, 5000);
        QVERIFY2(took >= 0, "the light stays on");
        shortest = std::min(shortest, took);
    }
    QVERIFY2(shortest <= 500, qPrintable(u"on for %1 ms after the pointer left"_s.arg(shortest)));
}

void TestLinkBehaviour::releasedOutsideOpensNothing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("link");
    QTest::newRow("banner") << u"Form1"_s << u"Image1"_s;
    QTest::newRow("mail label") << u"Form1"_s << u"lblMail"_s;
    QTest::newRow("author's mail") << u"AboutBox"_s << u"Label3"_s;
}

void TestLinkBehaviour::releasedOutsideOpensNothing()
{
    QFETCH(QString, window);
    QFETCH(QString, link);
    QWidget *shown = this->window(window);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QWidget *control = findControl(*shown, link.toLatin1().constData());
    const QPoint middle(control->width() / 2, control->height() / 2);

    // Pressed on the link, dragged off it, released beside it (each side in turn): no click.
    const QList<QPoint> beside {{-20, middle.y()}, {control->width() + 20, middle.y()},
        {middle.x(), -20}, {middle.x(), control->height() + 20}};
    for (const QPoint &outside : beside) {
        QTest::mousePress(control, Qt::LeftButton, Qt::NoModifier, middle);
        moveOver(control, outside, Qt::LeftButton);
        QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, outside);
    }
    QCOMPARE(launcher.launched.size(), 0);

    // Released over it, the same press opens the link.
    QTest::mousePress(control, Qt::LeftButton, Qt::NoModifier, middle);
    QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, middle);
    QCOMPARE(launcher.launched.size(), 1);
}

QTEST_MAIN(TestLinkBehaviour)
#include "tst_linkbehaviour.moc"
