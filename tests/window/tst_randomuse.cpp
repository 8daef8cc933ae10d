#include "FindControl.h"
#include "FixedCursor.h"
#include "Panel.h"
#include "Program.h"
#include "RandomSource.h"
#include "RecordingLauncher.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>

using namespace Qt::StringLiterals;
using namespace UFrmTraining;

// Drives all windows through thousands of random user actions and checks the program's invariants
// after each. The seed is printed; ZW_RANDOM_SEED=<seed> replays a run, ZW_RANDOM_EVENTS=<n> sets
// its length.
class TestRandomUse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void randomUse();

private:
    void act();
    void checkInvariants(int event);

    QRandomGenerator rng;
    RecordingLauncher launcher;
    FixedCursor cursor;
    LinearCongruentialRandom random {[this] { return qint32(rng.bounded(86400000)); }};
    Program *program = nullptr;
    bool typedSinceShown = false;
};

void TestRandomUse::initTestCase()
{
    prepareApplication();
}

void TestRandomUse::act()
{
    TForm1 &lexicon = program->Form1;
    TFrmTraining &training = program->FrmTraining;
    TAboutBox &about = program->AboutBox;
    const auto pick = [this](std::initializer_list<const char *> names) {
        return *(names.begin() + rng.bounded(int(names.size())));
    };

    switch (rng.bounded(7)) {
    case 0:
    case 1: { // the lexicon window
        if (!lexicon.isVisible())
            return;
        auto *terms = findControl<QListWidget>(lexicon, "lstSieSuchtLeft");
        if (terms->isHidden())
            terms = findControl<QListWidget>(lexicon, "lstErSuchtLeft");
        switch (rng.bounded(8)) {
        case 0: {
            QListWidgetItem *item = terms->item(rng.bounded(terms->count()));
            terms->scrollToItem(item);
            QTest::mouseClick(
                terms->viewport(), Qt::LeftButton, {}, terms->visualItemRect(item).center());
            typedSinceShown = false;
            break;
        }
        case 1: {
            terms->setFocus();
            const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End,
                Qt::Key_PageDown, Qt::Key_PageUp};
            const int before = terms->currentRow();
            QTest::keyClick(terms, keys[rng.bounded(6)]);
            if (terms->currentRow() != before)
                typedSinceShown = false;
            break;
        }
        case 2: {
            auto *box = findControl<QTextEdit>(lexicon, "memoTranslation");
            box->setFocus();
            QTest::keyClicks(box, u"ja fett"_s.left(1 + rng.bounded(7)));
            if (rng.bounded(2))
                QTest::keyClick(box, Qt::Key_Return);
            typedSinceShown = true;
            break;
        }
        case 3: {
            auto *button = findControl<QRadioButton>(lexicon, pick({"chkSieSucht", "chkErSucht"}));
            if (!button->isChecked())
                typedSinceShown = false;
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        }
        case 4:
            findControl<QAction>(
                lexicon, pick({"VokabelTrainer1", "Info1", "Vokabelnvorschlagen1"}))
                ->trigger();
            break;
        case 5:
            QTest::mouseClick(
                findControl<QWidget>(lexicon, pick({"Image1", "lblMail"})), Qt::LeftButton);
            break;
        default: { // the pointer moves over a link, or anywhere, and the hover timer ticks
            QWidget *link = findControl<QWidget>(lexicon, pick({"Image1", "lblMail"}));
            QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), link->mapToGlobal(QPointF(2, 2)),
                Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(link, &move);
            cursor.position = link->mapToGlobal(
                QPoint(rng.bounded(-3, link->width() + 4), rng.bounded(-3, link->height() + 4)));
            lexicon.Timer1Timer();
            break;
        }
        }
        break;
    }
    case 2:
    case 3:
    case 4:
    case 5: { // the quiz
        if (!training.isVisible())
            return;
        switch (rng.bounded(6)) {
        case 0:
        case 1:
            QTest::mouseClick(findControl<QWidget>(training,
                                  pick({"RadioButton1", "RadioButton2", "RadioButton3", "Label1",
                                      "Label2", "Label3"})),
                Qt::LeftButton);
            break;
        case 2:
            QTest::mouseClick(findControl<QPushButton>(training, "cmdNext"), Qt::LeftButton);
            break;
        case 3:
            QTest::mouseClick(
                findControl<QRadioButton>(training, pick({"rbtnSieSucht", "rbtnErSucht"})),
                Qt::LeftButton);
            break;
        case 4:
            QTest::keyClick(&training, rng.bounded(2) ? Qt::Key_Down : Qt::Key_Up);
            break;
        default:
            if (rng.bounded(2))
                QTest::mouseClick(findControl<QPushButton>(training, "cmdEnd"), Qt::LeftButton);
            else
                training.close();
            break;
        }
        break;
    }
    default: // the about window
        if (!about.isVisible())
            return;
        if (rng.bounded(3) == 0)
            QTest::mouseClick(findControl<QWidget>(about, "Label3"), Qt::LeftButton);
        else if (rng.bounded(2))
            QTest::mouseClick(findControl<QPushButton>(about, "OKButton"), Qt::LeftButton);
        else
            about.close();
        break;
    }
}

