#pragma once

#include <QLabel>
#include <QPointer>

// A label (or picture) that reports clicks and mouse moves, and made a link, is reached with Tab
// and pressed with Enter or Space. It draws no focus frame: its window marks a focused link the
// way it marks all its links. The windows' descriptions (.ui files) create it.
class ClickLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(Kind kind READ kind WRITE setKind)

public:
    enum class Kind { Plain, Link };
    Q_ENUM(Kind)

    explicit ClickLabel(QWidget *parent);

    Kind kind() const { return m_kind; }
    // Set it before the label's texts: assistive technology keeps the interface it made for the
    // label when it first read it.
    void setKind(Kind kind);
    bool isLink() const { return m_kind == Kind::Link; }
    // The control a click on this text acts on, such as the radio button an answer text checks.
    // Assistive technology sees the text control it, and so reads the text once, as that
    // control's name, not again as a loose text beside it. Set it before the label's texts, too.
    // While that control shows the focus (FocusMarks.h), the text shows the style's focus mark,
    // as a radio button's own caption does: a style may mark the focus on the caption alone.
    QWidget *controlledWidget() const { return m_controlled; }
    void setControlledWidget(QWidget *widget);

signals:
    void clicked();
    void mouseMoved();
    // The label got or lost the keyboard focus; hasFocus() says which.
    void focusChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_pressed = false;
    Kind m_kind = Kind::Plain;
    QPointer<QWidget> m_controlled;
};
