#include "Lexicon.h"

#include "LexiconTable.h"

#include <span>

namespace {

std::span<const lexicon_table::Entry> entries(LexiconCategory category)
{
    if (category == LexiconCategory::ErSucht)
        return lexicon_table::kErSucht;
    return lexicon_table::kSieSucht;
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

const Lexicon &Lexicon::builtIn()
{
    static const Lexicon lexicon;
    return lexicon;
}

int Lexicon::count(LexiconCategory category) const
{
    return static_cast<int>(entries(category).size());
}

QString Lexicon::term(LexiconCategory category, int position) const
{
    return fromUtf8(entries(category)[static_cast<std::size_t>(position)].term);
}

QString Lexicon::meaning(LexiconCategory category, int position) const
{
    return fromUtf8(entries(category)[static_cast<std::size_t>(position)].meaning);
}
