#include "USplash.h"

#include "CenterOnScreen.h"
#include "Fonts.h"
#include "Pictures.h"
#include "QtFaults.h"
#include "Settings.h"
#include "ui_USplash.h"

#include <QCloseEvent>
#include <QShortcut>
#include <QTimer>

using namespace Qt::StringLiterals;

TFrmSplash::TFrmSplash()
    : m_ui(new Ui::TFrmSplash)
{
    m_ui->setupUi(this);
    // A splash window: no task-bar entry, and window managers open it as a splash.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The banner shows the program's name; a screen reader says it as the splash appears.
    setAccessibleName(u"ZORVANO - Zwinkerbuch"_s);
    setFont(fonts::sansSerif(11));
    m_ui->Image1->setPixmap(pictures::banner());
    m_ui->Image1->setToolTip(settings::publisherHome());

    // Enabled from creation: it counts from the moment the windows are built. Precise: a coarse
    // timer may fire up to 5 % early or late, and the splash is to last one second.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    Timer1->setInterval(1000);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &TFrmSplash::Timer1Timer);
    Timer1->start();

    // Window managers close no splash window, so the splash closes itself by keyboard: by Escape,
    // and by Alt+F4 where the window manager leaves that key to the program (openbox takes it for
    // itself, and then refuses to close a splash).
    for (const QKeySequence &keys :
        {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_F4)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);

    centerOnScreen(this);
    if constexpr (ZW_QT_ANNOUNCE_SPLASH_AGAIN)
        QAccessible::installActivationObserver(this);
}

TFrmSplash::~TFrmSplash()
{
    if constexpr (ZW_QT_ANNOUNCE_SPLASH_AGAIN)
        QAccessible::removeActivationObserver(this);
}

// A screen reader says the splash as it gets the focus. It connects as the event loop starts,
// and if the splash had the focus before that, the reader hears of the splash as it is shown
// once more. Qt tells observers before its bridge to the reader is ready; the event goes out
// once the bridge has been set up, in the next round of the loop.
void TFrmSplash::accessibilityActiveChanged(bool active)
{
    if (!active || !isVisible())
        return;
    QTimer::singleShot(0, this, [this] {
        if (!isActiveWindow())
            return;
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    });
}

void TFrmSplash::Timer1Timer()
{
    hide();
    // It is never shown again: its window and back buffer go back to the window system before
    // the lexicon window takes its own. The splash itself stays, the program's main window.
    destroy();
    emit lexiconWindowDue();
    Timer1->stop();
}

void TFrmSplash::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closed();
}
