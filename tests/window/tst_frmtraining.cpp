#include "FindControl.h"
#include "FixedRandom.h"
#include "Lexicon.h"
#include "Panel.h"
#include "UFrmTraining.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// The quiz window maps its controls to the quiz engine and back; the engine's own tests hold
// the rules.
class TestFrmTraining : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsShowTheQuiz_data();
    void controlsShowTheQuiz();
    void eachAnswerGradesItsOwnRow_data();
    void eachAnswerGradesItsOwnRow();
    void markerStandsBesideTheRightRow_data();
    void markerStandsBesideTheRightRow();
    void questionComesFromTheChosenCategory();
    void answeringLeavesTheCategoryAlone();
    void everyCloseSaysSo_data();
    void everyCloseSaysSo();

private:
    template <typename T> T *child(const char *name) const
    {
        return findControl<T>(*training, name);
    }
    void run(const QStringList &steps);

    FixedRandom random;
    TFrmTraining *training = nullptr;
};

void TestFrmTraining::init()
{
    // Every question shows positions 2, 3 and 4; row 1 is right.
    random = FixedRandom({0, 1, 2, 0});
    training = new TFrmTraining(Lexicon::builtIn(), random);
}

void TestFrmTraining::cleanup()
{
    delete training;
}

// "start" opens the quiz as the menu does, "a1".."a3" click an answer's radio button, "t1".."t3"
// its text, "next" presses "Weiter", "er" / "sie" click a category, "close" presses "Beenden".
void TestFrmTraining::run(const QStringList &steps)
{
    for (const QString &step : steps) {
        if (step == u"start"_s) {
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

void TestFrmTraining::controlsShowTheQuiz_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("score");
    QTest::addColumn<bool>("answerable");
    QTest::addColumn<bool>("markerShown");

    const auto steps = [](const char *list) { return QString::fromLatin1(list).split(u' '); };
    QTest::newRow("asking") << steps("start") << u"0 / 0"_s << true << false;
    QTest::newRow("answered") << steps("start a1") << u"Richtig"_s << false << true;
    QTest::newRow("Weiter") << steps("start a1 next") << u"1 / 1"_s << true << false;
    QTest::newRow("category change after answering")
        << steps("start a3 er") << u"Falsch"_s << false << false;
    QTest::newRow("closed after answering, started again")
        << steps("start a1 close start") << u"0 / 0"_s << false << false;
}

void TestFrmTraining::controlsShowTheQuiz()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, score);
    QFETCH(bool, answerable);
    QFETCH(bool, markerShown);

    run(steps);
    QCOMPARE(child<QLabel>("LblAnzeige")->text(), score);
    QCOMPARE(child<QWidget>("pnlChkBox")->isEnabled(), answerable);
    QCOMPARE(child<QPushButton>("cmdNext")->isEnabled(), !answerable);
    QCOMPARE(child<QLabel>("ImgHand")->isVisible(), markerShown);
    QVERIFY(training->isVisible());
    if (!markerShown) {
        for (const char *name : {"RadioButton1", "RadioButton2", "RadioButton3"})
            QVERIFY2(!child<QRadioButton>(name)->isChecked(), name);
    }
}

void TestFrmTraining::eachAnswerGradesItsOwnRow_data()
{
    QTest::addColumn<qint32>("rightRow");
    QTest::addColumn<QString>("click"); // "a" the radio button, "t" the text
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("verdict");
    for (int row = 1; row <= 3; ++row) {
        QTest::addRow("button of row %d, the right one", row)
            << row << u"a"_s << row << u"Richtig"_s;
        QTest::addRow("text of row %d, the right one", row) << row << u"t"_s << row << u"Richtig"_s;
        const int rightRow = row % 3 + 1;
        QTest::addRow("text of row %d, row %d right", row, rightRow)
            << rightRow << u"t"_s << row << u"Falsch"_s;
    }
}

