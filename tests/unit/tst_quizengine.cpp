#include "FixedRandom.h"
#include "Lexicon.h"
#include "QuizEngine.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace UFrmTraining;

// The quiz's rules without a window: every state and step of a training run, and what carries
// over from one run to the next.
class TestQuizEngine : public QObject
{
    Q_OBJECT

private slots:
    void states_data();
    void states();
    void questionComesFromTheChosenCategory();
    void everyEngineStartsAtZero();
    void spokenWithNext_data();
    void spokenWithNext();
    void spokenScore_data();
    void spokenScore();
    void spokenQuestion();
};

namespace {

// "start" starts a training run, "a1".."a3" answer a row, "next" is "Weiter", "er" / "sie"
// choose a category.
void run(QuizEngine &quiz, const QString &steps)
{
    for (const QString &step : steps.split(u' ', Qt::SkipEmptyParts)) {
        if (step == u"start"_s)
            quiz.StartTraining();
        else if (step.startsWith(u'a'))
            quiz.CheckAnswer(step.mid(1).toInt());
        else if (step == u"next"_s)
            quiz.next();
        else if (step == u"er"_s)
            quiz.setCategory(LexiconCategory::ErSucht);
        else if (step == u"sie"_s)
            quiz.setCategory(LexiconCategory::SieSucht);
        else
            qFatal("unknown step %s", qPrintable(step));
    }
}

} // namespace

void TestQuizEngine::states_data()
{
    QTest::addColumn<int>("rightRow"); // the right row of every question drawn
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("score");
    QTest::addColumn<bool>("locked"); // the answers are locked and "Weiter" is enabled
    QTest::addColumn<int>("marker");  // the row the marker stands beside, 0 for hidden
    QTest::addColumn<int>("chosen");  // the row chosen for the question shown, 0 for none
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("right");

    const auto row = [](const char *name, int rightRow, const char *steps) -> QTestData & {
        return QTest::newRow(name) << rightRow << QString::fromLatin1(steps);
    };
    row("before the first run", 1, "") << u"0 / 0"_s << false << 0 << 0 << 0 << 0;
    row("first run", 1, "start") << u"0 / 0"_s << false << 0 << 0 << 1 << 0;
    row("right answer", 1, "start a1") << u"Richtig"_s << true << 1 << 1 << 1 << 1;
    row("wrong answer: the marker shows the right row", 1, "start a3")
        << u"Falsch"_s << true << 1 << 3 << 1 << 0;
    row("row 2 is graded as row 2", 2, "start a2") << u"Richtig"_s << true << 2 << 2 << 1 << 1;
    row("row 2 against a right row 3", 3, "start a2") << u"Falsch"_s << true << 3 << 2 << 1 << 0;
    row("right, then Weiter: 1 / 1", 1, "start a1 next") << u"1 / 1"_s << false << 0 << 0 << 2 << 1;
    row("wrong, then Weiter: 0 / 1", 1, "start a2 next") << u"0 / 1"_s << false << 0 << 0 << 2 << 0;
    row("answers after an answer change nothing", 1, "start a2 a1 a3")
        << u"Falsch"_s << true << 1 << 2 << 1 << 0;
    row("Weiter before an answer does nothing", 1, "start next")
        << u"0 / 0"_s << false << 0 << 0 << 1 << 0;
    row("category change after an answer: a question that cannot be answered", 1, "start a1 er")
        << u"Richtig"_s << true << 0 << 0 << 2 << 1;
    row("... and answering it changes nothing", 1, "start a1 er a1")
        << u"Richtig"_s << true << 0 << 0 << 2 << 1;
    row("Weiter then counts the replaced question too", 1, "start a1 er next")
        << u"1 / 2"_s << false << 0 << 0 << 3 << 1;
    row("... and the next question can be answered", 1, "start a1 er next a1")
        << u"Richtig"_s << true << 1 << 1 << 3 << 2;
    row("category change before an answer", 1, "start er a1 next")
        << u"1 / 2"_s << false << 0 << 0 << 3 << 1;
    row("the current category again draws nothing", 1, "start sie")
        << u"0 / 0"_s << false << 0 << 0 << 1 << 0;
    row("a run started right after an answer keeps the answers locked", 1, "start a1 start")
        << u"0 / 0"_s << true << 0 << 0 << 1 << 0;
    row("... and Weiter then shows 0 / 1", 1, "start a1 start next")
        << u"0 / 1"_s << false << 0 << 0 << 2 << 0;
    row("a run started while asking starts afresh", 1, "start a1 next start a1 next")
        << u"1 / 1"_s << false << 0 << 0 << 2 << 1;
}

