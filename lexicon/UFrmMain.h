#pragma once

// The lexicon window, where the user works. It owns the lexicon: the term lists of both
// categories are its visible list boxes, the meaning lists hidden ones beside them, filled once
// from the compiled-in table. Clicking a term shows its meaning in the text box, padded to stand
// near the middle. The banner and the mail label are links that light up while the mouse is over
// them; a 100 ms timer darkens them once it has left.
//
// The window reaches the quiz, the about window and the splash only through its signals, which
// the program wires at start-up; the quiz reads the lexicon through LexiconReader.
//
// UFrmMain.ui lays the window out; its controls are the window's own members under their design
// names. The constructor adds what a description cannot say: fonts at pixel heights, colours that
// follow the colour scheme, the build's settings, the lexicon, the timer and the connections.

#include "FontsAtFirstShow.h"
#include "Lexicon.h"

#include <QMainWindow>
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

    LinkLauncher &linkLauncher() const { return m_launcher; }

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

    void showCategory(TermList *shown, TermList *hidden, const QListWidget *meanings);
    void showSelectedMeaning(const TermList *terms, const QListWidget *meanings);
    void CenterTranslation();
    const QListWidget *termList(LexiconCategory category) const;
    const QListWidget *meaningList(LexiconCategory category) const;

    const QScopedPointer<Ui::TForm1> m_ui;

    // Runs for the whole run, visible or not: it darkens the links once the mouse has left them.
    QTimer *Timer1;

    LinkLauncher &m_launcher;
    const CursorSource &m_cursor;
};
