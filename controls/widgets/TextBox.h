#pragma once

#include "FocusMarks.h"

#include <QClipboard>
#include <QTextEdit>

// A multi-line text box that takes plain text only, pasted, dropped, typed or composed, never
// rich text nor anything a paste names: Qt would read a Markdown offer's pictures from disk. It
// takes no more than keeps it quick (TextBounds.h), and ignores a paste or drop that carries no
// text.
// With the focus it shows the style's focus mark on its frame where the style's frame itself
// shows none (Fusion), as desktops mark where typing goes, also after a click.
// The windows' descriptions (.ui files) create it and set its properties.
class TextBox : public QTextEdit
{
    Q_OBJECT

public:
    explicit TextBox(QWidget *parent);

    // Never a file, a picture or any other resource: the box shows nothing but its text.
    QVariant loadResource(int type, const QUrl &name) override;

    // Replaces the text from start to end (positions in the box, put within its text, either
    // order) by as much of text as the box takes there; nothing when the box is read-only. How
    // assistive technology edits the box.
    void replaceRange(int start, int end, const QString &text);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    // The style's focus mark round rect (on a frame lines deep, or none), where the box has the
    // focus.
    void drawFocusMark(QPainter &painter, const QRect &rect, int lines) const;

    FrameFocusMark m_focusMark;

    // Pastes mode's text once it has come, without waiting for its owner where the program reads
    // the selections itself (ClipboardReader.h); false where Qt's clipboard is the one to read.
    bool pasteWithoutWaiting(QClipboard::Mode mode);
    // While the context menu is made, paste is offered without asking the owner for its formats.
    bool m_offeringPaste = false;

    // The part of text the box takes in place of its selection, or of place's.
    QString admitted(const QString &text) const;
    QString admitted(const QString &text, const QTextCursor &place) const;
};
