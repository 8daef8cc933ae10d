#pragma once

// The design's names, and what each is and does (USplash.ui; Timer1 is made in code):
//   Image1                picture: the banner, with the publisher's home address as its hint;
//                         not a link here
//   Timer1                timer, once after 1000 ms from creation: hides the splash, and the
//                         lexicon window is due

// The splash: the banner, frameless and on top, for about a second before the lexicon window.
// It is the program's main window: closing it ends the program. USplash.ui lays it out.

#include <QAccessible>
#include <QScopedPointer>
#include <QWidget>

class QTimer;

namespace Ui {
class TFrmSplash;
}

class TFrmSplash : public QWidget, private QAccessible::ActivationObserver
{
    Q_OBJECT

public:
    TFrmSplash();
    ~TFrmSplash() override;

    void Timer1Timer();

signals:
    // The splash has hidden itself; the lexicon window is due.
    void lexiconWindowDue();
    // The main window was closed: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void accessibilityActiveChanged(bool active) override;

    const QScopedPointer<Ui::TFrmSplash> m_ui;
    QTimer *Timer1;
};
