#pragma once

// The quiz "Vokabeln pauken": a term of the chosen category, three meanings to choose from, a
// verdict, a marker beside the right row and a score of right answers against questions drawn.
// UFrmTraining.ui lays the window out; its controls are the window's own members under their
// design names.

#include "QuizEngine.h"

#include <QScopedPointer>
#include <QWidget>

class QButtonGroup;
class QRadioButton;
class RandomSource;

namespace Ui {
class TFrmTraining;
}

class TFrmTraining : public QWidget
{
    Q_OBJECT

public:
    // The quiz reads its questions from the lexicon, and draws them with random.
    TFrmTraining(const LexiconReader &lexicon, RandomSource &random);
    ~TFrmTraining() override;

    void StartTraining();

signals:
    // The window was closed, by any means: the lexicon window is due again.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The steps of construction: the fonts at pixel heights and the colours that follow the
    // colour scheme; the connections of the buttons and answers.
    void applyFontsAndColours();
    void connectHandlers();
    void FormClose();
    void cmdNextClick();
    void cmdEndClick();
    void rbtnSieSuchtClick();
    void rbtnErSuchtClick();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void Label1Click();
    void Label2Click();
    void Label3Click();

    void CheckAnswer(int row);
    void showQuestion();
    void showAnswerState();
    QRadioButton *answerButton(int row) const;

    const QScopedPointer<Ui::TFrmTraining> m_ui;
    QButtonGroup *m_answers;
    QuizEngine m_quiz;
};
