#include "AccessibleInterfaces.h"

#include "ClickLabel.h"
#include "LabellingTextAccessible.h"
#include "LinkAccessible.h"
#include "ListAccessible.h"
#include "Panel.h"
#include "QtFaults.h"
#include "TextBox.h"
#include "TextBoxAccessible.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QListWidget>
#include <QMainWindow>

namespace {

QAccessibleInterface *accessibleFactory(const QString &, QObject *object)
{
    if (auto *list = qobject_cast<QListWidget *>(object); list && ZW_QT_LIST_WITHOUT_TABLE)
        return new ListAccessible(list);
    if (auto *box = qobject_cast<TextBox *>(object); box && ZW_QT_TEXT_BOX_OWN_EDITS)
        return new TextBoxAccessible(box);
    if (auto *label = qobject_cast<ClickLabel *>(object); label && label->isLink())
        return new LinkAccessible(label);
    if (auto *label = qobject_cast<ClickLabel *>(object); label && label->controlledWidget())
        return new LabellingTextAccessible(label);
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
