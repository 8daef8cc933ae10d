#include "DesktopId.h"
#include "FindControl.h"
#include "ProgramUnderTest.h"

#include <QAction>
#include <QApplication>
#include <QColorSpace>
#include <QLabel>
#include <QMenu>
#include <QProxyStyle>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

class TestProgram : public QObject, private ProgramUnderTest
{
    Q_OBJECT

public:
    TestProgram()
        : ProgramUnderTest({0, 1, 2, 0})
    { }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void applicationTitleIsNoWindowCaption();

    void windowsAreCreatedHiddenInOrder();
    void everyWindowCarriesTheProgramsIcon();
    void picturesAreTheirSourceFiles_data();
    void picturesAreTheirSourceFiles();
    void menuBarExtensionShowsTheStylesIcon();
    void qtsOwnTextsAreGerman();
    void splashTickShowsTheLexiconWindowOnce();
    void splashTimerRunsFromCreation();
    void closingTheLexiconWindowEndsTheProgram_data();
    void closingTheLexiconWindowEndsTheProgram();
    void closingTheSplashBeforeItsTickEndsTheProgram();
    void quizReplacesTheLexiconWindowAndBack();
    void aboutWindowStaysBesideTheLexiconWindow();

private:
    // Runs the event loop until the program quits; false if it has not within a few seconds.
    bool programEnds();
};

void TestProgram::initTestCase()
{
    prepareApplication();
}

void TestProgram::init()
{
    startProgram();
    program->FrmSplash.show();
}

void TestProgram::cleanup()
{
    endProgram();
}

bool TestProgram::programEnds()
{
    bool timedOut = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, qApp, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    watchdog.start(5000);
    const int status = QCoreApplication::exec();
    return !timedOut && status == 0;
}

void TestProgram::applicationTitleIsNoWindowCaption()
{
    QCOMPARE(QCoreApplication::applicationName(), u" ZORVANO - Zwinkerbuch"_s);
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    QCOMPARE(QGuiApplication::desktopFileName(), desktopId());
    QCOMPARE(program->Form1.windowTitle(), u"ZORVANO - Zwinkerbuch"_s);
    QCOMPARE(program->FrmTraining.windowTitle(), u"ZORVANO - Kontakt Training"_s);
    QCOMPARE(program->AboutBox.windowTitle(), u"Info"_s);
    QVERIFY(!QGuiApplication::quitOnLastWindowClosed());
}

void TestProgram::windowsAreCreatedHiddenInOrder()
{
    const QList<const QWidget *> order {
        &program->FrmSplash, &program->Form1, &program->AboutBox, &program->FrmTraining};
    const QStringList names {u"FrmSplash"_s, u"Form1"_s, u"AboutBox"_s, u"FrmTraining"_s};
    for (qsizetype i = 0; i < order.size(); ++i) {
        QCOMPARE(order[i]->objectName(), names[i]);
        if (i > 0)
            QVERIFY2(!order[i]->isVisible(), qPrintable(names[i]));
    }
    QVERIFY(program->FrmSplash.isVisible());
    QVERIFY(program->FrmSplash.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(program->FrmSplash.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(program->FrmSplash.size(), QSize(329, 197));
}

void TestProgram::qtsOwnTextsAreGerman()
{
    // The tests run in the C locale: the German texts do not depend on the user's.
    const std::unique_ptr<QMenu> menu(
        findControl<QTextEdit>(program->Form1, "memoTranslation")->createStandardContextMenu());
    QStringList captions;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            captions << action->text().section(u'\t', 0, 0).remove(u'&');
    QVERIFY2(captions.contains(u"Alles auswählen"_s), qPrintable(captions.join(u", "_s)));
    QVERIFY2(!captions.contains(u"Select All"_s), qPrintable(captions.join(u", "_s)));
    QCOMPARE(QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText), u"Strg+V"_s);
}

void TestProgram::everyWindowCarriesTheProgramsIcon()
{
    // The build's rendering of the icon drawing, the same picture the desktop is given.
    const QImage rendering
        = QImage(QStringLiteral(ICON_32)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(rendering.size(), QSize(32, 32));
    for (const QWidget *window : QList<const QWidget *> {
             &program->FrmSplash, &program->Form1, &program->AboutBox, &program->FrmTraining}) {
        const QImage shown = window->windowIcon().pixmap(rendering.size()).toImage();
        QVERIFY2(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied) == rendering,
            qPrintable(window->objectName()));
    }
}

void TestProgram::picturesAreTheirSourceFiles_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("source");
    QTest::newRow("splash banner") << u"FrmSplash"_s << u"Image1"_s << u"banner.jpg"_s;
    QTest::newRow("lexicon banner") << u"Form1"_s << u"Image1"_s << u"banner.jpg"_s;
    QTest::newRow("about logo") << u"AboutBox"_s << u"ProgramIcon"_s << u"logo.jpg"_s;
    QTest::newRow("quiz check mark") << u"FrmTraining"_s << u"ImgHand"_s << u"checkmark.png"_s;
}

