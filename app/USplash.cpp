#include "USplash.h"

#include "CenterOnScreen.h"
#include "Fonts.h"
#include "Pictures.h"
#include "Settings.h"
#include "ui_USplash.h"

#include <QCloseEvent>
#include <QTimer>

using namespace Qt::StringLiterals;

TFrmSplash::TFrmSplash()
    : m_ui(new Ui::TFrmSplash)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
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

    centerOnScreen(this);
}

TFrmSplash::~TFrmSplash() = default;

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
