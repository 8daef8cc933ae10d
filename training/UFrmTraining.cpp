#include "UFrmTraining.h"

#include "CenterOnScreen.h"
#include "ClickLabel.h"
#include "Contrast.h"
#include "Fonts.h"
#include "Pictures.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

// Groups radio buttons explicitly: Qt's implicit grouping by parent also reaches the answer
// buttons inside the answer panel, so a checked answer would let the checked category be
// clicked off.
QButtonGroup *group(QObject *owner, std::initializer_list<QRadioButton *> buttons)
{
    auto *buttonGroup = new QButtonGroup(owner);
    for (QRadioButton *button : buttons)
        buttonGroup->addButton(button);
    return buttonGroup;
}

} // namespace

TFrmTraining::TFrmTraining(const LexiconReader &lexicon, RandomSource &random)
    : m_quiz(lexicon, random)
{
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(fonts::sansSerif(11));

    pnlVok->setColor(palette().color(QPalette::HighlightedText));
    pnlVok->setFont(fonts::sansSerif(11, true));

    LblAnzeige->setFont(fonts::serif(19, true));
    QPalette scorePalette = LblAnzeige->palette();
    scorePalette.setColor(
        QPalette::WindowText, readableOn(Qt::red, pnlback->color(), kLargeTextContrast));
    LblAnzeige->setPalette(scorePalette);

    for (ClickLabel *answer : {Label1, Label2, Label3}) {
        answer->setFont(fonts::sansSerif(11, true));
        // A locked answer panel stops the answers reacting, but they stay readable beside the
        // marker.
        QPalette readable = answer->palette();
        readable.setColor(QPalette::Disabled, QPalette::WindowText,
            readable.color(QPalette::Active, QPalette::WindowText));
        answer->setPalette(readable);
    }

    ImgHand->setPixmap(pictures::checkMark());

    group(this, {rbtnSieSucht, rbtnErSucht});
    m_answers = group(this, {RadioButton1, RadioButton2, RadioButton3});

    connect(cmdNext, &QPushButton::clicked, this, &TFrmTraining::cmdNextClick);
    connect(cmdEnd, &QPushButton::clicked, this, &TFrmTraining::cmdEndClick);
    // A radio button's handler runs only when it becomes checked.
    const auto whenChecked = [this](QRadioButton *button, void (TFrmTraining::*handler)()) {
        connect(button, &QRadioButton::toggled, this, [this, handler](bool checked) {
            if (checked)
                (this->*handler)();
        });
    };
    whenChecked(rbtnSieSucht, &TFrmTraining::rbtnSieSuchtClick);
    whenChecked(rbtnErSucht, &TFrmTraining::rbtnErSuchtClick);
    whenChecked(RadioButton1, &TFrmTraining::RadioButton1Click);
    whenChecked(RadioButton2, &TFrmTraining::RadioButton2Click);
    whenChecked(RadioButton3, &TFrmTraining::RadioButton3Click);
    connect(Label1, &ClickLabel::clicked, this, &TFrmTraining::Label1Click);
    connect(Label2, &ClickLabel::clicked, this, &TFrmTraining::Label2Click);
    connect(Label3, &ClickLabel::clicked, this, &TFrmTraining::Label3Click);

    centerOnScreen(this);
}

void TFrmTraining::StartTraining()
{
    m_quiz.StartTraining();
    LblAnzeige->show();
    showQuestion();
    showAnswerState();
    // A keyboard user starts where the answering starts: at the first answer, or at "Weiter"
    // while the answers are still locked from the last run.
    if (pnlChkBox->isEnabled())
        RadioButton1->setFocus(Qt::OtherFocusReason);
    else
        cmdNext->setFocus(Qt::OtherFocusReason);
    show();
}

void TFrmTraining::showQuestion()
{
    // An exclusive group refuses to uncheck its last button; unchecking grades nothing.
    m_answers->setExclusive(false);
    for (int row = 1; row <= 3; ++row)
        answerButton(row)->setChecked(m_quiz.chosenRow() == row);
    m_answers->setExclusive(true);
    Label1->setText(m_quiz.answer(1));
    Label2->setText(m_quiz.answer(2));
    Label3->setText(m_quiz.answer(3));
    pnlVok->setCaption(m_quiz.question());
    // A screen reader names each answer button by its answer, and hears the new question.
    RadioButton1->setAccessibleName(Label1->text());
    RadioButton2->setAccessibleName(Label2->text());
    RadioButton3->setAccessibleName(Label3->text());
    pnlVok->setAccessibleName(u"Frage: "_s + pnlVok->caption());
}

void TFrmTraining::showAnswerState()
{
    pnlChkBox->setEnabled(!m_quiz.answersLocked());
    LblAnzeige->setText(m_quiz.scoreText());
    if (const int row = m_quiz.markerRow())
        ImgHand->move(ImgHand->x(), answerButton(row)->y() + pnlChkBox->y());
    cmdNext->setEnabled(m_quiz.nextEnabled());
    ImgHand->setVisible(m_quiz.markerRow() != 0);
}

void TFrmTraining::CheckAnswer(int row)
{
    const bool answeredByKeyboard = pnlChkBox->isAncestorOf(focusWidget());
    m_quiz.CheckAnswer(row);
    showAnswerState();
    if (answeredByKeyboard)
        cmdNext->setFocus(Qt::OtherFocusReason);
}

QRadioButton *TFrmTraining::answerButton(int row) const
{
    switch (row) {
    case 1:
        return RadioButton1;
    case 2:
        return RadioButton2;
    default:
        return RadioButton3;
    }
}

void TFrmTraining::cmdNextClick()
{
    const bool pressedByKeyboard = cmdNext->hasFocus();
    m_quiz.next();
    showAnswerState();
    showQuestion();
    if (pressedByKeyboard)
        RadioButton1->setFocus(Qt::OtherFocusReason);
}

void TFrmTraining::cmdEndClick()
{
    close();
}

void TFrmTraining::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept(); // the default for a secondary window: it is hidden
}

void TFrmTraining::FormClose()
{
    emit closed();
}

void TFrmTraining::rbtnSieSuchtClick()
{
    m_quiz.setCategory(LexiconCategory::SieSucht);
    showQuestion();
    showAnswerState();
}

void TFrmTraining::rbtnErSuchtClick()
{
    m_quiz.setCategory(LexiconCategory::ErSucht);
    showQuestion();
    showAnswerState();
}

void TFrmTraining::RadioButton1Click()
{
    CheckAnswer(1);
}

void TFrmTraining::RadioButton2Click()
{
    CheckAnswer(2);
}

void TFrmTraining::RadioButton3Click()
{
    CheckAnswer(3);
}

void TFrmTraining::Label1Click()
{
    RadioButton1->setChecked(true);
}

void TFrmTraining::Label2Click()
{
    RadioButton2->setChecked(true);
}

void TFrmTraining::Label3Click()
{
    RadioButton3->setChecked(true);
}
