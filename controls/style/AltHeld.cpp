#include "AltHeld.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Watches every key the program is given, and the program's losing the keyboard: Alt released
// in another program's window leaves it held here otherwise.
class AltWatch : public QObject
{
public:
    explicit AltWatch(QObject *parent)
        : QObject(parent)
    {
        parent->installEventFilter(this);
    }

    bool held() const { return m_held; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto *key = static_cast<const QKeyEvent *>(event);
            // A key event of Alt itself reports the modifier as it is after the key.
            const bool alt = key->key() == Qt::Key_Alt ? event->type() == QEvent::KeyPress
                                                       : key->modifiers().testFlag(Qt::AltModifier);
            setHeld(alt);
            break;
        }
        case QEvent::ApplicationDeactivate:
            setHeld(false);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void setHeld(bool held)
    {
        if (held == m_held)
            return;
        m_held = held;
        for (QWidget *widget : QApplication::allWidgets())
            if (widget->isVisible())
                widget->update();
    }

    bool m_held = false;
};

} // namespace

bool altHeld()
{
    static QPointer<AltWatch> watch;
    if (!watch && qApp)
        watch = new AltWatch(qApp);
    return watch && watch->held();
}