void TestQuizEngine::states()
{
    QFETCH(int, rightRow);
    QFETCH(QString, steps);
    QFETCH(QString, score);
    QFETCH(bool, locked);
    QFETCH(int, marker);
    QFETCH(int, chosen);
    QFETCH(int, questions);
    QFETCH(int, right);

    // Every question shows positions 2, 3 and 4.
    FixedRandom random({0, 1, 2, rightRow - 1});
    QuizEngine quiz(Lexicon::builtIn(), random);
    run(quiz, steps);
    QCOMPARE(quiz.scoreText(), score);
    QCOMPARE(quiz.answersLocked(), locked);
    QCOMPARE(quiz.isNextEnabled(), locked);
    QCOMPARE(quiz.markerRow(), marker);
    QCOMPARE(quiz.chosenRow(), chosen);
    QCOMPARE(QuestionCount, questions);
    QCOMPARE(CorrectCount, right);
    if (questions > 0)
        QCOMPARE(CorrectSlot, rightRow);
}

void TestQuizEngine::questionComesFromTheChosenCategory()
{
    const Lexicon &lexicon = Lexicon::builtIn();
    FixedRandom random({7, 28, 14, 1}); // positions 9, 30 and 16; row 2
    QuizEngine quiz(lexicon, random);
    quiz.StartTraining();
    const auto sie = LexiconCategory::SieSucht;
    QCOMPARE(quiz.category(), sie);
    QCOMPARE(quiz.question(), lexicon.term(sie, 30));
    QCOMPARE(quiz.answer(1), lexicon.meaning(sie, 9));
    QCOMPARE(quiz.answer(2), lexicon.meaning(sie, 30));
    QCOMPARE(quiz.answer(3), lexicon.meaning(sie, 16));

    quiz.setCategory(LexiconCategory::ErSucht);
    const auto er = LexiconCategory::ErSucht;
    QCOMPARE((QList<qint32> {Pick1, Pick2, Pick3, CorrectSlot}), (QList<qint32> {9, 30, 16, 2}));
    QCOMPARE(quiz.question(), u"weitgereist "_s);
    QCOMPARE(quiz.answer(1), lexicon.meaning(er, 9));
    QCOMPARE(quiz.answer(2), u"siehe \"Geschäftsmann\""_s);
    QCOMPARE(quiz.answer(3), lexicon.meaning(er, 16));
    QCOMPARE(random.reseeds, 2); // a fresh seed for every question

    // The next run keeps the category.
    quiz.StartTraining();
    QCOMPARE(quiz.category(), er);
    QCOMPARE(quiz.question(), u"weitgereist "_s);
}

void TestQuizEngine::everyEngineStartsAtZero()
{
    FixedRandom random({0, 1, 2, 0});
    {
        QuizEngine quiz(Lexicon::builtIn(), random);
        run(quiz, u"start a1 next a1"_s);
        QCOMPARE(QuestionCount, 2);
    }
    QuizEngine fresh(Lexicon::builtIn(), random);
    QCOMPARE((QList<qint32> {QuestionCount, CorrectCount, Pick1, Pick2, Pick3, CorrectSlot}),
        (QList<qint32> {0, 0, 0, 0, 0, 0}));
    QCOMPARE(fresh.scoreText(), u"0 / 0"_s);
    QVERIFY(!fresh.answersLocked());
}

