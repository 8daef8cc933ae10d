#include "LinkAccessible.h"

#include "ClickLabel.h"

LinkAccessible::LinkAccessible(ClickLabel *label)
    : QAccessibleWidget(label, QAccessible::Link)
{ }

QStringList LinkAccessible::actionNames() const
{
    return QStringList {pressAction()} + QAccessibleWidget::actionNames();
}

void LinkAccessible::doAction(const QString &name)
{
    if (name == pressAction())
        emit static_cast<ClickLabel *>(widget())->clicked();
    else
        QAccessibleWidget::doAction(name);
}
