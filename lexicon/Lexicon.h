#pragma once

#include <QString>

// The two categories of the lexicon: the phrases women use about themselves ("Sie sucht Ihn")
// and the phrases men use about themselves ("Er sucht Sie").
enum class LexiconCategory { SieSucht, ErSucht };

// Read access to the lexicon: each category is a term list and a meaning list of equal length,
// paired by position, counted from 0.
class LexiconReader
{
public:
    virtual ~LexiconReader() = default;
    virtual int count(LexiconCategory category) const = 0;
    virtual QString term(LexiconCategory category, int position) const = 0;
    virtual QString meaning(LexiconCategory category, int position) const = 0;
};

// The lexicon compiled into the program; its table is checked when the program is built.
class Lexicon final : public LexiconReader
{
public:
    static const Lexicon &builtIn();

    int count(LexiconCategory category) const override;
    QString term(LexiconCategory category, int position) const override;
    QString meaning(LexiconCategory category, int position) const override;

private:
    Lexicon() = default;
};
