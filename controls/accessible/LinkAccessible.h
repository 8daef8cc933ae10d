#pragma once

#include <QAccessibleWidget>

class ClickLabel;

// What assistive technology sees of a link label: a link with a press action.
class LinkAccessible : public QAccessibleWidget
{
public:
    explicit LinkAccessible(ClickLabel *label);

    QStringList actionNames() const override;
    void doAction(const QString &name) override;
};
