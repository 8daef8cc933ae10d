#pragma once

// A launcher that records the links it is given instead of opening them.

#include "LinkLauncher.h"

#include <QList>
#include <QMetaType>
#include <QString>

class QWidget;

struct LaunchedLink
{
    QWidget *owner;
    QString text;
    ShowMode mode;
};

class RecordingLauncher final : public LinkLauncher
{
public:
    void launch(QWidget *owner, const QString &text, ShowMode mode) override
    {
        launched.append({owner, text, mode});
    }

    QList<LaunchedLink> launched;
};

Q_DECLARE_METATYPE(ShowMode)
