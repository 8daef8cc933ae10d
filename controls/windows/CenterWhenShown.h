#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Centres a top-level window on the screen that holds another window, each time the program
// shows it: a window that opens from the lexicon window opens on the lexicon window's screen,
// wherever the user has moved that one, not where the window was first placed. A window the
// window system shows again (un-minimised) stays where it was. It belongs to the window it
// centres.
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
