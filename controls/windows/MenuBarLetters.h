#pragma once

#include <QObject>

class QMenuBar;

// On a menu bar stepped along by keyboard, an item's letter chooses it: a menu opens, and a
// command on the bar itself, such as "Info", is carried out. (Qt only selects a command by its
// letter, and takes no letter at all once a menu has been open: QtFaults.h.) It belongs to the
// bar.
class MenuBarLetters : public QObject
{
public:
    explicit MenuBarLetters(QMenuBar *bar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMenuBar *m_bar;
};
