#include "QuestionDraw.h"

#include "RandomSource.h"

qint32 QuestionDraw::correctPosition() const
{
    switch (correctSlot) {
    case 1:
        return pick1;
    case 2:
        return pick2;
    default:
        return pick3;
    }
}

QuestionDraw drawQuestion(
    const LexiconReader &lexicon, LexiconCategory category, RandomSource &random)
{
    random.Randomize();
    // Positions 0 and 1 are never asked.
    const auto drawPosition = [&] { return random.Random(lexicon.count(category) - 2) + 2; };
    const auto longEnough
        = [&](qint32 position) { return lexicon.meaning(category, position).size() >= 4; };

    QuestionDraw draw;
    do
        draw.pick1 = drawPosition();
    while (!longEnough(draw.pick1));
    do
        draw.pick2 = drawPosition();
    while (!longEnough(draw.pick2) || draw.pick2 == draw.pick1);
    do
        draw.pick3 = drawPosition();
    while (!longEnough(draw.pick3) || draw.pick3 == draw.pick2 || draw.pick3 == draw.pick1);
    draw.correctSlot = random.Random(3) + 1;
    return draw;
}