void TestRandomUse::checkInvariants(int event)
{
    const auto where = [event](const QString &what) {
        return qPrintable(u"event %1: %2"_s.arg(event).arg(what));
    };
    TForm1 &lexicon = program->Form1;
    const Lexicon &table = Lexicon::builtIn();

    const bool sieShown = !findControl<QWidget>(lexicon, "lstSieSuchtLeft")->isHidden();
    const bool erShown = !findControl<QWidget>(lexicon, "lstErSuchtLeft")->isHidden();
    QVERIFY2(sieShown != erShown, where(u"exactly one term list is shown"_s));
    QCOMPARE(findControl<QRadioButton>(lexicon, "chkErSucht")->isChecked(), erShown);

    if (!typedSinceShown) {
        auto *terms
            = findControl<QListWidget>(lexicon, erShown ? "lstErSuchtLeft" : "lstSieSuchtLeft");
        const auto category = erShown ? LexiconCategory::ErSucht : LexiconCategory::SieSucht;
        QString text = findControl<QTextEdit>(lexicon, "memoTranslation")->toPlainText();
        while (text.startsWith(u'\n'))
            text.remove(0, 1);
        const QList<QListWidgetItem *> selected = terms->selectedItems();
        const QString expected = selected.isEmpty()
            ? u"Noch nix angeklickt"_s
            : table.meaning(category, terms->row(selected.first()));
        QVERIFY2(
            text == expected, where(u"the box shows \"%1\", not \"%2\""_s.arg(text, expected)));
    }

    if (QuestionCount > 0) {
        TFrmTraining &training = program->FrmTraining;
        const QString score = findControl<QLabel>(training, "LblAnzeige")->text();
        static const QRegularExpression tally(u"^(\\d+) / (\\d+)$"_s);
        const QRegularExpressionMatch match = tally.match(score);
        QVERIFY2(score == u"Richtig"_s || score == u"Falsch"_s || match.hasMatch(), where(score));
        if (match.hasMatch()) {
            const int right = match.captured(1).toInt();
            const int drawn = match.captured(2).toInt();
            QVERIFY2(right <= drawn && drawn < QuestionCount && right <= CorrectCount,
                where(u"score %1 with %2 drawn"_s.arg(score).arg(QuestionCount)));
        }
        QVERIFY2(CorrectCount >= 0 && CorrectCount <= QuestionCount, where(u"counts"_s));
        const auto category = findControl<QRadioButton>(training, "rbtnErSucht")->isChecked()
            ? LexiconCategory::ErSucht
            : LexiconCategory::SieSucht;
        const QList<qint32> picks {Pick1, Pick2, Pick3};
        QStringList rows;
        for (const char *name : {"Label1", "Label2", "Label3"})
            rows << findControl<QLabel>(training, name)->text();
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(picks[i] >= 2 && picks[i] < table.count(category), where(u"pick"_s));
            QVERIFY2(rows[i] == table.meaning(category, picks[i]),
                where(u"row %1 shows \"%2\""_s.arg(i + 1).arg(rows[i])));
        }
        QVERIFY2(rows[0] != rows[1] && rows[1] != rows[2] && rows[0] != rows[2],
            where(u"three different meanings"_s));
        QVERIFY2(CorrectSlot >= 1 && CorrectSlot <= 3, where(u"right row"_s));
        QCOMPARE(findControl<Panel>(training, "pnlVok")->caption(),
            table.term(category, picks[CorrectSlot - 1]));
    }

    for (const auto category : {LexiconCategory::SieSucht, LexiconCategory::ErSucht}) {
        QCOMPARE(lexicon.count(category), table.count(category));
        for (int i = 0; i < table.count(category); ++i) {
            QCOMPARE(lexicon.term(category, i), table.term(category, i));
            QCOMPARE(lexicon.meaning(category, i), table.meaning(category, i));
        }
    }
}

void TestRandomUse::randomUse()
{
    bool ok = false;
    quint32 seed = qEnvironmentVariable("ZW_RANDOM_SEED").toUInt(&ok);
    if (!ok)
        seed = QRandomGenerator::global()->generate();
    int events = qEnvironmentVariableIntValue("ZW_RANDOM_EVENTS", &ok);
    if (!ok)
        events = 20000;
    qInfo("random use: seed %u, %d events (replay with ZW_RANDOM_SEED=%u)", seed, events, seed);
    rng.seed(seed);

    Program windows(launcher, cursor, random);
    program = &windows;
    windows.FrmSplash.show();
    windows.FrmSplash.Timer1Timer();
    for (int event = 0; event < events; ++event) {
        act();
        checkInvariants(event);
        if (QTest::currentTestFailed())
            return;
    }
    program = nullptr;
}

QTEST_MAIN(TestRandomUse)
#include "tst_randomuse.moc"
