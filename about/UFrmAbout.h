#pragma once

// The design's names, and what each control is and does (UFrmAbout.ui):
//   pnlBase               panel: the bevelled ground of everything but the button
//   pnlPic                panel: the frame of the logo
//   ProgramIcon           picture: the logo
//   ProductName           label: "ZORVANO - ", the first half of the product's name
//   Label6                label: "Zwinkerbuch", the second half
//   Label4                label: "Freeware"
//   Label1                label: the version, "Version: " and the program's version
//   AuthorCaption         label: the caption "Programmiert von"
//   Label5                label: the author's name
//   Label2                label: the caption "E-Mail: "
//   Label3                link label: the author's address; a click writes the author a mail;
//                         underlined while it shows the focus
//   OKButton              push button "OK", the default button: closes the window

// The "Info" window: product name, version and author, whose mail address is a link. It is not
// modal; the lexicon window stays usable beside it. UFrmAbout.ui lays it out; its controls, under
// their design names, are members of the class uic makes of it, which the window holds as m_ui.

#include "FontsAtFirstShow.h"

#include <QDialog>
#include <QScopedPointer>

class LinkLauncher;
class QFocusFrame;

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

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The fonts, and each caption's width from them, at the window's first show.
    void settleFonts() override;
    // The frame round "OK" and the mail link's underline, where they have the focus and the
    // window shows it.
    void showFocusMarks();
    void OKButtonClick();
    void Label3Click();

    const QScopedPointer<Ui::TAboutBox> m_ui;
    LinkLauncher &m_launcher;
    QWidget *m_linkOwner;
    // Round "OK" while it has the focus: as the default button it looks the same with the focus
    // and without under the desktop's styles.
    QFocusFrame *m_okFocus;
};
