#pragma once

#include <QTextEdit>

// A multi-line text box that takes plain text only, pasted or dropped, never rich text nor
// anything a paste names: Qt would read a Markdown offer's pictures from disk. It ignores a paste
// or drop that carries no text.
// The windows' descriptions (.ui files) create it and set its properties.
class TextBox : public QTextEdit
{
    Q_OBJECT

public:
    explicit TextBox(QWidget *parent);

    // Never a file, a picture or any other resource: the box shows nothing but its text.
    QVariant loadResource(int type, const QUrl &name) override;

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;
};
