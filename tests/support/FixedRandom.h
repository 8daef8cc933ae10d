#pragma once

// Random numbers that come from a list.

#include "RandomSource.h"

#include <QList>
#include <QtGlobal>

// Hands out the given numbers in order, then starts over; checks each lies below the requested
// bound. Between two reseeds it goes through the list at most once: a draw that asks for more
// numbers than that (one whose rule rejects every number it is given, say) would only be handed
// the same numbers again for ever, so it ends the test at once. Counts the reseeds.
class FixedRandom final : public RandomSource
{
public:
    FixedRandom() = default;
    explicit FixedRandom(QList<qint32> values)
        : draws(std::move(values))
    { }

    void Randomize() override
    {
        ++reseeds;
        drawnSinceReseed = 0;
    }
    qint32 Random(qint32 n) override
    {
        if (drawnSinceReseed++ >= draws.size())
            qFatal("FixedRandom: all %lld numbers of the list were drawn since the last reseed, "
                   "and one more is asked for (below %d)",
                qlonglong(draws.size()), n);
        const qint32 value = draws.at(next++ % draws.size());
        bounds.append(n);
        if (value < 0 || value >= n)
            qFatal("FixedRandom: %d is not below %d", value, n);
        return value;
    }

    QList<qint32> draws;
    qsizetype next = 0;
    qsizetype drawnSinceReseed = 0;
    int reseeds = 0;
    QList<qint32> bounds;
};
