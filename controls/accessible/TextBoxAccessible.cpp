#include "TextBoxAccessible.h"

#include "TextBox.h"

#include <QLocale>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

TextBoxAccessible::TextBoxAccessible(TextBox *box)
    : QAccessibleWidget(box, QAccessible::EditableText)
{ }

void *TextBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TextBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.multiLine = true;
    state.selectableText = true;
    state.editable = !box()->isReadOnly();
    state.readOnly = box()->isReadOnly();
    return state;
}

QString TextBoxAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Value ? box()->toPlainText() : QAccessibleWidget::text(t);
}

void TextBoxAccessible::setText(QAccessible::Text t, const QString &text)
{
    if (t == QAccessible::Value)
        box()->replaceRange(0, characterCount(), text);
    else
        QAccessibleWidget::setText(t, text);
}

void TextBoxAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    const QTextCursor cursor = box()->textCursor();
    const bool selected = selectionIndex == 0 && cursor.hasSelection();
    *startOffset = selected ? cursor.selectionStart() : 0;
    *endOffset = selected ? cursor.selectionEnd() : 0;
}

int TextBoxAccessible::selectionCount() const
{
    return box()->textCursor().hasSelection() ? 1 : 0;
}

void TextBoxAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void TextBoxAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    QTextCursor cursor = box()->textCursor();
    cursor.clearSelection();
    box()->setTextCursor(cursor);
}

void TextBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        box()->setTextCursor(range(startOffset, endOffset));
}

int TextBoxAccessible::cursorPosition() const
{
    return box()->textCursor().position();
}

void TextBoxAccessible::setCursorPosition(int position)
{
    box()->setTextCursor(range(position, position));
}

QString TextBoxAccessible::text(int startOffset, int endOffset) const
{
    return range(startOffset, endOffset).selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

int TextBoxAccessible::characterCount() const
{
    return box()->document()->characterCount() - 1;
}

#if ZW_QT_OWN_TEXT_SEGMENTS
QString TextBoxAccessible::textBeforeOffset(
    int offset, QAccessible::TextBoundaryType boundary, int *startOffset, int *endOffset) const
{
    return segment(offset, boundary, textsegments::Which::Before, startOffset, endOffset);
}

QString TextBoxAccessible::textAtOffset(
    int offset, QAccessible::TextBoundaryType boundary, int *startOffset, int *endOffset) const
{
    return segment(offset, boundary, textsegments::Which::At, startOffset, endOffset);
}

QString TextBoxAccessible::textAfterOffset(
    int offset, QAccessible::TextBoundaryType boundary, int *startOffset, int *endOffset) const
{
    return segment(offset, boundary, textsegments::Which::After, startOffset, endOffset);
}
#endif

QRect TextBoxAccessible::characterRect(int offset) const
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

int TextBoxAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint inView = box()->viewport()->mapFromGlobal(point);
    if (!box()->viewport()->rect().contains(inView))
        return -1;
    return box()->cursorForPosition(inView).position();
}

void TextBoxAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    const QRect shown = box()
                            ->cursorRect(range(startIndex, startIndex))
                            .united(box()->cursorRect(range(endIndex, endIndex)));
    const QRect view = box()->viewport()->rect();
    for (auto [bar, from, to, size] :
        {std::tuple {box()->verticalScrollBar(), shown.top(), shown.bottom(), view.height()},
            std::tuple {box()->horizontalScrollBar(), shown.left(), shown.right(), view.width()}}) {
        if (from < 0)
            bar->setValue(bar->value() + from);
        else if (to >= size)
            bar->setValue(bar->value() + std::min(from, to - size + 1));
    }
}

QString TextBoxAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return u"language:"_s + QLocale().name().replace(u'_', u'-') + u';';
}

void TextBoxAccessible::deleteText(int startOffset, int endOffset)
{
    box()->replaceRange(startOffset, endOffset, QString());
}

void TextBoxAccessible::insertText(int offset, const QString &text)
{
    box()->replaceRange(offset, offset, text);
}

void TextBoxAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    box()->replaceRange(startOffset, endOffset, text);
}

TextBox *TextBoxAccessible::box() const
{
    return static_cast<TextBox *>(widget());
}

#if ZW_QT_OWN_TEXT_SEGMENTS
QString TextBoxAccessible::segment(int offset, QAccessible::TextBoundaryType boundary,
    textsegments::Which which, int *startOffset, int *endOffset) const
{
    const QString all = text(0, characterCount());
    const textsegments::Segment found = textsegments::segment(all, offset, boundary, which);
    *startOffset = found.start;
    *endOffset = found.end;
    return found.start < 0 ? QString() : all.mid(found.start, found.end - found.start);
}
#endif

QTextCursor TextBoxAccessible::range(int start, int end) const
{
    QTextCursor cursor(box()->document());
    cursor.setPosition(std::clamp(start, 0, characterCount()));
    cursor.setPosition(std::clamp(end, 0, characterCount()), QTextCursor::KeepAnchor);
    return cursor;
}
