/*
 * Draws depend only on the seed, so equal clock readings replay the same sequence.
 */
#include "RandomSource.h"

#include <QDateTime>

qint32 utcMillisecondsOfDay()
{
    return QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay();
}

LinearCongruentialRandom::LinearCongruentialRandom(Clock clock)
    : m_clock(std::move(clock))
{ }

void LinearCongruentialRandom::Randomize()
{
    m_seed = static_cast<quint32>(m_clock());
}

qint32 LinearCongruentialRandom::Random(qint32 n)
{
    m_seed = m_seed * 134775813u + 1u; // unsigned arithmetic wraps modulo 2^32
    // Widening to 64 bits keeps the product's high half: seed 2^31 with n = 3 gives 1.
    return static_cast<qint32>((quint64 {m_seed} * static_cast<quint32>(n)) >> 32);
}
