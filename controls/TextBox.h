#pragma once

#include <QTextEdit>

// A multi-line text box that takes pasted and dropped text, and ignores a paste or drop that
// carries nothing.
// The windows' descriptions (.ui files) create it and set its properties.
class TextBox : public QTextEdit
{
    Q_OBJECT

public:
    explicit TextBox(QWidget *parent);

protected:
    void insertFromMimeData(const QMimeData *source) override;
};
