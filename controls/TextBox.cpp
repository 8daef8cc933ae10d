#include "TextBox.h"

#include <QMimeData>

TextBox::TextBox(QWidget *parent)
    : QTextEdit(parent)
{ }

void TextBox::insertFromMimeData(const QMimeData *source)
{
    // Qt 6.4 reads the first format of whatever is pasted or dropped, also when there is none (an
    // empty clipboard or primary selection), and crashes.
    if (source && !source->formats().isEmpty())
        QTextEdit::insertFromMimeData(source);
}
