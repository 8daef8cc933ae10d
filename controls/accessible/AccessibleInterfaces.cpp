#include "AccessibleInterfaces.h"

#include "ClickLabel.h"
#include "Panel.h"
#include "QtFaults.h"
#include "TextBox.h"
#include "TextSegments.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QHash>
#include <QListWidget>
#include <QLocale>
#include <QMainWindow>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// An entry of a list box: its text, the description its item carries (a term's meaning), its
// place on the screen, and whether it is chosen and has the focus.
class ListEntryAccessible : public QAccessibleInterface
{
public:
    ListEntryAccessible(QListWidget *list, int row)
        : m_list(list)
        , m_row(row)
    { }

    bool isValid() const override { return item() != nullptr; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_list.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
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
    void setText(QAccessible::Text, const QString &) override { }

    QRect rect() const override
    {
        const QListWidgetItem *entry = item();
        if (!entry)
            return {};
        const QRect shown = m_list->visualItemRect(entry);
        return {m_list->viewport()->mapToGlobal(shown.topLeft()), shown.size()};
    }

    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override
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

private:
    QListWidgetItem *item() const { return m_list ? m_list->item(m_row) : nullptr; }

    QPointer<QListWidget> m_list;
    int m_row;
};

// The text box as assistive technology reads and edits it. Edits go through the box's own rules,
// as typing and pasting do (Qt's interface edits the document itself, past them, and crashes on
// positions outside the text: QtFaults.h); every position is put within the text. A line, as a
// screen reader asks for the line at the caret, is a line of the text: all of a meaning that the
// box shows wrapped.
class TextBoxAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface
{
public:
    explicit TextBoxAccessible(TextBox *box)
        : QAccessibleWidget(box, QAccessible::EditableText)
    { }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.multiLine = true;
        state.selectableText = true;
        state.editable = !box()->isReadOnly();
        state.readOnly = box()->isReadOnly();
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? box()->toPlainText() : QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value)
            box()->replaceRange(0, characterCount(), text);
        else
            QAccessibleWidget::setText(t, text);
    }

    // Selection and caret.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        const QTextCursor cursor = box()->textCursor();
        const bool selected = selectionIndex == 0 && cursor.hasSelection();
        *startOffset = selected ? cursor.selectionStart() : 0;
        *endOffset = selected ? cursor.selectionEnd() : 0;
    }
    int selectionCount() const override { return box()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = box()->textCursor();
        cursor.clearSelection();
        box()->setTextCursor(cursor);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            box()->setTextCursor(range(startOffset, endOffset));
    }
    int cursorPosition() const override { return box()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        box()->setTextCursor(range(position, position));
    }

    // Text.
    QString text(int startOffset, int endOffset) const override
    {
        return range(startOffset, endOffset)
            .selectedText()
            .replace(QChar::ParagraphSeparator, u'\n');
    }
    int characterCount() const override { return box()->document()->characterCount() - 1; }
