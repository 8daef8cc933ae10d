#pragma once

// The splash: the banner, frameless and on top, for about a second before the lexicon window.
// It is the program's main window: closing it ends the program.

#include <QWidget>

class QLabel;
class QTimer;

class TFrmSplash : public QWidget
{
    Q_OBJECT

public:
    TFrmSplash();

    void Timer1Timer();

signals:
    // The splash has hidden itself; the lexicon window is due.
    void lexiconWindowDue();
    // The main window was closed: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *Image1;
    QTimer *Timer1;
};
