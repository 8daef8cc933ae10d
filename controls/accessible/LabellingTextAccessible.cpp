#include "LabellingTextAccessible.h"

#include "ClickLabel.h"

LabellingTextAccessible::LabellingTextAccessible(ClickLabel *label)
    : QAccessibleWidget(label, QAccessible::StaticText)
{ }

QList<QPair<QAccessibleInterface *, QAccessible::Relation>> LabellingTextAccessible::relations(
    QAccessible::Relation match) const
{
    auto found = QAccessibleWidget::relations(match);
    QWidget *controlled = static_cast<const ClickLabel *>(widget())->controlledWidget();
    if (controlled && (match & QAccessible::Labelled))
        found.append({QAccessible::queryAccessibleInterface(controlled), QAccessible::Labelled});
    return found;
}
