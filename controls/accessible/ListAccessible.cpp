#include "ListAccessible.h"

#include "ListEntryAccessible.h"

#include <QListWidget>

ListAccessible::ListAccessible(QListWidget *list)
    : QAccessibleWidget(list, QAccessible::List)
{ }

ListAccessible::~ListAccessible()
{
    for (QAccessible::Id id : std::as_const(m_entries))
        QAccessible::deleteAccessibleInterface(id);
}

int ListAccessible::childCount() const
{
    return list()->count();
}

QAccessibleInterface *ListAccessible::child(int index) const
{
    if (index < 0 || index >= list()->count())
        return nullptr;
    if (const auto known = m_entries.constFind(index); known != m_entries.cend())
        return QAccessible::accessibleInterface(*known);
    auto *entry = new ListEntryAccessible(list(), index);
    m_entries.insert(index, QAccessible::registerAccessibleInterface(entry));
    return entry;
}

int ListAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        if (QAccessible::accessibleInterface(it.value()) == child)
            return it.key();
    return -1;
}

QAccessibleInterface *ListAccessible::childAt(int x, int y) const
{
    const QPoint at = list()->viewport()->mapFromGlobal(QPoint(x, y));
    if (!list()->viewport()->rect().contains(at))
        return nullptr;
    const QModelIndex index = list()->indexAt(at);
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface *ListAccessible::focusChild() const
{
    return list()->hasFocus() && list()->currentRow() >= 0 ? child(list()->currentRow()) : nullptr;
}

QListWidget *ListAccessible::list() const
{
    return static_cast<QListWidget *>(widget());
}
