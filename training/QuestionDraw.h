#pragma once

#include "Lexicon.h"

class RandomSource;

// One multiple-choice question: the lexicon positions shown in answer rows 1 to 3, and the row
// (1 to 3) whose term is asked.
struct QuestionDraw
{
    qint32 pick1 = 0;
    qint32 pick2 = 0;
    qint32 pick3 = 0;
    qint32 correctSlot = 0;

    qint32 correctPosition() const;
};

// Reseeds the random source, then draws three different positions from 2 on whose meanings have
// at least four characters (each rejected draw uses up one number), then the right row. The
// lexicon's size is read afresh for every draw.
QuestionDraw drawQuestion(
    const LexiconReader &lexicon, LexiconCategory category, RandomSource &random);
