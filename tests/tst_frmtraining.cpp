/*
 * Checks the quiz window by clicking through it and comparing score label, locked rows, marker and
 * counters with expected values. Before each test and data row, init builds a new lexicon window
 * and quiz window with scripted random draws, so the right answer is known in advance. Tests hand
 * run() a list of step words, then read the controls through child(). The counters, picks and
 * CorrectSlot belong to the UFrmTraining namespace, not to the window, so they outlive it and init
 * has to zero them.
 */
#include "Controls.h"
#include "FindControl.h"
#include "TestDoubles.h"
#include "UFrmMain.h"
#include "UFrmTraining.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace UFrmTraining;

class TestFrmTraining : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each data row too, so a row does not inherit windows
    // from the one before.
    void init();
    void cleanup();

    void states_data();
    void states();
    void markerStandsBesideTheRightRow_data();
    void markerStandsBesideTheRightRow();
    void questionComesFromTheChosenCategory();
    void answeringLeavesTheCategoryAlone();
    void lexiconWindowReturnsOnEveryClose_data();
    void lexiconWindowReturnsOnEveryClose();

private:
    template <typename T> T *child(const char *name) const
    {
        return findControl<T>(*training, name);
    }
    void run(const QStringList &steps);

    // These doubles outlive both windows. Some tests assign a new script to random after the quiz
    // window exists, which works because that window draws from this very object.
    RecordingLauncher launcher;
    FixedCursor cursor;
    FixedRandom random;
    TForm1 *lexicon = nullptr;
    TFrmTraining *training = nullptr;
};

void TestFrmTraining::init()
{
    QuestionCount = CorrectCount = Pick1 = Pick2 = Pick3 = CorrectSlot = 0;
    // Every question shows positions 2, 3 and 4; row 1 is right.
    random = FixedRandom({0, 1, 2, 0});
    lexicon = new TForm1(launcher, cursor);
    training = new TFrmTraining(*lexicon, random);
    lexicon->show();
}

void TestFrmTraining::cleanup()
{
    // The quiz was built with a reference to the lexicon window, so it goes first.
    delete training;
    delete lexicon;
}

// "start" opens the quiz as the menu does, "a1".."a3" click an answer's radio button, "t1".."t3"
// its text, "next" presses "Weiter", "er" / "sie" click a category, "close" presses "Beenden".
void TestFrmTraining::run(const QStringList &steps)
{
    for (const QString &step : steps) {
        // Whole words and prefixes mix here: the next branches take whatever begins with a or t. A
        // new step word with such a beginning must be tested above them, or its second character
        // would be used as a row number.
        if (step == u"start"_s) {
            lexicon->hide();
            training->StartTraining();
        } else if (step.startsWith(u'a')) {
            QTest::mouseClick(
                training->findChild<QRadioButton *>(u"RadioButton"_s + step.at(1)), Qt::LeftButton);
        } else if (step.startsWith(u't')) {
            QTest::mouseClick(
                training->findChild<QLabel *>(u"Label"_s + step.at(1)), Qt::LeftButton);
        } else if (step == u"next"_s) {
            QTest::mouseClick(child<QPushButton>("cmdNext"), Qt::LeftButton);
        } else if (step == u"er"_s) {
            QTest::mouseClick(child<QRadioButton>("rbtnErSucht"), Qt::LeftButton);
        } else if (step == u"sie"_s) {
            QTest::mouseClick(child<QRadioButton>("rbtnSieSucht"), Qt::LeftButton);
        } else if (step == u"close"_s) {
            QTest::mouseClick(child<QPushButton>("cmdEnd"), Qt::LeftButton);
        } else {
            qFatal("unknown step %s", qPrintable(step));
        }
    }
}