void TestQuizEngine::spokenWithNext_data()
{
    QTest::addColumn<int>("rightRow");
    QTest::addColumn<QString>("steps");
    // "{q}" stands for the question, "{1}" to "{3}" for the answers in rows 1 to 3.
    QTest::addColumn<QString>("spoken");
    QTest::newRow("asking") << 1 << u"start"_s << u"0 von 0"_s;
    QTest::newRow("right answer") << 1 << u"start a1"_s << u"Richtig"_s;
    QTest::newRow("wrong answer: the right one too")
        << 1 << u"start a3"_s << u"Falsch. Richtig ist: {1}"_s;
    QTest::newRow("wrong answer against a right row 3")
        << 3 << u"start a2"_s << u"Falsch. Richtig ist: {3}"_s;
    QTest::newRow("Weiter: the score") << 1 << u"start a3 next"_s << u"0 von 1"_s;
    QTest::newRow("a run started with the answers locked: all a sighted user reads")
        << 2 << u"start a1 start"_s << u"0 von 0. Frage: {q}. Antworten: {1}; {2}; {3}"_s;
}

void TestQuizEngine::spokenWithNext()
{
    QFETCH(int, rightRow);
    QFETCH(QString, steps);
    QFETCH(QString, spoken);

    // Every question shows positions 2, 3 and 4.
    FixedRandom random({0, 1, 2, rightRow - 1});
    const Lexicon &lexicon = Lexicon::builtIn();
    QuizEngine quiz(lexicon, random);
    run(quiz, steps);
    const auto sie = LexiconCategory::SieSucht;
    spoken.replace(u"{q}"_s, lexicon.term(sie, rightRow + 1).trimmed());
    for (int row = 1; row <= 3; ++row)
        spoken.replace(u'{' + QString::number(row) + u'}', lexicon.meaning(sie, row + 1));
    QCOMPARE(quiz.spokenWithNext(), spoken);
}

// The score is drawn "right / drawn" and read as a count, "right von drawn"; a verdict is read as
// it is drawn.
void TestQuizEngine::spokenScore_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("before the first run") << QString() << u"0 / 0"_s << u"0 von 0"_s;
    QTest::newRow("a run starts") << u"start"_s << u"0 / 0"_s << u"0 von 0"_s;
    QTest::newRow("right") << u"start a1"_s << u"Richtig"_s << u"Richtig"_s;
    QTest::newRow("wrong") << u"start a2"_s << u"Falsch"_s << u"Falsch"_s;
    QTest::newRow("wrong, then Weiter") << u"start a2 next"_s << u"0 / 1"_s << u"0 von 1"_s;
    QTest::newRow("right, category, Weiter") << u"start a1 er next"_s << u"1 / 2"_s << u"1 von 2"_s;
}

void TestQuizEngine::spokenScore()
{
    QFETCH(QString, steps);
    QFETCH(QString, shown);
    QFETCH(QString, spoken);
    FixedRandom random({0, 1, 2, 0}); // row 1 is right
    QuizEngine quiz(Lexicon::builtIn(), random);
    run(quiz, steps);
    QCOMPARE(quiz.scoreText(), shown);
    QCOMPARE(quiz.spokenScoreText(), spoken);
}

// The question and its answers as read where they change without the focus going to them.
void TestQuizEngine::spokenQuestion()
{
    const Lexicon &lexicon = Lexicon::builtIn();
    FixedRandom random({7, 28, 14, 1}); // positions 9, 30 and 16; row 2
    QuizEngine quiz(lexicon, random);
    run(quiz, u"start er"_s);
    const auto er = LexiconCategory::ErSucht;
    QCOMPARE(quiz.spokenQuestion(),
        u"Frage: "_s + lexicon.term(er, 30).trimmed() + u". Antworten: "_s + lexicon.meaning(er, 9)
            + u"; "_s + lexicon.meaning(er, 30) + u"; "_s + lexicon.meaning(er, 16));
}

QTEST_GUILESS_MAIN(TestQuizEngine)
#include "tst_quizengine.moc"
