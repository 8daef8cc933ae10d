#pragma once

// The "Info" window: product name, version and author, whose mail address is a link. It is not
// modal; the lexicon window stays usable beside it. UFrmAbout.ui lays it out; its controls are
// the window's own members under their design names.

#include "FontsAtFirstShow.h"

#include <QDialog>
#include <QScopedPointer>

class LinkLauncher;

namespace Ui {
class TAboutBox;
}

class TAboutBox : public FontsAtFirstShow<QDialog>
{
    Q_OBJECT

public:
    // Links open with linkOwner as their owner window: the lexicon window, not this one.
    TAboutBox(LinkLauncher &launcher, QWidget *linkOwner);
    ~TAboutBox() override;

private:
    // The fonts, and each caption's width from them, at the window's first show.
    void settleFonts() override;
    void OKButtonClick();
    void Label3Click();

    const QScopedPointer<Ui::TAboutBox> m_ui;
    LinkLauncher &m_launcher;
    QWidget *m_linkOwner;
};
