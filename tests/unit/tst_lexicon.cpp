/*
 * Checks the built-in lexicon entry by entry: which terms each category holds and in what order,
 * how selected terms are explained, and which text rules each entry keeps. Everything is read by
 * category and position through the count, term and meaning calls of one shared read-only lexicon,
 * so the tests change nothing and can run in any order. Positions count from 0 and tie the tests
 * together: a term added, removed or moved shifts the fixed positions used further down as well as
 * the expected lists.
 */
#include "Lexicon.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

class TestLexicon : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot once per row that its partner of the same name plus _data has set up.
    // The pair is found by name at run time, and each QFETCH must repeat a column's name and type
    // exactly, so a rename in one place compiles and then fails when run.
    void terms_data();
    void terms();
    void samplePairs_data();
    void samplePairs();
    void sharedTermsHaveTheirOwnMeaningInEachCategory();
    void entriesKeepTheTextRules_data();
    void entriesKeepTheTextRules();
    void crossReferenceNamesTheBusinessman();
    void fourCharacterMeaningsCountAsLongEnough();
};

namespace {

const Lexicon &lexicon()
{
    return Lexicon::builtIn();
}

// Collects a category's terms in position order, so that an index in the returned list is also the
// term's position in the lexicon. The check of shared terms relies on this when it turns indexOf
// into a position. An empty category gives an empty list.
QStringList terms(LexiconCategory category)
{
    QStringList list;
    for (int i = 0; i < lexicon().count(category); ++i)
        list << lexicon().term(category, i);
    return list;
}

} // namespace

// The lists pin order as well as content. Both run alphabetically with upper and lower case mixed
// and ä, ö, ü sorted as a, o, u, and each term keeps its one trailing blank. "Sie sucht Ihn" has
// 33 entries, positions 0 to 32.
void TestLexicon::terms_data()
{
    QTest::addColumn<LexiconCategory>("category");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("Sie sucht Ihn") << LexiconCategory::SieSucht
                                   << QStringList {
                                          u"appart "_s,
                                          u"attraktiv "_s,
                                          u"bezaubernd "_s,
                                          u"direkt "_s,
                                          u"erfahren "_s,
                                          u"familienorientiert "_s,
                                          u"faszinierend "_s,
                                          u"geniesserisch "_s,
                                          u"humorvoll "_s,
                                          u"immer fröhlich "_s,
                                          u"junggebliebene Mitdreissigerin "_s,
                                          u"klug "_s,
                                          u"kompliziert "_s,
                                          u"kultiviert "_s,
                                          u"Lady "_s,
                                          u"lebhaft "_s,
                                          u"liebenswert "_s,
                                          u"mollig "_s,
                                          u"nach grosser Enttäuschung "_s,
                                          u"naturverbunden "_s,
                                          u"rassige Rothaarige "_s,
                                          u"reif "_s,
                                          u"Rubensfigur "_s,
                                          u"schlank "_s,
                                          u"sensibel "_s,
                                          u"sinnlich "_s,
                                          u"spirituell "_s,
                                          u"sportlich "_s,
                                          u"südländischer Typ "_s,
                                          u"süsse Maus "_s,
                                          u"unkompliziert "_s,
                                          u"Vegetarierin "_s,
                                          u"zierlich "_s,
                                      };
    // One entry fewer than the other category: 32, so the last position is 31. Code that took one
    // category's count for both would read past the end here or miss an entry there.
    QTest::newRow("Er sucht Sie") << LexiconCategory::ErSucht
                                  << QStringList {
                                         u"Akademiker "_s,
                                         u"attraktiv "_s,
                                         u"charmant "_s,
                                         u"direkt "_s,
                                         u"familienorientiert "_s,
                                         u"fröhlich "_s,
                                         u"gebildet "_s,
                                         u"gemütlicher Teddybär "_s,
                                         u"genussfreudig "_s,
                                         u"gepflegt "_s,
                                         u"Geschäftsmann "_s,
                                         u"gross "_s,
                                         u"gut situiert "_s,
                                         u"guter Charakter "_s,
                                         u"humorvoll "_s,
                                         u"im besten Alter "_s,
                                         u"junggebliebener Mitvierziger "_s,
                                         u"kräftig "_s,
                                         u"kultiviert "_s,
                                         u"männlich "_s,
                                         u"Millionär "_s,
                                         u"Naturbursche "_s,
                                         u"phantasievoll "_s,
                                         u"sensibel "_s,
                                         u"sinnlich "_s,
                                         u"sportlich "_s,
                                         u"Südländer "_s,
                                         u"Tagesfreizeit "_s,
                                         u"vielseitig interessiert "_s,
                                         u"vorzeigbar "_s,
                                         u"weitgereist "_s,
                                         u"zärtlich "_s,
                                     };
}

