#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStyle>

#include <optional>

class QFrame;
class QImage;
class QPainter;
class QRect;
class QStyleOption;
class QStyleOptionFrame;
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

// The style's focus mark drawn round a list's or a text box's frame, where the style's frame
// itself shows no focus (Fusion's does not): so the focus shows there as on the frames of styles
// that light them. A mark that stands out from the frame's line too little (Fusion's under a GTK
// palette) gets a ring over that line, in the mark's colour made as strong as an indicator's.
class FrameFocusMark
{
public:
    // Draws the mark round rect, on a frame lines deep (0 where the style draws none, round the
    // inside's edge), unless the frame as option describes it shows the focus itself. On a frame
    // at a screen scale other than 1 the mark is drawn on the screen's pixels, as the frame is.
    void draw(const QFrame &frame, const QStyleOptionFrame &option, QPainter &painter,
        const QRect &rect, int lines) const;
    // The style or the colours changed: whether the frame shows the focus is asked anew.
    void forget() { m_look.reset(); }

private:
    struct Look
    {
        bool frameShowsIt = false;
        // Invalid where the style's mark stands out enough.
        QColor ring;
    };
    const Look &lookOf(const QFrame &frame, const QStyleOptionFrame &option) const;
    // The ring's colour on the frame the style draws (unfocused, at 1x), or none.
    QColor ringOn(const QFrame &frame, const QImage &unfocused) const;

    mutable std::optional<Look> m_look;
};
