#include "MenuBarLetters.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

MenuBarLetters::MenuBarLetters(QMenuBar *bar)
    : QObject(bar)
    , m_bar(bar)
{
    bar->installEventFilter(this);
}

bool MenuBarLetters::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_bar || event->type() != QEvent::KeyPress || !m_bar->hasFocus())
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<const QKeyEvent *>(event);
    if ((key->modifiers() & ~(Qt::AltModifier | Qt::ShiftModifier)) != Qt::NoModifier
        || key->text().size() != 1)
        return QObject::eventFilter(watched, event);
    const QKeySequence letter(QKeySequence::mnemonic(u'&' + key->text()));
    for (QAction *action : m_bar->actions()) {
        if (!action->isVisible() || !action->isEnabled()
            || QKeySequence::mnemonic(action->text()) != letter)
            continue;
        if (action->menu()) {
            m_bar->setActiveAction(action);
        } else {
            // The bar leaves its keyboard mode, as after Enter on the item.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(m_bar, &escape);
            action->trigger();
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}