void TestFrmTraining::states_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("score");
    QTest::addColumn<bool>("answerable");
    QTest::addColumn<bool>("markerShown");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("right");

    // Steps are parted by exactly one space; a double space yields an empty step, which ends in
    // qFatal.
    const auto steps = [](const char *list) { return QString::fromLatin1(list).split(u' '); };
    // QuestionCount includes the question on display, the score label does not: the first question
    // shows "0 / 0" with a count of 1.
    QTest::newRow("first run") << steps("start") << u"0 / 0"_s << true << false << 1 << 0;
    QTest::newRow("right answer") << steps("start a1") << u"Richtig"_s << false << true << 1 << 1;
    QTest::newRow("wrong answer") << steps("start a3") << u"Falsch"_s << false << true << 1 << 0;
    QTest::newRow("right, then Weiter: 1 / 1")
        << steps("start a1 next") << u"1 / 1"_s << true << false << 2 << 1;
    QTest::newRow("wrong, then Weiter: 0 / 1")
        << steps("start a2 next") << u"0 / 1"_s << true << false << 2 << 0;
    QTest::newRow("clicks after answering change nothing")
        << steps("start a2 a1 t1 a3") << u"Falsch"_s << false << true << 1 << 0;
    QTest::newRow("the text of row 2 grades row 2")
        << steps("start t2") << u"Falsch"_s << false << true << 1 << 0;
    QTest::newRow("the text of row 1 grades row 1")
        << steps("start t1") << u"Richtig"_s << false << true << 1 << 1;
    // "er" draws a second question while the rows stay locked: the count goes from 1 to 2 and the
    // marker disappears, but the label keeps "Richtig" until "Weiter" is pressed.
    QTest::newRow("category change after answering: a question that cannot be answered")
        << steps("start a1 er") << u"Richtig"_s << false << false << 2 << 1;
    QTest::newRow("Weiter then counts the replaced question too")
        << steps("start a1 er next") << u"1 / 2"_s << true << false << 3 << 1;
    QTest::newRow("category change before answering")
        << steps("start er a1 next") << u"1 / 2"_s << true << false << 3 << 1;
    QTest::newRow("the checked category again draws nothing")
        << steps("start sie") << u"0 / 0"_s << true << false << 1 << 0;
    // Starting again resets the counters to 1 question and 0 right, but rows locked by an answer
    // stay locked until "Weiter".
    QTest::newRow("closed right after answering, started again: rows locked")
        << steps("start a1 close start") << u"0 / 0"_s << false << false << 1 << 0;
    QTest::newRow("... and Weiter then shows 0 / 1")
        << steps("start a1 close start next") << u"0 / 1"_s << true << false << 2 << 0;
    QTest::newRow("closed while asking, started again: a fresh run")
        << steps("start a1 next close start a1 next") << u"1 / 1"_s << true << false << 2 << 1;
}

void TestFrmTraining::states()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, score);
    QFETCH(bool, answerable);
    QFETCH(bool, markerShown);
    QFETCH(int, questions);
    QFETCH(int, right);

    run(steps);
    QCOMPARE(child<QLabel>("LblAnzeige")->text(), score);
    QCOMPARE(child<QWidget>("pnlChkBox")->isEnabled(), answerable);
    // In all these rows either the answers or "Weiter" can be used, not both, so one column covers
    // the two.
    QCOMPARE(child<QPushButton>("cmdNext")->isEnabled(), !answerable);
    QCOMPARE(child<QLabel>("ImgHand")->isVisible(), markerShown);
    QCOMPARE(QuestionCount, questions);
    QCOMPARE(CorrectCount, right);
    QVERIFY(training->isVisible());
    QVERIFY(!lexicon->isVisible());
    if (!markerShown) {
        for (const char *name : {"RadioButton1", "RadioButton2", "RadioButton3"})
            QVERIFY2(!child<QRadioButton>(name)->isChecked(), name);
    }
}

void TestFrmTraining::markerStandsBesideTheRightRow_data()
{
    QTest::addColumn<qint32>("slotDraw");
    QTest::addColumn<int>("markerTop");
    // Tops are relative to pnlback: pnlChkBox starts at y 143 and its radio buttons at 8, 40 and
    // 72, so row 2 gives 143 + 40 = 183.
    QTest::newRow("row 1") << 0 << 151;
    QTest::newRow("row 2") << 1 << 183;
    QTest::newRow("row 3") << 2 << 215;
}

