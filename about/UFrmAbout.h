#pragma once

// The "Info" window: product name, version and author, whose mail address is a link. It is not
// modal; the lexicon window stays usable beside it.

#include <QDialog>

class ClickLabel;
class LinkLauncher;
class Panel;
class QLabel;
class QPushButton;

class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    // Links open with linkOwner as their owner window: the lexicon window, not this one.
    TAboutBox(LinkLauncher &launcher, QWidget *linkOwner);

private:
    void OKButtonClick();
    void Label3Click();

    Panel *pnlBase;
    Panel *pnlPic;
    QLabel *ProgramIcon;
    QLabel *ProductName;
    QLabel *Label6;
    QLabel *Label4;
    QLabel *Label1;
    QLabel *AuthorCaption;
    QLabel *Label5;
    QLabel *Label2;
    ClickLabel *Label3;
    QPushButton *OKButton;

    LinkLauncher &m_launcher;
    QWidget *m_linkOwner;
};
