/*
 * Checks how a quiz question is drawn: three different positions, then the row that holds the
 * right answer. Scripted numbers show which draws are accepted, rejected and repeated, and how
 * many are used up; a small lexicon adds a meaning too short to ask. A long run with the real
 * generator then shows that the drawable positions, and no others, turn up.
 */
#include "FixedRandom.h"
#include "QuestionDraw.h"
#include "RandomSource.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestQuestionDraw : public QObject
{
    Q_OBJECT

private slots:
    void fixedSequence_data();
    void fixedSequence();
    void countIsReadForEveryDraw();
    void shortMeaningsAreRejected();
    void everyDrawablePositionAppears_data();
    void everyDrawablePositionAppears();
};

namespace {

// A lexicon of six entries whose meaning at position 3 is too short to ask, and that counts how
// often its size is read.
class SmallLexicon final : public LexiconReader
{
public:
    int count(LexiconCategory) const override
    {
        // Counting inside a const method is why the counter is mutable.
        ++countReads;
        return 6;
    }
    QString term(LexiconCategory, int position) const override
    {
        return u"term %1 "_s.arg(position);
    }
    QString meaning(LexiconCategory, int position) const override
    {
        // left(3) leaves "kur", one character below the four a meaning needs; the other meanings
        // are long enough.
        return position == 3 ? u"kurz"_s.left(3) : u"meaning %1"_s.arg(position);
    }

    mutable int countReads = 0;
};

} // namespace

void TestQuestionDraw::fixedSequence_data()
{
    // Draws of Random(count - 2) become positions by adding 2; the last draw picks the row.
    QTest::addColumn<LexiconCategory>("category");
    QTest::addColumn<QList<qint32>>("draws");
    QTest::addColumn<QList<qint32>>("picks");
    QTest::addColumn<qint32>("correctSlot");
    QTest::addColumn<int>("numbersUsed");
    const auto sie = LexiconCategory::SieSucht;
    const auto er = LexiconCategory::ErSucht;
    QTest::newRow("first and last positions")
        << sie << QList<qint32> {0, 30, 5, 0} << QList<qint32> {2, 32, 7} << 1 << 4;
    QTest::newRow("repeat of pick 1 rejected for pick 2")
        << sie << QList<qint32> {4, 4, 9, 1, 2} << QList<qint32> {6, 11, 3} << 3 << 5;
    // Traced: 0 and 1 give positions 2 and 3, the next 0 and 1 repeat them and are dropped, 29
    // gives 31, the last position, and the final 1 gives row 2. That uses six numbers.
    QTest::newRow("repeats of picks 1 and 2 rejected for pick 3")
        << er << QList<qint32> {0, 1, 0, 1, 29, 1} << QList<qint32> {2, 3, 31} << 2 << 6;
    QTest::newRow("the four-character meanings can be drawn")
        << sie << QList<qint32> {15, 19, 6, 2} << QList<qint32> {17, 21, 8} << 3 << 4;
}

void TestQuestionDraw::fixedSequence()
{
    QFETCH(LexiconCategory, category);
    QFETCH(QList<qint32>, draws);
    QFETCH(QList<qint32>, picks);
    QFETCH(qint32, correctSlot);
    QFETCH(int, numbersUsed);

    FixedRandom random(draws);
    const QuestionDraw draw = drawQuestion(Lexicon::builtIn(), category, random);
    QCOMPARE(random.reseeds, 1);
    QCOMPARE((QList<qint32> {draw.pick1, draw.pick2, draw.pick3}), picks);
    QCOMPARE(draw.correctSlot, correctSlot);
    QCOMPARE(random.next, numbersUsed);
    const qint32 candidates = Lexicon::builtIn().count(category) - 2;
    // Round brackets make a list of numbersUsed - 1 copies of the value; braces would make a list
    // of just these two numbers. For the first row the bounds are 31, 31, 31 and then 3 for the
    // answer row.
    QList<qint32> bounds(numbersUsed - 1, candidates);
    bounds << 3;
    QCOMPARE(random.bounds, bounds);
}

void TestQuestionDraw::countIsReadForEveryDraw()
{
    SmallLexicon lexicon;
    FixedRandom random({0, 0, 2, 3, 2});
    drawQuestion(lexicon, LexiconCategory::ErSucht, random);
    // Draws 0, 0, 2, 3 give positions 2, 2 again, 4 and 5. The rejected repeat reads the count
    // too, hence four reads for three picks; the draw of the row reads none.
    QCOMPARE(lexicon.countReads, 4);
}

void TestQuestionDraw::shortMeaningsAreRejected()
{
    // Position 3 has a three-character meaning: drawing it costs a number and is drawn again.
    SmallLexicon lexicon;
    // In turn: 3 is too short, 2 is taken, 3 is too short, 2 is a repeat, 5 and 4 are taken, and
    // the last 0 makes row 1 the right one, so the correct position is the first pick, 2.
    FixedRandom random({1, 0, 1, 0, 3, 2, 0});
    const QuestionDraw draw = drawQuestion(lexicon, LexiconCategory::SieSucht, random);
    QCOMPARE((QList<qint32> {draw.pick1, draw.pick2, draw.pick3}), (QList<qint32> {2, 5, 4}));
    QCOMPARE(draw.correctSlot, 1);
    QCOMPARE(draw.correctPosition(), 2);
}

void TestQuestionDraw::everyDrawablePositionAppears_data()
{
    QTest::addColumn<LexiconCategory>("category");
    QTest::newRow("Sie sucht Ihn") << LexiconCategory::SieSucht;
    QTest::newRow("Er sucht Sie") << LexiconCategory::ErSucht;
}

void TestQuestionDraw::everyDrawablePositionAppears()
{
    QFETCH(LexiconCategory, category);
    const Lexicon &lexicon = Lexicon::builtIn();
    quint32 clock = 0;
    // A counter in place of a real clock makes each run repeat the same numbers. It is unsigned so
    // that passing its top would wrap around, and it is declared before the generator, which holds
    // a reference to it through the lambda.
    LinearCongruentialRandom random([&clock] { return qint32(clock += 7919); });
    QSet<qint32> shown;
    QSet<qint32> asked;
    // With 31 drawable positions, 3000 questions ask each about 97 times on average, so a position
    // missing from the sets points to the drawing and not to chance.
    for (int i = 0; i < 3000; ++i) {
        const QuestionDraw draw = drawQuestion(lexicon, category, random);
        QVERIFY(draw.pick1 != draw.pick2 && draw.pick2 != draw.pick3 && draw.pick1 != draw.pick3);
        QVERIFY(draw.correctSlot >= 1 && draw.correctSlot <= 3);
        shown << draw.pick1 << draw.pick2 << draw.pick3;
        asked << draw.correctPosition();
    }
    QSet<qint32> drawable;
    for (int i = 2; i < lexicon.count(category); ++i)
        drawable << i;
    QCOMPARE(shown, drawable); // never 0 or 1, always 2 and the last position
    QCOMPARE(asked, drawable);
}

QTEST_GUILESS_MAIN(TestQuestionDraw)
#include "tst_questiondraw.moc"
