#include "ChoiceInARow.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QRadioButton>

ChoiceInARow::ChoiceInARow(QObject *owner, std::initializer_list<QRadioButton *> buttons)
    : QObject(owner)
    , m_buttons(buttons)
{
    for (QRadioButton *button : m_buttons) {
        button->installEventFilter(this);
        connect(button, &QRadioButton::toggled, this, &ChoiceInARow::keepTabOnTheChosen);
    }
    keepTabOnTheChosen();
}

void ChoiceInARow::keepTabOnTheChosen()
{
    for (QRadioButton *button : m_buttons) {
        const Qt::FocusPolicy policy = button->focusPolicy();
        button->setFocusPolicy(button->isChecked() ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                   : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

bool ChoiceInARow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<const QKeyEvent *>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier
        || (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down))
        return QObject::eventFilter(watched, event);
    // The button steps as it does by Left and Right; at either end of the row it stays, as it
    // does by those.
    QKeyEvent along(QEvent::KeyPress, key->key() == Qt::Key_Up ? Qt::Key_Left : Qt::Key_Right,
        key->modifiers());
    QCoreApplication::sendEvent(watched, &along);
    return true;
}
