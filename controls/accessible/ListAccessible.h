#pragma once

#include <QAccessibleWidget>
#include <QHash>

class QListWidget;

// A list box as a list of its entries, without the table that Qt 6.4 makes of it: any program on
// the accessibility bus could crash that table with a cell out of range (QtFaults.h).
class ListAccessible : public QAccessibleWidget
{
public:
    explicit ListAccessible(QListWidget *list);
    ~ListAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

private:
    QListWidget *list() const;

    mutable QHash<int, QAccessible::Id> m_entries;
};
