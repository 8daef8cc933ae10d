#include "TextBox.h"

#include "ClipboardReader.h"
#include "QtFaults.h"
#include "TextBounds.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextDocumentFragment>

#include <algorithm>

using namespace Qt::StringLiterals;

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

bool TextBox::event(QEvent *event)
{
    const bool handled = QTextEdit::event(event);
    // The box's own paint event draws its frame; the text is drawn on the inside, apart.
    if (event->type() == QEvent::Paint && frameWidth() > 0) {
        QPainter painter(this);
        drawFocusMark(painter, frameRect(), frameWidth());
    }
    return handled;
}

void TextBox::paintEvent(QPaintEvent *event)
{
    QTextEdit::paintEvent(event);
    // A style that draws no frame (Breeze) leaves the mark to the inside's edge.
    if (frameWidth() == 0) {
        QPainter painter(viewport());
        drawFocusMark(painter, viewport()->rect(), 0);
    }
}

void TextBox::drawFocusMark(QPainter &painter, const QRect &rect, int lines) const
{
    if (!hasFocus())
        return;
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    m_focusMark.draw(*this, frame, painter, rect, lines);
}

void TextBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        m_focusMark.forget();
    QTextEdit::changeEvent(event);
}

void TextBox::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    update();
}

void TextBox::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    update();
}

bool TextBox::canInsertFromMimeData(const QMimeData *source) const
{
    // Asks for the formats only: a drag over the box must not fetch what it carries.
    return m_offeringPaste || (source && source->hasText());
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
    // pictures), and reads the first format also when there is none, and crashes (QtFaults.h);
    // the box takes the plain text alone. The clipboard, the primary selection and drops all come
    // here.
    const bool qtInserts
        = (!ZW_QT_PASTE_MARKDOWN_AS_PLAIN_TEXT && source && source->hasFormat(u"text/markdown"_s))
        || (!ZW_QT_IGNORE_EMPTY_OFFERS && source && source->formats().isEmpty());
    if (qtInserts) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    if (!source || isReadOnly() || !source->hasText())
        return;
    const QString text = admitted(source->text());
    if (text.isEmpty())
        return;
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    // What a key would type, also a held key's repeats; Enter starts a line.
    QString typed;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        typed = u"\n"_s;
    else if (!event->text().isEmpty()
        && (event->text().front().isPrint()
            || (event->text().front() == u'\t' && !tabChangesFocus())))
        typed = event->text();
    if (event->matches(QKeySequence::Paste) && !isReadOnly()
        && pasteWithoutWaiting(QClipboard::Clipboard)) {
        event->accept();
        return;
    }
    if (!typed.isEmpty() && !isReadOnly() && !event->matches(QKeySequence::Paste)) {
        const QString text = admitted(typed);
        if (text != typed) {
            if (!text.isEmpty())
                textCursor().insertText(text);
            event->accept();
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

void TextBox::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the primary selection where it is released.
    if (event->button() == Qt::MiddleButton && !isReadOnly()
        && (textInteractionFlags() & Qt::TextEditable) && clipboardreader::inUse()) {
        setTextCursor(cursorForPosition(event->position().toPoint()));
        if (pasteWithoutWaiting(QClipboard::Selection)) {
            event->accept();
            return;
        }
    }
    QTextEdit::mouseReleaseEvent(event);
}

void TextBox::contextMenuEvent(QContextMenuEvent *event)
{
    if (!clipboardreader::inUse()) {
        QTextEdit::contextMenuEvent(event);
        return;
    }
    // Made as Qt makes it, but its paste reads the clipboard without waiting.
    m_offeringPaste = true;
    QMenu *menu = createStandardContextMenu(event->pos());
    m_offeringPaste = false;
    if (QAction *qts = menu->findChild<QAction *>(u"edit-paste"_s)) {
        auto *paste = new QAction(qts->icon(), qts->text(), menu);
        paste->setObjectName(qts->objectName());
        paste->setEnabled(qts->isEnabled());
        connect(paste, &QAction::triggered, this, [this] {
            if (!pasteWithoutWaiting(QClipboard::Clipboard))
                QTextEdit::paste();
        });
        menu->insertAction(qts, paste);
        delete qts;
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

bool TextBox::pasteWithoutWaiting(QClipboard::Mode mode)
{
    // Up to three bytes of UTF-8 for each character the box takes (Qt counts UTF-16 code units).
    return clipboardreader::read(mode, 3 * textbounds::kMostCharacters, this,
        [box = QPointer<TextBox>(this)](const QString &text) {
            if (!box)
                return;
            QMimeData data;
            data.setText(text);
            box->insertFromMimeData(&data);
        });
}

void TextBox::inputMethodEvent(QInputMethodEvent *event)
{
    const QString text = admitted(event->commitString());
    if (text == event->commitString()) {
        QTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent kept(event->preeditString(), event->attributes());
    kept.setCommitString(text, event->replacementStart(), event->replacementLength());
    QTextEdit::inputMethodEvent(&kept);
}

void TextBox::replaceRange(int start, int end, const QString &text)
{
    if (isReadOnly())
        return;
    const int last = document()->characterCount() - 1;
    QTextCursor place(document());
    place.setPosition(std::clamp(start, 0, last));
    place.setPosition(std::clamp(end, 0, last), QTextCursor::KeepAnchor);
    const QString kept = admitted(text, place);
    if (!kept.isEmpty() || place.hasSelection())
        place.insertText(kept);
}

QString TextBox::admitted(const QString &text) const
{
    return admitted(text, textCursor());
}

QString TextBox::admitted(const QString &text, const QTextCursor &cursor) const
{
    if (text.isEmpty())
        return text;
    const QTextDocument *doc = document();
    const QTextBlock first = doc->findBlock(cursor.selectionStart());
    const QTextBlock last = doc->findBlock(cursor.selectionEnd());
    textbounds::InsertionPlace place;
    place.before = first.text().left(cursor.selectionStart() - first.position());
    place.after = last.text().mid(cursor.selectionEnd() - last.position());
    place.characters
        = doc->characterCount() - 1 - (cursor.selectionEnd() - cursor.selectionStart());
    place.lines = doc->blockCount() - (last.blockNumber() - first.blockNumber());
    return textbounds::admitted(text, place);
}
