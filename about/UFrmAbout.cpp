#include "UFrmAbout.h"

#include "CenterOnScreen.h"
#include "ClickLabel.h"
#include "Contrast.h"
#include "Fonts.h"
#include "GrowToFitCaption.h"
#include "LinkLauncher.h"
#include "LinkTexts.h"
#include "Pictures.h"
#include "Settings.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

TAboutBox::TAboutBox(LinkLauncher &launcher, QWidget *linkOwner)
    : m_launcher(launcher)
    , m_linkOwner(linkOwner)
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    Label1->setText(u"Version: "_s + settings::version());
    Label5->setText(settings::authorName());
    ProgramIcon->setPixmap(pictures::logo());
    Label3->setText(settings::authorMail());
    QPalette linkPalette = Label3->palette();
    linkPalette.setColor(
        QPalette::WindowText, readableOn(Qt::blue, pnlBase->color(), kTextContrast));
    Label3->setPalette(linkPalette);
    Label3->setAccessibleDescription(settings::authorMail());
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
    connect(Label3, &ClickLabel::clicked, this, &TAboutBox::Label3Click);

    centerOnScreen(this);
}

// The window takes its fonts, and each caption its width, when it is first shown: laying text out
// loads the font it is set in, which a window not yet shown has no need of.
void TAboutBox::setVisible(bool visible)
{
    if (visible && !m_fontsSettled) {
        m_fontsSettled = true;
        settleFonts();
    }
    QDialog::setVisible(visible);
}

void TAboutBox::settleFonts()
{
    setFont(fonts::sansSerif(11));
    Label3->setFont(fonts::serif(13));
    for (QLabel *label : std::initializer_list<QLabel *> {
             ProductName, Label6, Label4, Label1, AuthorCaption, Label5, Label2, Label3})
        growToFitCaption(label);
}

void TAboutBox::OKButtonClick()
{
    accept();
}

void TAboutBox::Label3Click()
{
    m_launcher.launch(m_linkOwner, links::authorMail(), ShowMode::ShowNormal);
}
