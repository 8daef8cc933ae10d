#pragma once

#include <QAccessibleWidget>

class ClickLabel;

// What assistive technology sees of a text that acts on another control: the control's label.
// The control carries the text as its name, so the label has no name of its own: a screen
// reader's review of the window reads each text once, with its control (Orca 51 passes over the
// label of a control it reads; Orca 43 and 48 pass over only a label without a name).
class LabellingTextAccessible : public QAccessibleWidget
{
public:
    explicit LabellingTextAccessible(ClickLabel *label);

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override;
};