void TestFrmTraining::markerStandsBesideTheRightRow()
{
    QFETCH(qint32, slotDraw);
    QFETCH(int, markerTop);
    random = FixedRandom({0, 1, 2, slotDraw});
    // Row 1 is clicked in all three cases. With a draw of 1 or 2 that answer is wrong, and the
    // marker must stand at the right row instead of the clicked one.
    run({u"start"_s, u"a1"_s});
    QCOMPARE(CorrectSlot, slotDraw + 1);
    auto *marker = child<QLabel>("ImgHand");
    QCOMPARE(marker->pos(), QPoint(6, markerTop));
    QCOMPARE(marker->parentWidget()->objectName(), u"pnlback"_s);
    QCOMPARE(child<QLabel>("LblAnzeige")->text(), slotDraw == 0 ? u"Richtig"_s : u"Falsch"_s);
}

void TestFrmTraining::questionComesFromTheChosenCategory()
{
    // A position is its draw plus 2, so 28 becomes 30. The slot draw counts from 0, so 1 means row
    // 2, and the term asked for is the second pick.
    random = FixedRandom({7, 28, 14, 1}); // positions 9, 30 and 16; row 2
    run({u"start"_s});
    const auto sie = LexiconCategory::SieSucht;
    QCOMPARE(child<Panel>("pnlVok")->caption(), lexicon->term(sie, 30));
    QCOMPARE(child<QLabel>("Label1")->text(), lexicon->meaning(sie, 9));
    QCOMPARE(child<QLabel>("Label2")->text(), lexicon->meaning(sie, 30));
    QCOMPARE(child<QLabel>("Label3")->text(), lexicon->meaning(sie, 16));

    // This continues in the same window. The four draws come again for the new question, so the
    // picks stay the same and the texts change with the category.
    run({u"er"_s});
    const auto er = LexiconCategory::ErSucht;
    QCOMPARE((QList<qint32> {Pick1, Pick2, Pick3, CorrectSlot}), (QList<qint32> {9, 30, 16, 2}));
    QCOMPARE(child<Panel>("pnlVok")->caption(), u"weitgereist "_s);
    QCOMPARE(child<QLabel>("Label1")->text(), lexicon->meaning(er, 9));
    QCOMPARE(child<QLabel>("Label2")->text(), u"siehe \"Geschäftsmann\""_s);
    QCOMPARE(child<QLabel>("Label3")->text(), lexicon->meaning(er, 16));
    QCOMPARE(random.reseeds, 2); // a fresh seed for every question
}

void TestFrmTraining::answeringLeavesTheCategoryAlone()
{
    // The second "er" hits a button that is already checked, so the count stays at 2. Answers and
    // categories are separate groups: checking a row must not uncheck the category.
    run({u"start"_s, u"er"_s, u"a1"_s, u"er"_s});
    QVERIFY(child<QRadioButton>("rbtnErSucht")->isChecked());
    QVERIFY(!child<QRadioButton>("rbtnSieSucht")->isChecked());
    QVERIFY(child<QRadioButton>("RadioButton1")->isChecked());
    QCOMPARE(QuestionCount, 2);
    run({u"next"_s, u"a2"_s});
    QVERIFY(!child<QRadioButton>("RadioButton1")->isChecked());
    QVERIFY(child<QRadioButton>("RadioButton2")->isChecked());
    QVERIFY(child<QRadioButton>("rbtnErSucht")->isChecked());
}

void TestFrmTraining::lexiconWindowReturnsOnEveryClose_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Beenden") << true;
    QTest::newRow("close box, system menu or Alt+F4") << false;
}

void TestFrmTraining::lexiconWindowReturnsOnEveryClose()
{
    QFETCH(bool, byButton);
    run({u"start"_s, u"a1"_s});
    QVERIFY(!lexicon->isVisible());
    // A close from the window frame does not pass through cmdEnd, so bringing the lexicon window
    // back must not depend on that button's click.
    if (byButton)
        run({u"close"_s});
    else
        training->close();
    QVERIFY(lexicon->isVisible());
    QVERIFY(!training->isVisible());
    QCOMPARE(child<QLabel>("LblAnzeige")->text(), u"Richtig"_s); // hidden, not destroyed
}

QTEST_MAIN(TestFrmTraining)
#include "tst_frmtraining.moc"