void TestLexicon::terms()
{
    QFETCH(LexiconCategory, category);
    QFETCH(QStringList, expected);
    // The leading :: is needed: inside the class, plain terms finds the test slot, which takes no
    // argument, and hides the helper.
    QCOMPARE(::terms(category), expected);
}

void TestLexicon::samplePairs_data()
{
    QTest::addColumn<LexiconCategory>("category");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("meaning");
    const auto er = LexiconCategory::ErSucht;
    const auto sie = LexiconCategory::SieSucht;
    // Positions count from 0, so 6 is the seventh term of the list: Akademiker is 0, attraktiv 1,
    // and gebildet 6. Term and meaning are checked together, which shows a meaning that has
    // slipped to the neighbouring term.
    QTest::newRow("gebildet") << er << 6 << u"gebildet "_s << u"kann lesen und schreiben"_s;
    QTest::newRow("gross") << er << 11 << u"gross "_s << u"1,75 Meter"_s;
    QTest::newRow("kräftig") << er << 17 << u"kräftig "_s << u"fett"_s;
    QTest::newRow("humorvoll") << sie << 8 << u"humorvoll "_s << u"albern"_s;
    QTest::newRow("mollig") << sie << 17 << u"mollig "_s << u"fett"_s;
    QTest::newRow("reif") << sie << 21 << u"reif "_s << u"welk"_s;
}

void TestLexicon::samplePairs()
{
    QFETCH(LexiconCategory, category);
    QFETCH(int, position);
    QFETCH(QString, term);
    QFETCH(QString, meaning);
    QCOMPARE(lexicon().term(category, position), term);
    QCOMPARE(lexicon().meaning(category, position), meaning);
}

// Walks one category's terms and looks each up in the other, by the full text with its trailing
// blank. A term may stand at different positions, as "humorvoll " does at 8 and 14, so each side
// needs its own indexOf before the two meanings are compared.
void TestLexicon::sharedTermsHaveTheirOwnMeaningInEachCategory()
{
    const QStringList sie = ::terms(LexiconCategory::SieSucht);
    const QStringList er = ::terms(LexiconCategory::ErSucht);
    QStringList shared;
    for (const QString &term : sie) {
        if (!er.contains(term))
            continue;
        shared << term;
        QVERIFY2(lexicon().meaning(LexiconCategory::SieSucht, int(sie.indexOf(term)))
                != lexicon().meaning(LexiconCategory::ErSucht, int(er.indexOf(term))),
            qPrintable(term));
    }
    // Guards the loop above, which would pass without comparing anything if no term matched. The
    // order is that of the first category, since its list drives the loop.
    QCOMPARE(shared,
        (QStringList {u"attraktiv "_s, u"direkt "_s, u"familienorientiert "_s, u"humorvoll "_s,
            u"kultiviert "_s, u"sensibel "_s, u"sinnlich "_s, u"sportlich "_s}));
}

