#pragma once

#include "QtFaults.h"
#include "TextSegments.h"

#include <QAccessibleWidget>

class TextBox;
class QTextCursor;

// The text box as assistive technology reads and edits it: through the box's own rules, as typing
// and pasting do, with every position put within the text (Qt's own interface edits past them and
// crashes outside the text: QtFaults.h). A line is a line of the text: all of a meaning that the
// box shows wrapped.
class TextBoxAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface
{
public:
    explicit TextBoxAccessible(TextBox *box);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;

    // Selection and caret.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;

    // Text.
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
#if ZW_QT_OWN_TEXT_SEGMENTS
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
        int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
        int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
        int *endOffset) const override;
#endif

    // Geometry, on the screen.
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    // The box has one face and one language throughout: the program's, which a screen reader
    // speaks the text in, whatever the session's language.
    QString attributes(int, int *startOffset, int *endOffset) const override;

    // Editing.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    TextBox *box() const;
#if ZW_QT_OWN_TEXT_SEGMENTS
    // Qt's own segments never end at the end of a text that ends with a word (QtFaults.h).
    QString segment(int offset, QAccessible::TextBoundaryType boundary, textsegments::Which which,
        int *startOffset, int *endOffset) const;
#endif
    // A cursor selecting from start to end, both put within the text.
    QTextCursor range(int start, int end) const;
};
