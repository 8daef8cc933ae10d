#pragma once

// The design's names, and what each control is and does (UFrmTraining.ui):
//   pnlVokBox             panel: the bevelled ground of the whole window
//   pnlback               panel: the frame inside it that holds the quiz
//   Bevel1, Bevel3        bevel lines: above and below the question field and the score
//   pnlVok                panel: the question field; its caption is the term asked about
//   LblAnzeige            label: the score, "right / drawn"; "Richtig" or "Falsch" after an
//                         answer
//   rbtnSieSucht          radio button: the category "Sie sucht Ihn", chosen at start
//   rbtnErSucht           radio button: the category "Er sucht Sie"; a change of category
//                         draws a new question
//   ImgHand               picture: the marker, a red check mark beside the right answer's row
//   pnlChkBox             panel: the answers; locked once one is given, until "Weiter"
//   RadioButton1..3       radio buttons without caption: answering with row 1, 2 or 3
//   Label1..3             labels: the three meanings to choose from, rows 1 to 3; a click
//                         answers as the row's radio button does
//   Bevel2                bevel line: below the two push buttons
//   cmdNext               push button "Weiter": the next question, once an answer is given
//   cmdEnd                push button "Beenden": closes the quiz; the lexicon window returns
// Keys beside the controls': 1, 2 and 3 answer rows 1 to 3; Escape closes the quiz.

// The quiz "Vokabeln pauken": a term of the chosen category, three meanings to choose from, a
// verdict, a marker beside the right row and a score of right answers against questions drawn.
// UFrmTraining.ui lays the window out; its controls, under their design names, are members of the
// class uic makes of it, which the window holds as m_ui.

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
    void answerByDigit(int row);
    void showQuestion();
    void categoryChanged(QRadioButton *chosen);
    void nameTheAnswers();
    void showAnswerState();
    QRadioButton *answerButton(int row) const;

    const QScopedPointer<Ui::TFrmTraining> m_ui;
    QButtonGroup *m_answers;
    QuizEngine m_quiz;
};
