#include "TextBox.h"

#include <QImage>
#include <QMimeData>
#include <QTextDocumentFragment>

TextBox::TextBox(QWidget *parent)
    : QTextEdit(parent)
{
    setAcceptRichText(false);
}

QVariant TextBox::loadResource(int, const QUrl &)
{
    // Not an empty QVariant: for that one the document goes on to read a local file itself.
    return QImage();
}

bool TextBox::canInsertFromMimeData(const QMimeData *source) const
{
    // Asks for the formats only: a drag over the box must not fetch what it carries.
    return source && source->hasText();
}

QMimeData *TextBox::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    data->setText(textCursor().selection().toPlainText());
    return data;
}

void TextBox::insertFromMimeData(const QMimeData *source)
{
    // Qt's own insertion imports a Markdown offer whatever acceptRichText says (and loads its
    // pictures), and reads the first format also when there is none, and crashes; the box takes
    // the plain text alone. The clipboard, the primary selection and drops all come here.
    if (!source || isReadOnly() || !source->hasText())
        return;
    const QString text = source->text();
    if (text.isEmpty())
        return;
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    setTextCursor(cursor);
    ensureCursorVisible();
}
