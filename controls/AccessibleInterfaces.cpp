#include "AccessibleInterfaces.h"

#include "ClickLabel.h"
#include "Panel.h"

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

// What assistive technology sees of a text that acts on another control: a text that controls
// it.
class ControllingTextAccessible : public QAccessibleWidget
{
public:
    explicit ControllingTextAccessible(ClickLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    { }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        QWidget *controlled = static_cast<const ClickLabel *>(widget())->controlledWidget();
        if (controlled && (match & QAccessible::Controller))
            found.append(
                {QAccessible::queryAccessibleInterface(controlled), QAccessible::Controller});
        return found;
    }
};

QAccessibleInterface *accessibleFactory(const QString &, QObject *object)
{
    if (auto *label = qobject_cast<ClickLabel *>(object); label && label->isLink())
        return new LinkAccessible(label);
    if (auto *label = qobject_cast<ClickLabel *>(object); label && label->controlledWidget())
        return new ControllingTextAccessible(label);
    // A panel that is given a name, such as the quiz's answers named by their question, is a
    // group a screen reader names as the focus enters it; unnamed, it stays out of its way.
    if (auto *panel = qobject_cast<Panel *>(object))
        return new QAccessibleWidget(panel, QAccessible::Grouping);
    // A splash is not a window the focus goes to: it is shown for a moment, and a screen reader
    // says what it shows as it appears.
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget && widget->windowType() == Qt::SplashScreen)
        return new QAccessibleWidget(widget, QAccessible::Notification);
    // A plain top-level widget would be read as a filler; it is a window (main windows and
    // dialogs have their own interfaces, which say so already).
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
