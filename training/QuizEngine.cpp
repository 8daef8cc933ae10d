#include "QuizEngine.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace UFrmTraining {
qint32 QuestionCount = 0;
qint32 CorrectCount = 0;
qint32 Pick1 = 0;
qint32 Pick2 = 0;
qint32 Pick3 = 0;
qint32 CorrectSlot = 0;
} // namespace UFrmTraining

using namespace UFrmTraining;

namespace {

QString score()
{
    return QString::number(CorrectCount) + u" / "_s + QString::number(QuestionCount);
}

// The score as a screen reader says it: a count, "1 von 2", where the slash would be passed over.
QString spokenScore()
{
    return QString::number(CorrectCount) + u" von "_s + QString::number(QuestionCount);
}

} // namespace

QuizEngine::QuizEngine(const LexiconReader &lexicon, RandomSource &random)
    : m_lexicon(lexicon)
    , m_random(random)
{
    QuestionCount = CorrectCount = Pick1 = Pick2 = Pick3 = CorrectSlot = 0;
    showScore();
}

void QuizEngine::StartTraining()
{
    QuestionCount = 0;
    CorrectCount = 0;
    showScore();
    NewQuestion();
}

void QuizEngine::NewQuestion()
{
    m_markerRow = 0;
    m_chosenRow = 0;
    ++QuestionCount;

    const QuestionDraw draw = drawQuestion(m_lexicon, m_category, m_random);
    Pick1 = draw.pick1;
    Pick2 = draw.pick2;
    Pick3 = draw.pick3;
    CorrectSlot = draw.correctSlot;

    m_answers = {m_lexicon.meaning(m_category, Pick1), m_lexicon.meaning(m_category, Pick2),
        m_lexicon.meaning(m_category, Pick3)};
    m_question = m_lexicon.term(m_category, draw.correctPosition());
}

void QuizEngine::CheckAnswer(int row)
{
    if (m_answersLocked || row < 1 || row > 3)
        return;
    m_answersLocked = true;
    m_chosenRow = row;
    if (row == CorrectSlot) {
        m_scoreText = m_spokenScoreText = u"Richtig"_s;
        ++CorrectCount;
    } else {
        m_scoreText = m_spokenScoreText = u"Falsch"_s;
    }
    m_markerRow = CorrectSlot;
    m_nextEnabled = true;
}

void QuizEngine::next()
{
    if (!m_nextEnabled)
        return;
    showScore();
    m_nextEnabled = false;
    m_answersLocked = false;
    NewQuestion();
}

QString QuizEngine::spokenWithNext() const
{
    if (m_markerRow != 0 && m_chosenRow != m_markerRow)
        return m_spokenScoreText + u". Richtig ist: "_s + answer(m_markerRow);
    if (m_answersLocked && m_chosenRow == 0)
        return m_spokenScoreText + u". "_s + spokenQuestion();
    return m_spokenScoreText;
}

QString QuizEngine::spokenQuestion() const
{
    return u"Frage: "_s + m_question.trimmed() + u". Antworten: "_s
        + QStringList(m_answers.begin(), m_answers.end()).join(u"; "_s);
}

void QuizEngine::showScore()
{
    m_scoreText = score();
    m_spokenScoreText = spokenScore();
}

void QuizEngine::setCategory(LexiconCategory category)
{
    if (category == m_category)
        return;
    m_category = category;
    NewQuestion();
}
