#include "TextBox.h"

#include <QMimeData>

TextBox::TextBox(QWidget *parent)
    : QTextEdit(parent)
{ }

// Qt 6.4 reads the first format of whatever is pasted or dropped, also when there is none (an
// empty clipboard or primary selection), and crashes.
bool TextBox::canInsertFromMimeData(const QMimeData *source) const
{
    return source && !source->formats().isEmpty() && QTextEdit::canInsertFromMimeData(source);
}

void TextBox::insertFromMimeData(const QMimeData *source)
{
    if (source && !source->formats().isEmpty())
        QTextEdit::insertFromMimeData(source);
}
