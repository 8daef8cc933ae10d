#pragma once

#include "FocusMarks.h"

#include <QListWidget>

// A list box whose items are all the given height. With nothing selected, it keeps no current
// item either, so the first arrow key selects the first entry; while it shows the focus
// (FocusMarks.h), it then shows it on that entry, where the style shows it on the current one. Once
// an entry is chosen, one stays chosen: Ctrl+click and Ctrl+Space do not clear it, and only the
// left button chooses. While it shows the focus it marks it on its frame too, where the style's
// frame shows none, as the style marks it elsewhere: a chosen entry looks alike with and without.
// The windows' descriptions (.ui files) create it and set its properties.
class TermList : public QListWidget
{
    Q_OBJECT
    // In pixels; 0, the default, leaves the height to the style.
    Q_PROPERTY(int itemHeight READ itemHeight WRITE setItemHeight)

public:
    explicit TermList(QWidget *parent);

    int itemHeight() const { return m_itemHeight; }
    void setItemHeight(int height);

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex &index, const QEvent *event = nullptr) const override;

private:
    // The style's focus mark round rect (on a frame lines deep, or none), while the list shows
    // the focus.
    void drawFocusMark(QPainter &painter, const QRect &rect, int lines) const;

    int m_itemHeight = 0;
    FrameFocusMark m_focusMark;
};
