#include "TermList.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {

class FixedHeightDelegate : public QStyledItemDelegate
{
public:
    explicit FixedHeightDelegate(TermList *list)
        : QStyledItemDelegate(list)
        , m_list(list)
    { }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        return {size.width(), m_list->itemHeight() > 0 ? m_list->itemHeight() : size.height()};
    }

private:
    const TermList *m_list;
};

} // namespace

TermList::TermList(QWidget *parent)
    : QListWidget(parent)
{
    setItemDelegate(new FixedHeightDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TermList::setItemHeight(int height)
{
    m_itemHeight = height;
    scheduleDelayedItemsLayout();
}

bool TermList::event(QEvent *event)
{
    const bool handled = QListWidget::event(event);
    // The list's own paint event draws its frame; the entries are drawn on the inside, apart.
    if (event->type() == QEvent::Paint && frameWidth() > 0) {
        QPainter painter(this);
        drawFocusMark(painter, frameRect(), frameWidth());
    }
    return handled;
}

void TermList::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        m_focusMark.forget();
    QListWidget::changeEvent(event);
}

void TermList::drawFocusMark(QPainter &painter, const QRect &rect, int lines) const
{
    if (!FocusMarks::shownOn(this))
        return;
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    m_focusMark.draw(*this, frame, painter, rect, lines);
}

void TermList::focusInEvent(QFocusEvent *event)
{
    QListWidget::focusInEvent(event);
    // The frame shows the focus, not the inside alone.
    update();
    // The view makes the first entry current on focus without selecting it; then the first
    // arrow key would skip it.
    if (selectedItems().isEmpty()) {
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        viewport()->update();
    } else if (QAccessible::isActive()) {
        // Coming back to the list, a screen reader hears the chosen term (and its meaning), as
        // it does when the term is chosen: the term has the focus within the list, told once Qt
        // has told of the list's own focus, after this handler.
        QTimer::singleShot(0, this, [this] {
            if (!hasFocus() || currentRow() < 0)
                return;
            QAccessibleEvent focused(this, QAccessible::Focus);
            focused.setChild(currentRow());
            QAccessible::updateAccessibility(&focused);
        });
    }
}

void TermList::focusOutEvent(QFocusEvent *event)
{
    QListWidget::focusOutEvent(event);
    update();
}

void TermList::paintEvent(QPaintEvent *event)
{
    QListWidget::paintEvent(event);
    // A style that draws no frame (Breeze) leaves the mark to the inside's edge.
    if (frameWidth() == 0) {
        QPainter painter(viewport());
        drawFocusMark(painter, viewport()->rect(), 0);
    }
    if (!FocusMarks::shownOn(this) || currentIndex().isValid() || count() == 0)
        return;
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = visualItemRect(item(0));
    focus.backgroundColor = palette().color(QPalette::Base);
    QPainter painter(viewport());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

void TermList::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QListWidget::currentChanged(current, previous);
    // The view repaints the entries it made and unmade current, not the first entry that showed
    // the focus while none was.
    if (!previous.isValid() && count() > 0)
        viewport()->update(visualItemRect(item(0)));
}

void TermList::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        QListWidget::mousePressEvent(event);
}

void TermList::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        QListWidget::mouseReleaseEvent(event);
}

void TermList::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        QListWidget::mouseDoubleClickEvent(event);
}

QItemSelectionModel::SelectionFlags TermList::selectionCommand(
    const QModelIndex &index, const QEvent *event) const
{
    // A single-selection view deselects the chosen entry on Ctrl+click and toggles it on
    // Ctrl+Space; here choosing an entry always selects it, and nothing else clears it.
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return index.isValid() ? QItemSelectionModel::ClearAndSelect
                               : QItemSelectionModel::NoUpdate;
    return command;
}
