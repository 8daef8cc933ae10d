// Compiled by the table-check tests with one broken entry at a time: each must stop the build
// with the entry's text and the rule it breaks in the compiler's message.
#include "LexiconTable.h"

using lexicon_table::ErEntry;
using lexicon_table::SieEntry;

#if defined(NO_TRAILING_BLANK)
constexpr SieEntry broken {"gebildet", "kann lesen und schreiben"};
#elif defined(TWO_TRAILING_BLANKS)
constexpr SieEntry broken {"gebildet  ", "kann lesen und schreiben"};
#elif defined(SHARP_S)
constexpr ErEntry broken {"gross ", "1,75 Meter, mit Absätzen grösser als ß"};
#elif defined(MEANING_WITH_BLANK)
constexpr ErEntry broken {"gross ", "1,75 Meter "};
#elif defined(MEANING_TOO_LONG)
constexpr ErEntry broken {
    "gross ", "1,75 Meter, wenn er sich streckt, auf Zehenspitzen, mit Hut und Locken"};
#elif defined(TERM_TOO_SHORT)
constexpr ErEntry broken {"ja ", "nein"};
#endif