void TestFrmTraining::eachAnswerGradesItsOwnRow()
{
    QFETCH(qint32, rightRow);
    QFETCH(QString, click);
    QFETCH(int, row);
    QFETCH(QString, verdict);
    random = FixedRandom({0, 1, 2, rightRow - 1});
    run({u"start"_s, click + QString::number(row)});
    QCOMPARE(child<QLabel>("LblAnzeige")->text(), verdict);
    for (int other = 1; other <= 3; ++other) {
        const QByteArray name = "RadioButton" + QByteArray::number(other);
        QVERIFY2(
            child<QRadioButton>(name.constData())->isChecked() == (other == row), name.constData());
    }
}

void TestFrmTraining::markerStandsBesideTheRightRow_data()
{
    QTest::addColumn<qint32>("slotDraw");
    QTest::addColumn<int>("markerTop");
    QTest::newRow("row 1") << 0 << 151;
    QTest::newRow("row 2") << 1 << 183;
    QTest::newRow("row 3") << 2 << 215;
}

void TestFrmTraining::markerStandsBesideTheRightRow()
{
    QFETCH(qint32, slotDraw);
    QFETCH(int, markerTop);
    random = FixedRandom({0, 1, 2, slotDraw});
    run({u"start"_s, u"a1"_s});
    auto *marker = child<QLabel>("ImgHand");
    QCOMPARE(marker->pos(), QPoint(6, markerTop));
    QCOMPARE(marker->parentWidget()->objectName(), u"pnlback"_s);
}

void TestFrmTraining::questionComesFromTheChosenCategory()
{
    random = FixedRandom({7, 28, 14, 1}); // positions 9, 30 and 16; row 2
    const Lexicon &lexicon = Lexicon::builtIn();
    run({u"start"_s});
    const auto sie = LexiconCategory::SieSucht;
    QCOMPARE(child<Panel>("pnlVok")->caption(), lexicon.term(sie, 30));
    QCOMPARE(child<QLabel>("Label1")->text(), lexicon.meaning(sie, 9));
    QCOMPARE(child<QLabel>("Label2")->text(), lexicon.meaning(sie, 30));
    QCOMPARE(child<QLabel>("Label3")->text(), lexicon.meaning(sie, 16));
    QCOMPARE(child<QRadioButton>("RadioButton2")->accessibleName(), lexicon.meaning(sie, 30));

    run({u"er"_s});
    const auto er = LexiconCategory::ErSucht;
    QCOMPARE(child<Panel>("pnlVok")->caption(), u"weitgereist "_s);
    QCOMPARE(child<Panel>("pnlVok")->accessibleName(), u"Frage: weitgereist "_s);
    QCOMPARE(child<QLabel>("Label1")->text(), lexicon.meaning(er, 9));
    QCOMPARE(child<QLabel>("Label2")->text(), u"siehe \"Geschäftsmann\""_s);
    QCOMPARE(child<QLabel>("Label3")->text(), lexicon.meaning(er, 16));
}

void TestFrmTraining::answeringLeavesTheCategoryAlone()
{
    run({u"start"_s, u"er"_s, u"a1"_s, u"er"_s});
    QVERIFY(child<QRadioButton>("rbtnErSucht")->isChecked());
    QVERIFY(!child<QRadioButton>("rbtnSieSucht")->isChecked());
    QVERIFY(child<QRadioButton>("RadioButton1")->isChecked());
    QCOMPARE(UFrmTraining::QuestionCount, 2);
    run({u"next"_s, u"a2"_s});
    QVERIFY(!child<QRadioButton>("RadioButton1")->isChecked());
    QVERIFY(child<QRadioButton>("RadioButton2")->isChecked());
    QVERIFY(child<QRadioButton>("rbtnErSucht")->isChecked());
}

void TestFrmTraining::everyCloseSaysSo_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Beenden") << true;
    QTest::newRow("close box, system menu or Alt+F4") << false;
}

void TestFrmTraining::everyCloseSaysSo()
{
    QFETCH(bool, byButton);
    QSignalSpy closed(training, &TFrmTraining::closed);
    run({u"start"_s, u"a1"_s});
    if (byButton)
        run({u"close"_s});
    else
        training->close();
    QCOMPARE(closed.size(), 1);
    QVERIFY(!training->isVisible());
    QCOMPARE(child<QLabel>("LblAnzeige")->text(), u"Richtig"_s); // hidden, not destroyed
}

QTEST_MAIN(TestFrmTraining)
#include "tst_frmtraining.moc"
