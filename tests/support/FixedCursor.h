#pragma once

// A pointer that stays where it is put; at first far away from every window.

#include "CursorSource.h"

#include <QPoint>

class FixedCursor final : public CursorSource
{
public:
    QPoint pos() const override { return position; }

    QPoint position {-10000, -10000};
};
