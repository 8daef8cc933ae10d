#include "Contrast.h"
#include "DesignColours.h"
#include "DesignStyle.h"
#include "DrawnColours.h"
#include "FindControl.h"
#include "Panel.h"
#include "ProgramUnderTest.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <QTextEdit>

using namespace Qt::StringLiterals;

// What the program draws stays readable under a dark colour scheme, and keeps its designed
// colours under the light one.
class TestColourScheme : public QObject, private ProgramUnderTest
{
    Q_OBJECT

public:
    TestColourScheme()
        : ProgramUnderTest({0, 1, 2, 0}) // row 1 is right
    { }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void readableUnderADarkScheme_data();
    void readableUnderADarkScheme();
    void bannerLightsUpVisiblyUnderADarkScheme();
    void menuBarReadableUnderADarkScheme_data();
    void menuBarReadableUnderADarkScheme();
    void designedColoursUnderTheSessionsScheme();

private:
    QPalette light;
};

namespace {

// A dark scheme as desktops ship them: light text on dark grey faces, a near-white highlighted
// text colour, a dark base.
QPalette darkScheme()
{
    QPalette dark;
    const QList<std::pair<QPalette::ColorRole, QRgb>> roles {{QPalette::WindowText, 0xffffff},
        {QPalette::Button, 0x424245}, {QPalette::Light, 0x979797}, {QPalette::Midlight, 0x5e5c5b},
        {QPalette::Dark, 0x302f2e}, {QPalette::Mid, 0x4a4947}, {QPalette::Text, 0xffffff},
        {QPalette::BrightText, 0xffffff}, {QPalette::ButtonText, 0xffffff},
        {QPalette::Base, 0x3d3d3d}, {QPalette::Window, 0x222020}, {QPalette::Shadow, 0xe7e4e0},
        {QPalette::Highlight, 0x12608a}, {QPalette::HighlightedText, 0xf9f9f9},
        {QPalette::Link, 0x0986d3}};
    for (const auto &[role, rgb] : roles)
        dark.setColor(role, QColor(rgb));
    return dark;
}

// The contrast of what the inside of a control (less its frame) shows: its text on its
// background.
double drawnContrast(QWidget *control, int frame)
{
    const QRect inside = QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size())
                             .adjusted(frame, frame, -frame, -frame);
    return drawnColours(control->window()->grab().toImage().copy(inside)).contrast;
}

// A desktop style that colours a main window's menu bar itself, as Breeze gives it the header
// colours of the KDE settings (here light ones), and leaves the bar's background to the window.
class HeaderColouringStyle : public QProxyStyle
{
public:
    HeaderColouringStyle()
        : QProxyStyle(QStyleFactory::create(u"Fusion"_s))
    { }

    void polish(QWidget *widget) override
    {
        QProxyStyle::polish(widget);
        auto *window = qobject_cast<QMainWindow *>(widget);
        if (!window || !window->menuWidget())
            return;
        QPalette header = window->palette();
        header.setColor(QPalette::Window, QColor(0xdee0e2));
        header.setColor(QPalette::WindowText, QColor(0x232629));
        header.setColor(QPalette::ButtonText, QColor(0x232629));
        window->menuWidget()->setPalette(header);
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (element == CE_MenuBarItem && item)
            drawItemText(painter, item->rect, Qt::AlignCenter | Qt::TextShowMnemonic, item->palette,
                true, item->text, QPalette::WindowText);
        else if (element != CE_MenuBarEmptyArea)
            QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// The mouse moving over the banner lights its frame.
void moveMouseOver(QWidget *banner)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), banner->mapToGlobal(QPointF(5, 5)),
        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(banner, &move);
}

} // namespace

void TestColourScheme::initTestCase()
{
    prepareApplication();
    light = QApplication::palette();
}

void TestColourScheme::init()
{
    // The other tests run under the session's own scheme, as it is.
    if (QByteArray(QTest::currentTestFunction()).contains("DarkScheme"))
        QApplication::setPalette(darkScheme());
    startProgram();
    program->FrmSplash.Timer1Timer();
}

void TestColourScheme::cleanup()
{
    endProgram();
    QApplication::setPalette(light);
}

void TestColourScheme::readableUnderADarkScheme_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<int>("frame");
    QTest::newRow("meaning") << u"Form1"_s << u"memoTranslation"_s << 4.5 << 3;
    QTest::newRow("editors' mail link") << u"Form1"_s << u"lblMail"_s << 4.5 << 0;
    QTest::newRow("question") << u"FrmTraining"_s << u"pnlVok"_s << 4.5 << 3;
    QTest::newRow("score") << u"FrmTraining"_s << u"LblAnzeige"_s << 3.0 << 0;
    QTest::newRow("answer") << u"FrmTraining"_s << u"Label1"_s << 4.5 << 0;
    QTest::newRow("locked answer") << u"FrmTraining"_s << u"Label2"_s << 4.5 << 0;
    QTest::newRow("author's mail link") << u"AboutBox"_s << u"Label3"_s << 4.5 << 0;
}

