#pragma once

// The splash: the banner, frameless and on top, for about a second before the lexicon window.
// It is the program's main window: closing it ends the program. USplash.ui lays it out.

#include <QScopedPointer>
#include <QWidget>

class QTimer;

namespace Ui {
class TFrmSplash;
}

class TFrmSplash : public QWidget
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
    const QScopedPointer<Ui::TFrmSplash> m_ui;
    QTimer *Timer1;
};