#if ZW_QT_OWN_TEXT_SEGMENTS
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
        int *endOffset) const override
    {
        return segment(offset, boundary, textsegments::Which::Before, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
        int *endOffset) const override
    {
        return segment(offset, boundary, textsegments::Which::At, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
        int *endOffset) const override
    {
        return segment(offset, boundary, textsegments::Which::After, startOffset, endOffset);
    }
#endif

    // Geometry, on the screen.
    QRect characterRect(int offset) const override
    {
        // At once for a place outside the text: Qt's bridge asks for every place of a range it is
        // given, however far it reaches.
        if (offset < 0 || offset > characterCount())
            return {};
        const QTextCursor at = range(offset, offset);
        QTextCursor next = at;
        next.movePosition(QTextCursor::NextCharacter);
        const QRect first = box()->cursorRect(at);
        const QRect after = box()->cursorRect(next);
        const int width = after.top() == first.top() ? std::max(after.left() - first.left(), 1)
                                                     : box()->fontMetrics().averageCharWidth();
        return {box()->viewport()->mapToGlobal(first.topLeft()), QSize(width, first.height())};
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint inView = box()->viewport()->mapFromGlobal(point);
        if (!box()->viewport()->rect().contains(inView))
            return -1;
        return box()->cursorForPosition(inView).position();
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        const QRect shown = box()
                                ->cursorRect(range(startIndex, startIndex))
                                .united(box()->cursorRect(range(endIndex, endIndex)));
        const QRect view = box()->viewport()->rect();
        for (auto [bar, from, to, size] :
            {std::tuple {box()->verticalScrollBar(), shown.top(), shown.bottom(), view.height()},
                std::tuple {
                    box()->horizontalScrollBar(), shown.left(), shown.right(), view.width()}}) {
            if (from < 0)
                bar->setValue(bar->value() + from);
            else if (to >= size)
                bar->setValue(bar->value() + std::min(from, to - size + 1));
        }
    }
    // The box has one face and one language throughout: the program's, which a screen reader
    // speaks the text in, whatever the session's language.
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return u"language:"_s + QLocale().name().replace(u'_', u'-') + u';';
    }

    // Editing.
    void deleteText(int startOffset, int endOffset) override
    {
        box()->replaceRange(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString &text) override
    {
        box()->replaceRange(offset, offset, text);
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        box()->replaceRange(startOffset, endOffset, text);
    }

private:
    TextBox *box() const
    {
        return static_cast<TextBox *>(widget());
    }

#if ZW_QT_OWN_TEXT_SEGMENTS
    // Qt's own segments never end at the end of a text that ends with a word (QtFaults.h).
    QString segment(int offset, QAccessible::TextBoundaryType boundary, textsegments::Which which,
        int *startOffset, int *endOffset) const
    {
        const QString all = text(0, characterCount());
        const textsegments::Segment found = textsegments::segment(all, offset, boundary, which);
        *startOffset = found.start;
        *endOffset = found.end;
        return found.start < 0 ? QString() : all.mid(found.start, found.end - found.start);
    }
#endif

    // A cursor selecting from start to end, both put within the text.
    QTextCursor range(int start, int end) const
    {
        QTextCursor cursor(box()->document());
        cursor.setPosition(std::clamp(start, 0, characterCount()));
        cursor.setPosition(std::clamp(end, 0, characterCount()), QTextCursor::KeepAnchor);
        return cursor;
    }
};

// A list box as a list of its entries, without the table that Qt 6.4 makes of it: it answers a
// table's calls for a cell out of range by dereferencing no cell (QtFaults.h), and any program on
// the accessibility bus could make those calls.
class ListAccessible : public QAccessibleWidget
{
public:
    explicit ListAccessible(QListWidget *list)
        : QAccessibleWidget(list, QAccessible::List)
    { }

    ~ListAccessible() override
    {
        for (QAccessible::Id id : std::as_const(m_entries))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return list()->count(); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= list()->count())
            return nullptr;
        if (const auto known = m_entries.constFind(index); known != m_entries.cend())
            return QAccessible::accessibleInterface(*known);
        auto *entry = new ListEntryAccessible(list(), index);
        m_entries.insert(index, QAccessible::registerAccessibleInterface(entry));
        return entry;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint at = list()->viewport()->mapFromGlobal(QPoint(x, y));
        if (!list()->viewport()->rect().contains(at))
            return nullptr;
        const QModelIndex index = list()->indexAt(at);
        return index.isValid() ? child(index.row()) : nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        return list()->hasFocus() && list()->currentRow() >= 0 ? child(list()->currentRow())
                                                               : nullptr;
    }

private:
    QListWidget *list() const { return static_cast<QListWidget *>(widget()); }

    mutable QHash<int, QAccessible::Id> m_entries;
};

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

// What assistive technology sees of a text that acts on another control: the control's label.
// The control carries the text as its name, so the label has no name of its own: a screen
// reader's review of the window reads each text once, with its control (Orca 51 passes over the
// label of a control it reads; Orca 43 and 48 pass over only a label without a name).
class LabellingTextAccessible : public QAccessibleWidget
{
public:
    explicit LabellingTextAccessible(ClickLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    { }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        QWidget *controlled = static_cast<const ClickLabel *>(widget())->controlledWidget();
        if (controlled && (match & QAccessible::Labelled))
            found.append(
                {QAccessible::queryAccessibleInterface(controlled), QAccessible::Labelled});
        return found;
    }
};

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