void TestLexicon::entriesKeepTheTextRules_data()
{
    QTest::addColumn<LexiconCategory>("category");
    QTest::addColumn<int>("minTerm");
    QTest::addColumn<int>("maxTerm");
    QTest::addColumn<int>("maxMeaning");
    // The limits are lengths in characters, with the trailing blank counted in the terms. They are
    // exact for the terms: "klug " has 5 and "junggebliebene Mitdreissigerin " has 31, while in
    // the other category "gross " has 6 and "junggebliebener Mitvierziger " has 29. A shorter or
    // longer new term needs its limit changed here.
    QTest::newRow("Sie sucht Ihn") << LexiconCategory::SieSucht << 5 << 31 << 83;
    QTest::newRow("Er sucht Sie") << LexiconCategory::ErSucht << 6 << 29 << 61;
}

void TestLexicon::entriesKeepTheTextRules()
{
    QFETCH(LexiconCategory, category);
    QFETCH(int, minTerm);
    QFETCH(int, maxTerm);
    QFETCH(int, maxMeaning);
    // Printable ASCII and the umlauts ä, ö, ü; the lexicon writes "ss", never ß.
    static const QRegularExpression charset(u"^[\\x20-\\x7e\\x{e4}\\x{f6}\\x{fc}]*$"_s);
    for (int i = 0; i < lexicon().count(category); ++i) {
        const QString term = lexicon().term(category, i);
        const QString meaning = lexicon().meaning(category, i);
        const QByteArray where = term.toUtf8();
        // Exactly one blank ends a term: none fails the first condition, two fail the second. A
        // failure ends the row at once, and the term is printed to show which entry broke the
        // rule.
        QVERIFY2(term.endsWith(u' ') && !term.endsWith(u"  "_s) && !term.startsWith(u' '), where);
        QVERIFY2(term.size() >= minTerm && term.size() <= maxTerm, where);
        // Unlike a term, a meaning has no blank at either end. This also rules out a final line
        // break, which the $ of the pattern below would let through.
        QVERIFY2(meaning == meaning.trimmed(), where);
        QVERIFY2(meaning.size() >= 4 && meaning.size() <= maxMeaning, where);
        // The class lists only the small umlauts, so a capital Ä, Ö or Ü fails too, as do
        // typographic quotes and dashes. The pattern accepts an empty text; the length checks
        // before it are what exclude that.
        QVERIFY2(charset.match(term).hasMatch() && charset.match(meaning).hasMatch(), where);
    }
}

void TestLexicon::crossReferenceNamesTheBusinessman()
{
    const auto er = LexiconCategory::ErSucht;
    // Position 30 is "weitgereist " and position 10 "Geschäftsmann ". chopped(1) drops the
    // trailing blank, which would otherwise stand before the closing quote. Building the text from
    // the term ties the reference to the entry, and the second comparison pins its spelling.
    QCOMPARE(
        lexicon().meaning(er, 30), u"siehe \""_s + lexicon().term(er, 10).chopped(1) + u"\""_s);
    QCOMPARE(lexicon().meaning(er, 30), u"siehe \"Geschäftsmann\""_s);
}

void TestLexicon::fourCharacterMeaningsCountAsLongEnough()
{
    // The quiz draws from position 2 on, and only meanings of four or more characters.
    for (const auto category : {LexiconCategory::SieSucht, LexiconCategory::ErSucht}) {
        int drawable = 0;
        for (int i = 2; i < lexicon().count(category); ++i)
            drawable += lexicon().meaning(category, i).size() >= 4 ? 1 : 0;
        // Two is taken off for positions 0 and 1, which the loop skips. Equality means that no
        // later meaning is too short: 31 of 33 entries for one category and 30 of 32 for the
        // other. One meaning cut to three characters would give 30 instead of 31.
        QCOMPARE(drawable, lexicon().count(category) - 2);
    }
    // Position 21 is "reif " with the meaning "welk", exactly at the limit: a rule of more than
    // four characters would lose it.
    QCOMPARE(lexicon().meaning(LexiconCategory::SieSucht, 21).size(), 4);
}

QTEST_GUILESS_MAIN(TestLexicon)
#include "tst_lexicon.moc"
