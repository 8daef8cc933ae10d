#pragma once

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QStringList>
#include <QWidget>

// Data offered by another program that records each format it was asked to hand over: a drag's
// target sees the formats offered at no cost, but fetching one has the other program send it.
class FetchRecordingMimeData : public QMimeData
{
public:
    mutable QStringList fetched;

protected:
    QVariant retrieveData(const QString &format, QMetaType type) const override
    {
        fetched.append(format);
        return QMimeData::retrieveData(format, type);
    }
};

// Drags data over the middle of target, as a drag from another program does: it enters and
// moves. True if the target would take a drop there.
inline bool dragOver(QWidget *target, const QMimeData *data)
{
    const QPoint at = QPointF(target->width() / 2.0, target->height() / 2.0).toPoint();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    return move.isAccepted();
}

// Drops data in the middle of target, as a drag from another program does: it enters, moves,
// and is dropped. True if the target accepted the drop (the other program then takes the data as
// copied, or, for a move, as moved: it deletes its own).
inline bool drop(QWidget *target, const QMimeData *data)
{
    dragOver(target, data);
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    return dropped.isAccepted();
}
