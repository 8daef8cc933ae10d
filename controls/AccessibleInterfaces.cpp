#include "AccessibleInterfaces.h"

#include "ClickLabel.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QMainWindow>

namespace {

// What assistive technology sees of a link label: a link with a press action.
class LinkAccessible : public QAccessibleWidget
{
public:
    explicit LinkAccessible(ClickLabel *label)
        : QAccessibleWidget(label, QAccessible::Link)
    { }

    QStringList actionNames() const override
    {
        return QStringList {pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        if (name == pressAction())
            emit static_cast<ClickLabel *>(widget())->clicked();
        else
            QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface *accessibleFactory(const QString &, QObject *object)
{
    if (auto *label = qobject_cast<ClickLabel *>(object); label && label->isLink())
        return new LinkAccessible(label);
    // A plain top-level widget would be read as a filler; it is a window (main windows and
    // dialogs have their own interfaces, which say so already).
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget && widget->windowType() == Qt::Window && !qobject_cast<QMainWindow *>(widget)
        && !qobject_cast<QDialog *>(widget))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    QAccessible::installFactory(accessibleFactory);
}
