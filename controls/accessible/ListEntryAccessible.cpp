#include "ListEntryAccessible.h"

#include <QListWidget>

ListEntryAccessible::ListEntryAccessible(QListWidget *list, int row)
    : m_list(list)
    , m_row(row)
{ }

bool ListEntryAccessible::isValid() const
{
    return item() != nullptr;
}

QObject *ListEntryAccessible::object() const
{
    return nullptr;
}

QWindow *ListEntryAccessible::window() const
{
    return m_list ? m_list->window()->windowHandle() : nullptr;
}

QAccessibleInterface *ListEntryAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(m_list.data());
}

QAccessibleInterface *ListEntryAccessible::child(int) const
{
    return nullptr;
}

int ListEntryAccessible::childCount() const
{
    return 0;
}

int ListEntryAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QAccessibleInterface *ListEntryAccessible::childAt(int, int) const
{
    return nullptr;
}

QString ListEntryAccessible::text(QAccessible::Text t) const
{
    const QListWidgetItem *entry = item();
    if (!entry)
        return {};
    if (t == QAccessible::Name) {
        const QString name = entry->data(Qt::AccessibleTextRole).toString();
        return name.isEmpty() ? entry->text() : name;
    }
    if (t == QAccessible::Description)
        return entry->data(Qt::AccessibleDescriptionRole).toString();
    return {};
}

void ListEntryAccessible::setText(QAccessible::Text, const QString &) { }

QRect ListEntryAccessible::rect() const
{
    const QListWidgetItem *entry = item();
    if (!entry)
        return {};
    const QRect shown = m_list->visualItemRect(entry);
    return {m_list->viewport()->mapToGlobal(shown.topLeft()), shown.size()};
}

QAccessible::Role ListEntryAccessible::role() const
{
    return QAccessible::ListItem;
}

QAccessible::State ListEntryAccessible::state() const
{
    QAccessible::State state;
    const QListWidgetItem *entry = item();
    if (!entry) {
        state.invalid = true;
        return state;
    }
    state.selectable = true;
    state.focusable = true;
    state.selected = entry->isSelected();
    state.focused = m_list->hasFocus() && m_list->currentRow() == m_row;
    if (!m_list->isVisible()
        || !m_list->viewport()->rect().intersects(m_list->visualItemRect(entry)))
        state.invisible = true;
    return state;
}

QListWidgetItem *ListEntryAccessible::item() const
{
    return m_list ? m_list->item(m_row) : nullptr;
}
