#pragma once

// The lexicon's entries and the rules every entry keeps. Each entry is checked while the program
// is compiled: a term or meaning that breaks a rule stops the build at the line of that entry,
// with the rule named by the function in the compiler's message.

#include <array>
#include <cstddef>
#include <string_view>

namespace lexicon_table {

// Calling one of these (they are deliberately not constexpr) ends constant evaluation, so the
// compiler reports the rule and the entry that broke it.
void term_must_end_in_exactly_one_blank();
void term_must_not_start_with_a_blank();
void meaning_must_not_start_or_end_with_a_blank();
void text_may_hold_only_printable_ascii_and_umlauts_ae_oe_ue();
void term_length_out_of_range_for_its_category();
void meaning_length_out_of_range_for_its_category();

// Length in characters of UTF-8 text, where every allowed character outside ASCII takes two bytes.
// Returns -1 for any byte sequence outside the lexicon's character set.
constexpr int characterCount(std::string_view text)
{
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i, ++count) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte <= 0x7e)
            continue;
        if (byte != 0xc3 || i + 1 == text.size())
            return -1;
        const auto next = static_cast<unsigned char>(text[++i]);
        if (next != 0xa4 && next != 0xb6 && next != 0xbc) // ä ö ü; the lexicon writes "ss", never ß
            return -1;
    }
    return count;
}

struct Limits
{
    int minTerm, maxTerm, minMeaning, maxMeaning;
};

inline constexpr Limits kSieSuchtLimits {5, 31, 4, 83};
inline constexpr Limits kErSuchtLimits {6, 29, 4, 61};

struct Entry
{
    std::string_view term;
    std::string_view meaning;

    consteval Entry(std::string_view t, std::string_view m)
        : term(t)
        , meaning(m)
    {
        if (characterCount(t) < 0 || characterCount(m) < 0)
            text_may_hold_only_printable_ascii_and_umlauts_ae_oe_ue();
        if (t.size() < 2 || t.back() != ' ' || t[t.size() - 2] == ' ')
            term_must_end_in_exactly_one_blank();
        if (t.front() == ' ')
            term_must_not_start_with_a_blank();
        if (m.empty() || m.front() == ' ' || m.back() == ' ')
            meaning_must_not_start_or_end_with_a_blank();
    }
};

// An entry that also keeps the length limits of its category.
template <const Limits &limits> struct CategoryEntry : Entry
{
    consteval CategoryEntry(std::string_view t, std::string_view m)
        : Entry(t, m)
    {
        const int termLength = characterCount(t);
        const int meaningLength = characterCount(m);
        if (termLength < limits.minTerm || termLength > limits.maxTerm)
            term_length_out_of_range_for_its_category();
        if (meaningLength < limits.minMeaning || meaningLength > limits.maxMeaning)
            meaning_length_out_of_range_for_its_category();
    }
};

using SieEntry = CategoryEntry<kSieSuchtLimits>;
using ErEntry = CategoryEntry<kErSuchtLimits>;

// "Sie sucht Ihn": what women write about themselves, and what it means.
inline constexpr std::array<Entry, 33> kSieSucht {{
    SieEntry {"appart ", "schminkt sich eine Stunde lang, bevor sie Brötchen holt"},
    SieEntry {"attraktiv ", "hat ein Foto von vor zehn Jahren beigelegt"},
    SieEntry {"bezaubernd ", "redet ununterbrochen, aber mit Augenaufschlag"},
    SieEntry {"direkt ", "sagt dir beim ersten Treffen, was an dir alles nicht stimmt..."},
    SieEntry {"erfahren ", "hat schon drei Männer verbraucht"},
    SieEntry {"familienorientiert ", "will sofort heiraten und drei Kinder"},
    SieEntry {"faszinierend ", "erzählt dir beim ersten Date ihre Träume der letzten Woche"},
    SieEntry {"geniesserisch ", "isst auch deinen Nachtisch"},
    SieEntry {"humorvoll ", "albern"},
    SieEntry {"immer fröhlich ", "lacht über ihre Witze, bevor sie zu Ende erzählt sind"},
    SieEntry {
        "junggebliebene Mitdreissigerin ", "ist seit zwölf Jahren Mitdreissigerin (ehrlich!)"},
    SieEntry {"klug ", "löst jedes Kreuzworträtsel, mit dem Lösungsheft"},
    SieEntry {"kompliziert ", "braucht zwei Stunden für die Frage, wo ihr essen geht"},
    SieEntry {"kultiviert ", "war einmal in der Oper und ist eingeschlafen"},
    SieEntry {"Lady ", "trinkt Sekt mit abgespreiztem kleinen Finger"},
    SieEntry {"lebhaft ", "redet schneller, als du zuhören kannst"},
    SieEntry {"liebenswert ", "leider sonst nichts"},
    SieEntry {"mollig ", "fett"},
    SieEntry {
        "nach grosser Enttäuschung ", "hat ihren Ex nicht vergessen; du wirst ihn kennenlernen"},
    SieEntry {
        "naturverbunden ", "hat drei Katzen, zwei Hunde und einen Komposthaufen im Wohnzimmer"},
    SieEntry {"rassige Rothaarige ", "färbt sich die Haare alle vier Wochen"},
    SieEntry {"reif ", "welk"},
    SieEntry {"Rubensfigur ", "fett, aber kunstgeschichtlich begründet"},
    SieEntry {"schlank ", "isst nur Salat, solange du hinschaust"},
    SieEntry {"sensibel ", "weint bei der Werbung für Waschmittel"},
    SieEntry {"sinnlich ", "zündet überall Duftkerzen an"},
    SieEntry {"spirituell ", "fragt zuerst nach deinem Sternzeichen"},
    SieEntry {"sportlich ", "hat ein Fitnessstudio-Abo, seit drei Jahren unbenutzt"},
    SieEntry {"südländischer Typ ", "hat ein Solarium-Abo"},
    SieEntry {"süsse Maus ", "quietscht, wenn sie sich freut"},
    SieEntry {"unkompliziert ", "ist mit allem zufrieden, solange es nach ihr geht"},
    SieEntry {"Vegetarierin ", "isst dir die Pommes weg, \"die zählen ja nicht\""},
    SieEntry {"zierlich ", "trägt Kinderschuhgrösse und Handtaschen in XXL"},
}};

