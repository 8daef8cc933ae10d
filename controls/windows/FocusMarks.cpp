#include "FocusMarks.h"

#include "FocusOnActivation.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleOption>
#include <QTextEdit>
#include <QWidget>

namespace {

// A modifier held alone is no use of the keyboard: Ctrl or Shift held for a click, Alt before a
// drag.
bool isModifierAlone(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

} // namespace

FocusMarks::FocusMarks(QObject *parent)
    : QObject(parent)
{
    // Every key and every press passes here, also those a shortcut takes before any control
    // sees them (F1, a menu's letter): the shortcut is looked for with the override event.
    qApp->installEventFilter(this);
    // Where Qt forgot the marks as the window was activated, the controls that heard of the
    // focus without them learn of them now.
    whenFocusEntersWindow(this, [this](QWidget *focused) {
        if (!m_windows.contains(QPointer<QWidget>(focused->window())))
            return;
        if (apply(focused->window()))
            emit changed();
        focused->update();
    });
}

FocusMarks &FocusMarks::instance()
{
    static QPointer<FocusMarks> marks;
    if (!marks)
        marks = new FocusMarks(qApp);
    return *marks;
}

void FocusMarks::follow(QWidget *window)
{
    m_windows.removeAll(QPointer<QWidget>());
    m_windows.append(window);
    apply(window);
}

bool FocusMarks::shownOn(const QWidget *widget)
{
    return widget->hasFocus() && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

bool FocusMarks::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        if (!isModifierAlone(static_cast<QKeyEvent *>(event)->key()))
            setKeyboardInUse(true);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
        setKeyboardInUse(false);
        break;
    case QEvent::Show:
        if (watched->isWidgetType()
            && m_windows.contains(QPointer<QWidget>(static_cast<QWidget *>(watched))))
            apply(static_cast<QWidget *>(watched));
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void FocusMarks::setKeyboardInUse(bool inUse)
{
    if (inUse == m_keyboardInUse)
        return;
    m_keyboardInUse = inUse;
    for (const QPointer<QWidget> &window : std::as_const(m_windows)) {
        if (!window)
            continue;
        apply(window);
        // The window's controls, their insides (a list's entries) too, draw their marks anew.
        window->update();
    }
    emit changed();
}

bool FocusMarks::apply(QWidget *window) const
{
    if (window->testAttribute(Qt::WA_KeyboardFocusChange) == m_keyboardInUse)
        return false;
    window->setAttribute(Qt::WA_KeyboardFocusChange, m_keyboardInUse);
    return true;
}

FocusMarkLeftOut::FocusMarkLeftOut(const QStyleOption *option, const QWidget *widget)
{
    if (!option || !widget || !(option->state & QStyle::State_HasFocus)
        || widget->window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    const QWidget *control
        = qobject_cast<const QTextEdit *>(widget->parentWidget()) ? widget->parentWidget() : widget;
    if (qobject_cast<const QTextEdit *>(control) || qobject_cast<const QLineEdit *>(control)
        || qobject_cast<const QAbstractSpinBox *>(control))
        return;
    // The widget's paint event made the option for this one drawing and gets it back as it was.
    m_option = const_cast<QStyleOption *>(option);
    m_option->state &= ~QStyle::State_HasFocus;
}

FocusMarkLeftOut::~FocusMarkLeftOut()
{
    if (m_option)
        m_option->state |= QStyle::State_HasFocus;
}
