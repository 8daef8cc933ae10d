#pragma once

// The quiz's rules, without a window: it draws the questions, grades the answers, keeps the
// score and says what the quiz window shows. The window only forwards clicks and shows the state.
// The design's procedures and variables keep the design's names (StartTraining, NewQuestion,
// CheckAnswer, QuestionCount, ...); the engine's own functions follow Qt's camelCase (next,
// setCategory, isNextEnabled).

#include "Lexicon.h"
#include "QuestionDraw.h"

#include <QString>

#include <array>

class RandomSource;

// The quiz's counters and current draw belong to the training unit, not to a window: they live
// for the whole run and are the quiz engine's storage.
namespace UFrmTraining {
extern qint32 QuestionCount; // questions drawn in this training run, the current one included
extern qint32 CorrectCount;  // right answers in this training run
extern qint32 Pick1;         // lexicon positions shown in answer rows 1, 2 and 3
extern qint32 Pick2;
extern qint32 Pick3;
extern qint32 CorrectSlot; // the answer row, 1 to 3, that holds the right meaning
} // namespace UFrmTraining

class QuizEngine
{
public:
    // The counters and the draw start at zero with the engine, as at program start.
    QuizEngine(const LexiconReader &lexicon, RandomSource &random);

    // A new training run: only the counters and the score start afresh; the lock, "Weiter" and
    // the category stay as the last run left them.
    void StartTraining();
    // Draws the next question of the current category; the lock, "Weiter" and the score stay.
    void NewQuestion();
    // Grades the answer in row 1 to 3 and locks the answers; while they are locked it does
    // nothing.
    void CheckAnswer(int row);
    // "Weiter": shows the score, unlocks the answers and draws the next question; only after an
    // answer.
    void next();
    // A new question from the other category; choosing the current one again draws nothing.
    void setCategory(LexiconCategory category);

    LexiconCategory category() const { return m_category; }
    QString question() const { return m_question; }
    QString answer(int row) const { return m_answers.at(row - 1); }
    // The answer row chosen for the current question, 0 for none yet.
    int chosenRow() const { return m_chosenRow; }
    // The verdict after an answer, else the score as "Weiter" last showed it.
    QString scoreText() const { return m_scoreText; }
    // The same as a screen reader says it: the score as a count ("1 von 2"), a verdict as shown.
    QString spokenScoreText() const { return m_spokenScoreText; }
    // What a screen reader says with "Weiter", which has the focus after an answer and at the
    // start of a run whose answers are still locked: what a sighted user reads then. After a
    // wrong answer, the verdict and the right answer the marker shows ("Falsch. Richtig ist:
    // ..."); with answers locked and none given, the score, the question and its answers; else
    // the verdict or the score.
    QString spokenWithNext() const;
    // The question and its answers as a screen reader says them where they change without the
    // focus going to them, as at a change of category: "Frage: ... Antworten: ...; ...; ...".
    QString spokenQuestion() const;
    bool answersLocked() const { return m_answersLocked; }
    bool isNextEnabled() const { return m_nextEnabled; }
    // The row beside which the marker stands, 0 while it is hidden.
    int markerRow() const { return m_markerRow; }

private:
    // The score of right answers against questions drawn, shown and as it is said.
    void showScore();

    const LexiconReader &m_lexicon;
    RandomSource &m_random;
    LexiconCategory m_category = LexiconCategory::SieSucht;
    QString m_question;
    std::array<QString, 3> m_answers;
    QString m_scoreText;
    QString m_spokenScoreText;
    int m_chosenRow = 0;
    int m_markerRow = 0;
    bool m_answersLocked = false;
    bool m_nextEnabled = false;
};
