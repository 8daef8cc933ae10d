#pragma once

// The design's names, and what each control is and does (UFrmMain.ui; Timer1 is made in code):
//   pnlBase               panel: the bevelled ground every other control lies on
//   lstSieSuchtLeft       term list: the terms of "Sie sucht Ihn"; choosing one shows its meaning
//   lstErSuchtLeft        term list: the terms of "Er sucht Sie", in the same place, hidden at
//                         first; exactly one of the two is visible
//   lstSieSuchtRight      list box, always hidden: the meanings of "Sie sucht Ihn", row by row
//   lstErSuchtRight       list box, always hidden: the meanings of "Er sucht Sie", row by row
//   memoTranslation       text box: the chosen term's meaning, padded to stand near the middle;
//                         "Noch nix angeklickt" while nothing is chosen
//   Panel1                panel: the frame of the two category buttons
//   chkSieSucht           radio button (not a check box): the category "Sie sucht Ihn", chosen
//                         at start; shows its term list
//   chkErSucht            radio button (not a check box): the category "Er sucht Sie"
//   Label1                label: the caption "Vorschläge zum Lexikon :" above the mail label
//   lblMail               link label: the editors' address, letter-spaced; a click writes them
//                         a mail; underlined while the mouse is over it or it shows the focus
//   Panel2                panel: the banner's frame, blue while the mouse is over the banner or
//                         the banner shows the focus
//   Image1                link picture: the banner; a click opens the publisher's page
//   client                widget: the window's central widget, which holds pnlBase
//   mnuMain               menu bar: "Datei" and "Info"
//   Datei1                menu "Datei": the three items below
//   VokabelTrainer1       menu item "Vokabeln pauken": hides the window and starts the quiz
//   Vokabelnvorschlagen1  menu item "Wörter vorschlagen": writes the suggestion mail
//   Beenden1              menu item "Beenden": closes the window, which ends the program
//   Info1                 menu-bar item "Info": shows the about window
//   Timer1                timer, every 100 ms: puts the banner's frame and the mail label back
//                         to rest once the mouse has left them, unless they show the focus

// The lexicon window, where the user works. It owns the lexicon: the term lists of both
// categories are its visible list boxes, the meaning lists hidden ones beside them, filled once
// from the compiled-in table. Clicking a term shows its meaning in the text box, padded to stand
// near the middle. The banner and the mail label are links that light up while the mouse is over
// them; a 100 ms timer darkens them once it has left. A link with the keyboard focus shows it by
// the same light, while the window shows the focus (FocusMarks.h).
//
// The window reaches the quiz, the about window and the splash only through its signals, which
// the program wires at start-up; the quiz reads the lexicon through LexiconReader.
//
// UFrmMain.ui lays the window out; its controls, under their design names, are members of the class
// uic makes of it, which the window holds as m_ui. The constructor adds what a description cannot
// say: fonts at pixel heights, colours that follow the colour scheme, the build's settings, the
// lexicon, the timer and the connections.

#include "FontsAtFirstShow.h"
#include "Lexicon.h"

#include <QMainWindow>
#include <QPointer>
#include <QScopedPointer>

class CursorSource;
class LinkLauncher;
class QListWidget;
class QTimer;
class TermList;

namespace Ui {
class TForm1;
}

class TForm1 : public FontsAtFirstShow<QMainWindow>, public LexiconReader
{
    Q_OBJECT

public:
    TForm1(LinkLauncher &launcher, const CursorSource &cursor, QWidget *parent = nullptr);
    ~TForm1() override;

    int count(LexiconCategory category) const override;
    QString term(LexiconCategory category, int position) const override;
    QString meaning(LexiconCategory category, int position) const override;

    void Timer1Timer();

signals:
    // "Vokabeln pauken": the window has hidden itself; the quiz starts.
    void trainingRequested();
    // "Info": the about window is due.
    void aboutRequested();
    // The window was closed, by any means; closing it ends the program.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The steps of construction: the meaning box's alignment and colours; the banner's and the
    // mail label's pictures, texts and colours; the connections of the controls, menu and timer.
    void setUpMeaningBox();
    void setUpLinks();
    void connectHandlers();
    // The fonts, and the window's size from them, at its first show.
    void settleFonts() override;
    void openMenuByKeyboard();
    void placeCaretAtTheText();
    void FormClose();
    void lstSieSuchtLeftClick();
    void lstErSuchtLeftClick();
    void chkSieSuchtClick();
    void chkErSuchtClick();
    void VokabelTrainer1Click();
    void Vokabelnvorschlagen1Click();
    void Beenden1Click();
    void Info1Click();
    void Image1Click();
    void Image1MouseMove();
    void lblMailClick();
    void lblMailMouseMove();
    void Image1FocusChanged();
    void lblMailFocusChanged();

    void showCategory(TermList *shown, TermList *hidden, const QListWidget *meanings);
    void showSelectedMeaning(const TermList *terms, const QListWidget *meanings);
    void CenterTranslation();
    void showEvent(QShowEvent *event) override;
    const QListWidget *termList(LexiconCategory category) const;
    const QListWidget *meaningList(LexiconCategory category) const;

    const QScopedPointer<Ui::TForm1> m_ui;

    // Runs for the whole run, visible or not: it darkens the links once the mouse has left them.
    QTimer *Timer1;
    // The control that had the focus as the quiz opened: it gets it back when the window returns.
    QPointer<QWidget> m_focusBeforeTraining;

    LinkLauncher &m_launcher;
    const CursorSource &m_cursor;
};
