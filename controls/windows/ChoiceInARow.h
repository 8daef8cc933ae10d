#pragma once

#include <QList>
#include <QObject>

class QRadioButton;

// Radio buttons side by side, one chosen, such as the categories: Up and Down step as Left and
// Right do, and Tab and Shift+Tab reach the chosen one, where Qt's reach any button of the group
// until one has had the focus. It belongs to the window it is made for.
class ChoiceInARow : public QObject
{
public:
    ChoiceInARow(QObject *owner, std::initializer_list<QRadioButton *> buttons);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keepTabOnTheChosen();

    QList<QRadioButton *> m_buttons;
};
