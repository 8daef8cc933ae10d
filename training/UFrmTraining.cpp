#include "UFrmTraining.h"

#include "ChoiceInARow.h"
#include "ClickLabel.h"
#include "Contrast.h"
#include "FocusMarks.h"
#include "Fonts.h"
#include "Pictures.h"
#include "ui_UFrmTraining.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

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
    : m_ui(new Ui::TFrmTraining)
    , m_quiz(lexicon, random)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    applyFontsAndColours();

    m_ui->ImgHand->setPixmap(pictures::checkMark());
    m_ui->Label1->setControlledWidget(m_ui->RadioButton1);
    m_ui->Label2->setControlledWidget(m_ui->RadioButton2);
    m_ui->Label3->setControlledWidget(m_ui->RadioButton3);

    group(this, {m_ui->rbtnSieSucht, m_ui->rbtnErSucht});
    new ChoiceInARow(this, {m_ui->rbtnSieSucht, m_ui->rbtnErSucht});
    m_answers = group(this, {m_ui->RadioButton1, m_ui->RadioButton2, m_ui->RadioButton3});

    // The score as read from creation on; showAnswerState keeps it with the score shown.
    m_ui->LblAnzeige->setAccessibleName(m_quiz.spokenScoreText());

    connectHandlers();
    FocusMarks::instance().follow(this);
}

TFrmTraining::~TFrmTraining() = default;

void TFrmTraining::applyFontsAndColours()
{
    setFont(fonts::sansSerif(11));

    // The highlighted-text colour, white in the classic schemes; a scheme whose highlighted text
    // is dark would make the field a dark bar, so it is kept light there.
    m_ui->pnlVok->setColor(
        lightBackground(palette().color(QPalette::HighlightedText), kTextContrast));
    m_ui->pnlVok->setFont(fonts::sansSerif(11, true));

    m_ui->LblAnzeige->setFont(fonts::serif(19, true));
    QPalette scorePalette = m_ui->LblAnzeige->palette();
    scorePalette.setColor(
        QPalette::WindowText, readableOn(Qt::red, m_ui->pnlback->color(), kLargeTextContrast));
    m_ui->LblAnzeige->setPalette(scorePalette);

    for (ClickLabel *answer : {m_ui->Label1, m_ui->Label2, m_ui->Label3}) {
        answer->setFont(fonts::sansSerif(11, true));
        // A locked answer panel stops the answers reacting, but they stay readable beside the
        // marker.
        QPalette readable = answer->palette();
        readable.setColor(QPalette::Disabled, QPalette::WindowText,
            readable.color(QPalette::Active, QPalette::WindowText));
        answer->setPalette(readable);
    }
    // The locked answer buttons show the chosen one as plainly as the open ones do.
    for (QRadioButton *button : {m_ui->RadioButton1, m_ui->RadioButton2, m_ui->RadioButton3}) {
        QPalette readable = button->palette();
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            readable.setColor(QPalette::Disabled, QPalette::ColorRole(role),
                readable.color(QPalette::Active, QPalette::ColorRole(role)));
        button->setPalette(readable);
    }
}

void TFrmTraining::connectHandlers()
{
    connect(m_ui->cmdNext, &QPushButton::clicked, this, &TFrmTraining::cmdNextClick);
    connect(m_ui->cmdEnd, &QPushButton::clicked, this, &TFrmTraining::cmdEndClick);
    // A radio button's handler runs only when it becomes checked.
    const auto whenChecked = [this](QRadioButton *button, void (TFrmTraining::*handler)()) {
        connect(button, &QRadioButton::toggled, this, [this, handler](bool checked) {
            if (checked)
                (this->*handler)();
        });
    };
    whenChecked(m_ui->rbtnSieSucht, &TFrmTraining::rbtnSieSuchtClick);
    whenChecked(m_ui->rbtnErSucht, &TFrmTraining::rbtnErSuchtClick);
    whenChecked(m_ui->RadioButton1, &TFrmTraining::RadioButton1Click);
    whenChecked(m_ui->RadioButton2, &TFrmTraining::RadioButton2Click);
    whenChecked(m_ui->RadioButton3, &TFrmTraining::RadioButton3Click);
    connect(m_ui->Label1, &ClickLabel::clicked, this, &TFrmTraining::Label1Click);
    connect(m_ui->Label2, &ClickLabel::clicked, this, &TFrmTraining::Label2Click);
    connect(m_ui->Label3, &ClickLabel::clicked, this, &TFrmTraining::Label3Click);
    // As in drill programs: 1, 2 and 3 answer the rows from the top, on either row of digits;
    // Escape closes the quiz, as it closes dialogs.
    for (int row = 1; row <= 3; ++row) {
        const auto digit = Qt::Key(Qt::Key_0 + row);
        for (const QKeySequence &keys :
            {QKeySequence(digit), QKeySequence(Qt::KeypadModifier | digit)})
            connect(new QShortcut(keys, this), &QShortcut::activated, this,
                [this, row] { answerByDigit(row); });
    }
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
        &TFrmTraining::cmdEndClick);
}

