#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStyle>

class QStyleOption;
class QWidget;

// Shows where the keyboard focus is as desktops and browsers do: once a key is pressed, and so at
// once in a window a key opened, and no longer after a mouse press, until a key is pressed again.
// A mouse user never sees a focus mark that could pass for a choice. The style draws the marks
// where the window says the keyboard is in use (Qt::WA_KeyboardFocusChange); the controls that
// draw marks of their own ask shownOn().
class FocusMarks : public QObject
{
    Q_OBJECT

public:
    static FocusMarks &instance();

    // The window shows the focus while the keyboard is in use: as it opens and each time it
    // becomes active again, where Qt forgets it (every version as a window is shown, 6.11 also as
    // it is activated).
    void follow(QWidget *window);
    // Whether the widget has the focus and its window shows it.
    static bool shownOn(const QWidget *widget);

signals:
    // The marks came or went in every window followed: a key after the mouse, or the reverse.
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FocusMarks(QObject *parent);
    void setKeyboardInUse(bool inUse);
    // Whether the window's marks came or went.
    bool apply(QWidget *window) const;

    bool m_keyboardInUse = false;
    QList<QPointer<QWidget>> m_windows;
};

// While it lives, the option says nothing of the focus where the widget's window shows none: the
// desktop's style then draws no focus mark, also a style that marks the focus whatever the
// keyboard did (Adwaita's buttons, radio buttons and lists). Text boxes keep theirs: desktops show
// where typing goes also after a click.
class FocusMarkLeftOut
{
public:
    FocusMarkLeftOut(const QStyleOption *option, const QWidget *widget);
    ~FocusMarkLeftOut();
    FocusMarkLeftOut(const FocusMarkLeftOut &) = delete;
    FocusMarkLeftOut &operator=(const FocusMarkLeftOut &) = delete;

private:
    QStyleOption *m_option = nullptr;
};
