#pragma once

// The "Info" window: product name, version and author, whose mail address is a link. It is not
// modal; the lexicon window stays usable beside it. UFrmAbout.ui lays it out; its controls are
// the window's own members under their design names.

#include "ui_UFrmAbout.h"

#include <QDialog>

class LinkLauncher;

class TAboutBox : public QDialog, private Ui::TAboutBox
{
    Q_OBJECT

public:
    // Links open with linkOwner as their owner window: the lexicon window, not this one.
    TAboutBox(LinkLauncher &launcher, QWidget *linkOwner);

    void setVisible(bool visible) override;

private:
    void settleFonts();
    void OKButtonClick();
    void Label3Click();

    LinkLauncher &m_launcher;
    QWidget *m_linkOwner;
    bool m_fontsSettled = false;
};