void TFrmTraining::StartTraining()
{
    m_quiz.StartTraining();
    m_ui->LblAnzeige->show();
    showQuestion();
    showAnswerState();
    // A keyboard user starts where the answering starts: at the first answer, or at "Weiter"
    // while the answers are still locked from the last run.
    if (m_ui->pnlChkBox->isEnabled())
        m_ui->RadioButton1->setFocus(Qt::OtherFocusReason);
    else
        m_ui->cmdNext->setFocus(Qt::OtherFocusReason);
    show();
}

void TFrmTraining::showQuestion()
{
    // An exclusive group refuses to uncheck its last button; unchecking grades nothing.
    m_answers->setExclusive(false);
    for (int row = 1; row <= 3; ++row)
        answerButton(row)->setChecked(m_quiz.chosenRow() == row);
    m_answers->setExclusive(true);
    m_ui->Label1->setText(m_quiz.answer(1));
    m_ui->Label2->setText(m_quiz.answer(2));
    m_ui->Label3->setText(m_quiz.answer(3));
    m_ui->pnlVok->setCaption(m_quiz.question());
    // A screen reader names each answer button by its answer, and hears the new question.
    m_ui->RadioButton1->setAccessibleName(m_ui->Label1->text());
    m_ui->RadioButton2->setAccessibleName(m_ui->Label2->text());
    m_ui->RadioButton3->setAccessibleName(m_ui->Label3->text());
    m_ui->pnlVok->setAccessibleName(u"Frage: "_s + m_ui->pnlVok->caption());
    nameTheAnswers();
    // A question that a change of category drew is read with the category (categoryChanged).
    m_ui->rbtnSieSucht->setAccessibleDescription(QString());
    m_ui->rbtnErSucht->setAccessibleDescription(QString());
}

// The focus stays with the categories as they change: a screen reader reads the new question
// and its answers with the chosen category, as it gets the focus (by an arrow key) or has it (by
// a click).
void TFrmTraining::categoryChanged(QRadioButton *chosen)
{
    showQuestion();
    showAnswerState();
    chosen->setAccessibleDescription(m_quiz.spokenQuestion());
}

void TFrmTraining::showAnswerState()
{
    m_ui->pnlChkBox->setEnabled(!m_quiz.answersLocked());
    // A screen reader reads the score as a count ("0 von 1"), where "0 / 1" is drawn.
    m_ui->LblAnzeige->setAccessibleName(m_quiz.spokenScoreText());
    m_ui->LblAnzeige->setText(m_quiz.scoreText());
    if (const int row = m_quiz.markerRow())
        m_ui->ImgHand->move(m_ui->ImgHand->x(), answerButton(row)->y() + m_ui->pnlChkBox->y());
    m_ui->cmdNext->setEnabled(m_quiz.isNextEnabled());
    // A screen reader reads with "Weiter", where an answer moves the focus, what a sighted user
    // reads then: the verdict, and after a wrong one the right answer beside the marker.
    m_ui->cmdNext->setAccessibleDescription(m_quiz.spokenWithNext());
    nameTheAnswers();
    m_ui->ImgHand->setVisible(m_quiz.markerRow() != 0);
}

// A screen reader names the answers' group as the focus enters it, after "Weiter" too: by what
// the score label shows and the question, in one group, so that it says "panel" once.
void TFrmTraining::nameTheAnswers()
{
    m_ui->pnlChkBox->setAccessibleName(
        m_ui->LblAnzeige->accessibleName() + u". "_s + m_ui->pnlVok->accessibleName());
}

void TFrmTraining::CheckAnswer(int row)
{
    const bool answeredByKeyboard = m_ui->pnlChkBox->isAncestorOf(focusWidget());
    m_quiz.CheckAnswer(row);
    showAnswerState();
    if (answeredByKeyboard)
        m_ui->cmdNext->setFocus(Qt::OtherFocusReason);
}

QRadioButton *TFrmTraining::answerButton(int row) const
{
    switch (row) {
    case 1:
        return m_ui->RadioButton1;
    case 2:
        return m_ui->RadioButton2;
    default:
        return m_ui->RadioButton3;
    }
}

// A digit answers as a click on its row's text does, and does nothing where that does nothing:
// while the answers are locked. "Weiter" then has the focus, as after an answer by Space.
void TFrmTraining::answerByDigit(int row)
{
    if (!m_ui->pnlChkBox->isEnabled())
        return;
    switch (row) {
    case 1:
        Label1Click();
        break;
    case 2:
        Label2Click();
        break;
    default:
        Label3Click();
        break;
    }
    if (m_ui->cmdNext->isEnabled())
        m_ui->cmdNext->setFocus(Qt::OtherFocusReason);
}

void TFrmTraining::cmdNextClick()
{
    const bool pressedByKeyboard = m_ui->cmdNext->hasFocus();
    m_quiz.next();
    showAnswerState();
    showQuestion();
    if (pressedByKeyboard)
        m_ui->RadioButton1->setFocus(Qt::OtherFocusReason);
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
    categoryChanged(m_ui->rbtnSieSucht);
}

void TFrmTraining::rbtnErSuchtClick()
{
    m_quiz.setCategory(LexiconCategory::ErSucht);
    categoryChanged(m_ui->rbtnErSucht);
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
    m_ui->RadioButton1->setChecked(true);
}

void TFrmTraining::Label2Click()
{
    m_ui->RadioButton2->setChecked(true);
}

void TFrmTraining::Label3Click()
{
    m_ui->RadioButton3->setChecked(true);
}
