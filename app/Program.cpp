#include "Program.h"

#include "AccessibleInterfaces.h"
#include "CenterWhenShown.h"
#include "DesignStyle.h"
#include "DesktopId.h"
#include "Pictures.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

void prepareApplication()
{
    // The name, not the display name: Qt appends a display name to every window caption.
    QCoreApplication::setApplicationName(QString::fromUtf16(kApplicationTitle));
    // Desktops find the program's entry by this name (its windows' class on X11 carries the
    // title, blank and all).
    QApplication::setDesktopFileName(desktopId());
    // Windows are only hidden when closed; the program ends when its main window, the splash,
    // is closed.
    QApplication::setQuitOnLastWindowClosed(false);
    // Every window, the splash and the about window too, carries the program's icon.
    QApplication::setWindowIcon(pictures::programIcon());
    // Qt's own texts, the text box's context menu among them, are German like the program's.
    static QTranslator qtGerman;
    if (qtGerman.load(u":/i18n/qtbase_de.qm"_s))
        QCoreApplication::installTranslator(&qtGerman);
    // The program speaks German whatever the session's language: assistive technology that asks
    // for the application's locale, or the language of a text, is told German.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    installAccessibleInterfaces();
    QApplication::setStyle(new DesignStyle);
}

Program::Program(LinkLauncher &launcher, const CursorSource &cursor, RandomSource &random)
    : Form1(launcher, cursor)
    , AboutBox(launcher, &Form1)
    , FrmTraining(Form1, random)
{
    // The splash and the lexicon window open on the primary screen; the about window and the
    // quiz open on the screen that holds the lexicon window by then.
    new CenterWhenShown(&AboutBox, &Form1);
    new CenterWhenShown(&FrmTraining, &Form1);
    QObject::connect(&FrmSplash, &TFrmSplash::lexiconWindowDue, &Form1, &QWidget::show);
    // The splash is the main window: closing the lexicon window closes it, and that ends the
    // program, whatever else is open.
    QObject::connect(&Form1, &TForm1::closed, &FrmSplash, &QWidget::close);
    QObject::connect(&FrmSplash, &TFrmSplash::closed, qApp, &QCoreApplication::quit);
    QObject::connect(
        &Form1, &TForm1::trainingRequested, &FrmTraining, &TFrmTraining::StartTraining);
    QObject::connect(&FrmTraining, &TFrmTraining::closed, &Form1, &QWidget::show);
    QObject::connect(&Form1, &TForm1::aboutRequested, &AboutBox, [this] {
        AboutBox.show();
        AboutBox.raise();
        AboutBox.activateWindow();
    });
}