void TestProgram::picturesAreTheirSourceFiles()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, source);
    QImage expected = QImage(QStringLiteral(PICTURES_DIR "/") + source)
                          .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVERIFY(!expected.isNull());
    // Pixels only: a file's colour space tag (the check mark's gamma) changes nothing drawn.
    expected.setColorSpace(QColorSpace());
    QWidget *owner = nullptr;
    for (QWidget *candidate : QList<QWidget *> {
             &program->FrmSplash, &program->Form1, &program->AboutBox, &program->FrmTraining})
        if (candidate->objectName() == window)
            owner = candidate;
    const QPixmap shown = findControl<QLabel>(*owner, control.toLatin1().constData())->pixmap();
    QCOMPARE(shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
}

void TestProgram::menuBarExtensionShowsTheStylesIcon()
{
    // The button that holds the menus that do not fit: its icon is the desktop style's.
    auto *extension = program->Form1.findChild<QToolButton *>(u"qt_menubar_ext_button"_s);
    QVERIFY(extension);
    const auto *style = qobject_cast<const QProxyStyle *>(QApplication::style());
    QVERIFY(style);
    const QIcon expected
        = style->baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    QVERIFY(!extension->icon().isNull());
    for (const int size : {16, 32}) {
        const QSize square(size, size);
        QCOMPARE(extension->icon().actualSize(square), expected.actualSize(square));
        QCOMPARE(extension->icon().pixmap(square).toImage(), expected.pixmap(square).toImage());
    }
}

void TestProgram::splashTickShowsTheLexiconWindowOnce()
{
    program->FrmSplash.Timer1Timer();
    QVERIFY(!program->FrmSplash.isVisible());
    QVERIFY(!program->FrmSplash.windowHandle());
    QVERIFY(program->Form1.isVisible());
    auto *timer = program->FrmSplash.findChild<QTimer *>(u"Timer1"_s);
    QVERIFY(!timer->isActive());
}

void TestProgram::splashTimerRunsFromCreation()
{
    auto *timer = program->FrmSplash.findChild<QTimer *>(u"Timer1"_s);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);
    // About a second later the lexicon window is there, the splash gone, both only once.
    QTRY_VERIFY_WITH_TIMEOUT(program->Form1.isVisible(), 10000);
    QVERIFY(!program->FrmSplash.isVisible());
    QVERIFY(!timer->isActive());
}

void TestProgram::closingTheLexiconWindowEndsTheProgram_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<bool>("withAbout");
    QTest::newRow("close box") << false << false;
    QTest::newRow("Datei, Beenden") << true << false;
    QTest::newRow("close box while the about window is open") << false << true;
}

void TestProgram::closingTheLexiconWindowEndsTheProgram()
{
    QFETCH(bool, byMenu);
    QFETCH(bool, withAbout);
    program->FrmSplash.Timer1Timer();
    if (withAbout)
        program->Form1.findChild<QAction *>(u"Info1"_s)->trigger();
    QCOMPARE(program->AboutBox.isVisible(), withAbout);
    QTimer::singleShot(0, &program->Form1, [this, byMenu] {
        if (byMenu)
            program->Form1.findChild<QAction *>(u"Beenden1"_s)->trigger();
        else
            program->Form1.close();
    });
    QVERIFY(programEnds());
    QVERIFY(!program->Form1.isVisible());
    QVERIFY(!program->FrmSplash.isVisible());
}

void TestProgram::closingTheSplashBeforeItsTickEndsTheProgram()
{
    bool lexiconShown = false;
    connect(&program->FrmSplash, &TFrmSplash::lexiconWindowDue, this,
        [&lexiconShown] { lexiconShown = true; });
    QTimer::singleShot(0, &program->FrmSplash, [this] { program->FrmSplash.close(); });
    QVERIFY(programEnds());
    QVERIFY(!lexiconShown);
    QVERIFY(!program->Form1.isVisible());
}

void TestProgram::quizReplacesTheLexiconWindowAndBack()
{
    program->FrmSplash.Timer1Timer();
    program->Form1.findChild<QAction *>(u"VokabelTrainer1"_s)->trigger();
    QVERIFY(!program->Form1.isVisible());
    QVERIFY(program->FrmTraining.isVisible());
    QCOMPARE(UFrmTraining::QuestionCount, 1);
    program->FrmTraining.close();
    QVERIFY(program->Form1.isVisible());
    QVERIFY(!program->FrmTraining.isVisible());
}

void TestProgram::aboutWindowStaysBesideTheLexiconWindow()
{
    program->FrmSplash.Timer1Timer();
    auto *info = program->Form1.findChild<QAction *>(u"Info1"_s);
    info->trigger();
    info->trigger(); // again: only brought forward
    QVERIFY(program->AboutBox.isVisible());
    QVERIFY(program->Form1.isVisible());
    QVERIFY(!QApplication::activeModalWidget());
    program->Form1.findChild<QAction *>(u"Vokabelnvorschlagen1"_s)->trigger();
    QCOMPARE(launcher.launched.size(), 1); // the lexicon window still answers
}

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
