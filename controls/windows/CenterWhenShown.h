#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Centres a top-level window on the screen that holds another window each time the program shows
// it, not when the window system shows it again (un-minimised). A window opened from the lexicon
// window then opens where the user has moved that one. It belongs to the window it centres.
class CenterWhenShown : public QObject
{
public:
    CenterWhenShown(QWidget *window, const QWidget *beside);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QPointer<const QWidget> m_beside;
};