// "Er sucht Sie": what men write about themselves, and what it means.
inline constexpr std::array<Entry, 32> kErSucht {{
    ErEntry {"Akademiker ", "hat sein Studium nach 19 Semestern abgebrochen"},
    ErEntry {"attraktiv ", "hat noch drei Haare und kämmt sie quer"},
    ErEntry {"charmant ", "lügt mit einem Lächeln"},
    ErEntry {"direkt ", "fragt beim ersten Treffen nach deinem Gehalt"},
    ErEntry {"familienorientiert ", "wohnt noch bei seiner Mutter"},
    ErEntry {"fröhlich ", "lacht laut über seine eigenen Witze"},
    ErEntry {"gebildet ", "kann lesen und schreiben"},
    ErEntry {"gemütlicher Teddybär ", "fett und behaart"},
    ErEntry {"genussfreudig ", "kennt jede Kneipe der Stadt persönlich"},
    ErEntry {"gepflegt ", "duscht jeden Samstag, ob nötig oder nicht"},
    ErEntry {"Geschäftsmann ", "ist nie zu Hause und immer am Telefon"},
    ErEntry {"gross ", "1,75 Meter"},
    ErEntry {"gut situiert ", "hat einen Bausparvertrag"},
    ErEntry {"guter Charakter ", "sieht leider nicht gut aus"},
    ErEntry {"humorvoll ", "erzählt jeden Witz dreimal"},
    ErEntry {"im besten Alter ", "über fünfzig und hat es noch nicht gemerkt"},
    ErEntry {"junggebliebener Mitvierziger ", "kauft sich gerade ein rotes Cabrio"},
    ErEntry {"kräftig ", "fett"},
    ErEntry {"kultiviert ", "weiss, wo beim Wein das Etikett ist"},
    ErEntry {"männlich ", "behaart, laut und stolz auf seinen Grill"},
    ErEntry {"Millionär ", "hat einmal Lotto gespielt"},
    ErEntry {"Naturbursche ", "riecht nach Lagerfeuer, auch im Büro"},
    ErEntry {"phantasievoll ", "erfindet Ausreden, warum er nicht anrufen konnte"},
    ErEntry {"sensibel ", "jammert schon bei leichtem Schnupfen"},
    ErEntry {"sinnlich ", "sucht vor allem das eine..."},
    ErEntry {"sportlich ", "schaut jeden Samstag Fussball im Fernsehen"},
    ErEntry {"Südländer ", "trägt auch im Winter eine Sonnenbrille"},
    ErEntry {"Tagesfreizeit ", "arbeitslos"},
    ErEntry {"vielseitig interessiert ", "hat alles angefangen und nichts zu Ende gebracht"},
    ErEntry {"vorzeigbar ", "sieht im Dunkeln gut aus"},
    ErEntry {"weitgereist ", "siehe \"Geschäftsmann\""},
    ErEntry {"zärtlich ", "schläft nach fünf Minuten ein"},
}};

// The quiz draws from position 2 on and needs three different meanings of four or more characters
// there; the lexicon window needs at least five entries to be worth browsing.
template <std::size_t N> constexpr bool canDrawQuestions(const std::array<Entry, N> &entries)
{
    int drawable = 0;
    for (std::size_t i = 2; i < N; ++i)
        drawable += characterCount(entries[i].meaning) >= 4 ? 1 : 0;
    return N >= 5 && drawable >= 3;
}

static_assert(canDrawQuestions(kSieSucht),
    "\"Sie sucht Ihn\" needs five entries and three meanings of 4+ characters from "
    "position 2 on");
static_assert(canDrawQuestions(kErSucht),
    "\"Er sucht Sie\" needs five entries and three meanings of 4+ characters from "
    "position 2 on");

} // namespace lexicon_table
