#pragma once

#include <QtGlobal>

#include <functional>

// The quiz's random numbers: reseeded from the clock before every question, then drawn one by one.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    // Seeds the generator from the clock.
    virtual void Randomize() = 0;
    // A uniform integer from 0 to n - 1.
    virtual qint32 Random(qint32 n) = 0;
};

// Milliseconds since midnight UTC: ((hour * 60 + minute) * 60 + second) * 1000 + millisecond.
qint32 utcMillisecondsOfDay();

// A 32-bit linear congruential generator: each draw steps seed := seed * 134775813 + 1 (mod 2^32)
// and takes the upper 32 bits of the 64-bit product of the new seed and n.
class LinearCongruentialRandom final : public RandomSource
{
public:
    using Clock = std::function<qint32()>;

    explicit LinearCongruentialRandom(Clock clock = utcMillisecondsOfDay);

    void Randomize() override;
    qint32 Random(qint32 n) override;

    quint32 seed() const { return m_seed; }
    void setSeed(quint32 seed) { m_seed = seed; }

private:
    Clock m_clock;
    quint32 m_seed = 0;
};
