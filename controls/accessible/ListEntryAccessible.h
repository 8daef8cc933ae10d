#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class QListWidget;
class QListWidgetItem;

// An entry of a list box: its text, the description its item carries (a term's meaning), its
// place on the screen, and whether it is chosen and has the focus.
class ListEntryAccessible : public QAccessibleInterface
{
public:
    ListEntryAccessible(QListWidget *list, int row);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;

    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *) const override;
    QAccessibleInterface *childAt(int, int) const override;

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override;

    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QListWidgetItem *item() const;

    QPointer<QListWidget> m_list;
    int m_row;
};
