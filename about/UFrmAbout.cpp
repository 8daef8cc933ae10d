#include "UFrmAbout.h"

#include "ClickLabel.h"
#include "Contrast.h"
#include "FocusMarks.h"
#include "Fonts.h"
#include "GrowToFitCaption.h"
#include "LinkLauncher.h"
#include "LinkTexts.h"
#include "Pictures.h"
#include "Settings.h"
#include "ui_UFrmAbout.h"

#include <QFocusFrame>
#include <QPushButton>
#include <QShowEvent>
#include <QWindow>

using namespace Qt::StringLiterals;

TAboutBox::TAboutBox(LinkLauncher &launcher, QWidget *linkOwner)
    : m_ui(new Ui::TAboutBox)
    , m_launcher(launcher)
    , m_linkOwner(linkOwner)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    m_ui->Label1->setText(u"Version: "_s + settings::version());
    m_ui->Label5->setText(settings::authorName());
    m_ui->ProgramIcon->setPixmap(pictures::logo());
    m_ui->Label3->setText(settings::authorMail());
    QPalette linkPalette = m_ui->Label3->palette();
    linkPalette.setColor(
        QPalette::WindowText, readableOn(Qt::blue, m_ui->pnlBase->color(), kTextContrast));
    m_ui->Label3->setPalette(linkPalette);
    m_ui->Label3->setAccessibleDescription(settings::authorMail());
    // A screen reader reads a dialog's description as it opens: here, what the window shows.
    setAccessibleDescription(
        QStringList {m_ui->ProductName->text() + m_ui->Label6->text(), m_ui->Label4->text(),
            m_ui->Label1->text(), m_ui->AuthorCaption->text() + u' ' + m_ui->Label5->text(),
            m_ui->Label2->text() + m_ui->Label3->text()}
            .join(u". "_s));
    FocusMarks::instance().follow(this);
    m_okFocus = new QFocusFrame(this);
    m_ui->OKButton->installEventFilter(this);
    connect(m_ui->OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
    connect(m_ui->Label3, &ClickLabel::clicked, this, &TAboutBox::Label3Click);
    connect(m_ui->Label3, &ClickLabel::focusChanged, this, &TAboutBox::showFocusMarks);
    connect(&FocusMarks::instance(), &FocusMarks::changed, this, &TAboutBox::showFocusMarks);
}

TAboutBox::~TAboutBox()
{
    // Qt hides the window as it takes it down, after this: the mail link and "OK" then lose the
    // focus, and must not tell a window that is no longer whole.
    disconnect(m_ui->Label3, &ClickLabel::focusChanged, this, nullptr);
    disconnect(&FocusMarks::instance(), &FocusMarks::changed, this, nullptr);
    m_ui->OKButton->removeEventFilter(this);
}

void TAboutBox::settleFonts()
{
    setFont(fonts::sansSerif(11));
    m_ui->Label3->setFont(fonts::serif(13));
    for (QLabel *label :
        std::initializer_list<QLabel *> {m_ui->ProductName, m_ui->Label6, m_ui->Label4,
            m_ui->Label1, m_ui->AuthorCaption, m_ui->Label5, m_ui->Label2, m_ui->Label3}) {
        growToFitCaption(label);
        keepDescendersInside(label);
    }
}

void TAboutBox::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        // It opens at "OK", the default button, so Enter closes it, as in other dialogs.
        m_ui->OKButton->setFocus(Qt::OtherFocusReason);
        // It belongs to the lexicon window: window managers keep it above that one and group
        // the two.
        windowHandle()->setTransientParent(m_linkOwner->window()->windowHandle());
    }
    FontsAtFirstShow<QDialog>::showEvent(event);
}

bool TAboutBox::eventFilter(QObject *watched, QEvent *event)
{
    const bool result = FontsAtFirstShow<QDialog>::eventFilter(watched, event);
    if (watched == m_ui->OKButton
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        showFocusMarks();
    return result;
}

void TAboutBox::showFocusMarks()
{
    m_okFocus->setWidget(FocusMarks::shownOn(m_ui->OKButton) ? m_ui->OKButton : nullptr);
    // The mail link shows the focus by an underline, as the lexicon window's mail link shows it.
    QFont font = m_ui->Label3->font();
    font.setUnderline(FocusMarks::shownOn(m_ui->Label3));
    m_ui->Label3->setFont(font);
}

void TAboutBox::OKButtonClick()
{
    accept();
}

void TAboutBox::Label3Click()
{
    m_launcher.launch(m_linkOwner, links::authorMail(), ShowMode::ShowNormal);
}
