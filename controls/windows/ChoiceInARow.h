#pragma once

#include <QList>
#include <QObject>

class QRadioButton;

// Radio buttons side by side, one of them chosen, such as the categories: Up and Down step along
// them as Left and Right do, and Tab and Shift+Tab reach the chosen one. (Qt's buttons keep every
// button of a group a Tab stop until one of them has had the focus, so Shift+Tab reached the last
// button of the row, chosen or not.) It belongs to the window it is made for.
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