void TestColourScheme::readableUnderADarkScheme()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(double, minimum);
    QFETCH(int, frame);
    QWidget *shown = window == u"Form1"_s ? static_cast<QWidget *>(&program->Form1)
        : window == u"AboutBox"_s         ? static_cast<QWidget *>(&program->AboutBox)
                                          : static_cast<QWidget *>(&program->FrmTraining);
    if (shown == &program->FrmTraining) {
        program->FrmTraining.StartTraining();
        if (QTest::currentDataTag() == QByteArray("locked answer"))
            QTest::mouseClick(findControl(*shown, "RadioButton1"), Qt::LeftButton);
    }
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QWidget *drawn = findControl(*shown, control.toLatin1().constData());
    const double contrast = drawnContrast(drawn, frame);
    QVERIFY2(contrast >= minimum, qPrintable(u"%1 : 1"_s.arg(contrast, 0, 'f', 2)));
}

void TestColourScheme::bannerLightsUpVisiblyUnderADarkScheme()
{
    TForm1 &lexicon = program->Form1;
    lexicon.show();
    auto *frame = findControl<Panel>(lexicon, "Panel2");
    const QColor face = frame->color();
    moveMouseOver(findControl(lexicon, "Image1"));
    QVERIFY(frame->color() != face);
    QVERIFY(contrastRatio(frame->color(), face) >= 3.0);
}

void TestColourScheme::menuBarReadableUnderADarkScheme_data()
{
    QTest::addColumn<bool>("headerColours");
    QTest::addColumn<QString>("caption");
    QTest::newRow("file menu") << false << u"&Datei"_s;
    QTest::newRow("info") << false << u"&Info"_s;
    QTest::newRow("file menu, style colouring the bar") << true << u"&Datei"_s;
    QTest::newRow("info, style colouring the bar") << true << u"&Info"_s;
}

// Each caption on the lexicon window's menu bar, as the window shows it: its letters on what is
// drawn behind them, also where the desktop's style gives the bar colours of its own.
void TestColourScheme::menuBarReadableUnderADarkScheme()
{
    QFETCH(bool, headerColours);
    QFETCH(QString, caption);
    if (headerColours) {
        endProgram();
        auto *style = new DesignStyle;
        style->setBaseStyle(new HeaderColouringStyle);
        QApplication::setStyle(style);
        startProgram();
        program->FrmSplash.Timer1Timer();
    }
    TForm1 &lexicon = program->Form1;
    lexicon.show();
    const bool exposed = QTest::qWaitForWindowExposed(&lexicon);
    QMenuBar *bar = lexicon.menuBar();
    QAction *shown = nullptr;
    for (QAction *action : bar->actions())
        if (action->text() == caption)
            shown = action;
    const QImage picture = lexicon.grab().toImage();
    // The caption's place in the picture's pixels.
    const qreal scale = picture.devicePixelRatio();
    const QRect logical = shown ? QRect(bar->mapTo(&lexicon, bar->actionGeometry(shown).topLeft()),
                              bar->actionGeometry(shown).size())
                                : QRect();
    const QRect area(qRound(logical.left() * scale), qRound(logical.top() * scale),
        qRound(logical.width() * scale), qRound(logical.height() * scale));
    const double contrast = area.isEmpty() ? 0 : drawnColours(picture.copy(area)).contrast;
    if (headerColours) {
        endProgram();
        QApplication::setStyle(new DesignStyle);
    }
    QVERIFY(exposed);
    QVERIFY2(shown, qPrintable(caption));
    QVERIFY2(contrast >= 4.5, qPrintable(u"%1 : 1"_s.arg(contrast, 0, 'f', 2)));
}

// The designed colours under the session's own scheme: the links' and the lit banner frame's
// blue is the design's where it is legible on its face, as on a light scheme's, and lifted
// towards white where the face is dark; the meaning box and the score keep theirs.
void TestColourScheme::designedColoursUnderTheSessionsScheme()
{
    TForm1 &lexicon = program->Form1;
    // Shown, so that it has the colours the style gives its windows.
    lexicon.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lexicon));
    const QColor blue(0, 0, 255);
    const auto verifyColour
        = [](const QColor &shown, const QColor &designed, const QColor &face, double minimum) {
              const QString wrong = wrongColour(shown, designed, face, minimum);
              QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
          };
    verifyColour(findControl<QLabel>(lexicon, "lblMail")->palette().color(QPalette::WindowText),
        blue, findControl<Panel>(lexicon, "pnlBase")->color(), 4.5);
    const QPalette memo = findControl<QTextEdit>(lexicon, "memoTranslation")->palette();
    QCOMPARE(memo.color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(memo.color(QPalette::Base), QColor(Qt::white));
    auto *banner = findControl<Panel>(lexicon, "Panel2");
    const QColor resting = banner->color();
    moveMouseOver(findControl(lexicon, "Image1"));
    verifyColour(banner->color(), blue, resting, 3.0);
    verifyColour(
        findControl<QLabel>(program->AboutBox, "Label3")->palette().color(QPalette::WindowText),
        blue, findControl<Panel>(program->AboutBox, "pnlBase")->color(), 4.5);
    verifyColour(findControl<QLabel>(program->FrmTraining, "LblAnzeige")
                     ->palette()
                     .color(QPalette::WindowText),
        QColor(255, 0, 0), findControl<Panel>(program->FrmTraining, "pnlback")->color(), 3.0);
}

QTEST_MAIN(TestColourScheme)
#include "tst_colourscheme.moc"
