/*
 * Drives the program by key presses alone, from the lexicon menu to the quiz and the about window,
 * and checks focus, visibility and launched links. init builds a new Program for each test, moves
 * past the splash and activates the lexicon window. press() sends a key to the open menu or the
 * focused control, so a window must be active before it is used; activate() and startQuiz() see to
 * that. Many tests are chains in which one key moves the focus that the next key relies on.
 */
#include "FindControl.h"
#include "FixedCursor.h"
#include "FixedRandom.h"
#include "LinkTexts.h"
#include "Program.h"
#include "RecordingLauncher.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;

// Every feature works without a mouse.
class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuByF10_data();
    void menuByF10();
    void infoByF1();
    void menuByMnemonic_data();
    void menuByMnemonic();
    void infoFromTheOpenDateiMenu_data();
    void infoFromTheOpenDateiMenu();
    void infoOpensAtOk();
    void categoryByArrowKey();
    void linksByEnterOrSpace_data();
    void linksByEnterOrSpace();
    void tabOrderOfTheLexiconWindow();

    void quizOpensAtTheFirstAnswer();
    void quizOpensAtWeiterWhileStillLocked();
    void quizSpaceAnswersEnterGoesOn();
    void quizArrowKeysChooseSpaceAnswers();
    void quizCategoryByArrowKey();
    void quizBeendenByEnter();

private:
    // By default a failed QVERIFY leaves just the helper it stands in, so after a failure in
    // activate or startQuiz the calling test still runs on.
    void activate(QWidget *window);
    void startQuiz();
    // Keys go where the user's would: to an open menu, else to the focused control.
    void press(Qt::Key key)
    {
        QWidget *popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : QApplication::focusWidget(), key);
    }
    QString score() const { return findControl<QLabel>(quiz(), "LblAnzeige")->text(); }
    // Finds a quiz control by name, whether or not it has the focus; tests compare the result with
    // the real focus or set the focus on it.
    QWidget *focused(const char *name) const { return findControl(quiz(), name); }
    // These references hold until cleanup deletes the program, so they must not be kept from one
    // test to the next.
    TForm1 &lexicon() const { return program->Form1; }
    TFrmTraining &quiz() const { return program->FrmTraining; }

    RecordingLauncher launcher;
    FixedCursor cursor;
    // Not renewed between tests, so the four draws have to repeat for each question to keep row 1
    // right.
    FixedRandom random {{0, 1, 2, 0}}; // row 1 is right
    Program *program = nullptr;
};

void TestKeyboard::initTestCase()
{
    prepareApplication();
}

void TestKeyboard::init()
{
    // The launcher lives through all tests; without this, links from earlier tests would spoil the
    // checks for exactly one link or none.
    launcher.launched.clear();
    program = new Program(launcher, cursor, random);
    // Calls the timer's handler directly, so no test has to wait for the splash to run out.
    program->FrmSplash.Timer1Timer();
    activate(&program->Form1);
}

void TestKeyboard::cleanup()
{
    delete program;
}

void TestKeyboard::activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    // Until the window is active the application may have no focused control, and press() would
    // have no target.
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// "Datei" → "Vokabeln pauken" by keyboard.
void TestKeyboard::startQuiz()
{
    // F10 goes to the window itself because no menu is open yet. The popup must be there before
    // press() is called, or Down would land in the focused control instead.
    QTest::keyClick(&lexicon(), Qt::Key_F10);
    QTRY_VERIFY(QApplication::activePopupWidget());
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    QVERIFY(quiz().isVisible());
    // Starting the quiz hides the lexicon window, so the focus has to be settled in the quiz
    // before the next key.
    activate(&quiz());
}

void TestKeyboard::menuByF10_data()
{
    QTest::addColumn<int>("downs");
    QTest::newRow("Vokabeln pauken") << 1;
    QTest::newRow("Wörter vorschlagen") << 2;
}

void TestKeyboard::menuByF10()
{
    QFETCH(int, downs);
    QTest::keyClick(&lexicon(), Qt::Key_F10);
    QTRY_VERIFY(QApplication::activePopupWidget());
    for (int i = 0; i < downs; ++i)
        press(Qt::Key_Down);
    press(Qt::Key_Return);
    if (downs == 2) {
        QCOMPARE(launcher.launched.size(), 1);
        QCOMPARE(launcher.launched.first().text, links::suggestionMail());
    } else {
        QVERIFY(quiz().isVisible());
        QVERIFY(!lexicon().isVisible());
    }
}

void TestKeyboard::infoByF1()
{
    // The style does not step along the menu bar by keyboard, so "Info" has its own key.
    QTest::keyClick(&lexicon(), Qt::Key_F1);
    QVERIFY(program->AboutBox.isVisible());
}

void TestKeyboard::menuByMnemonic_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Alt+D opens Datei") << int(Qt::Key_D);
    QTest::newRow("Alt+I opens Info") << int(Qt::Key_I);
}

void TestKeyboard::menuByMnemonic()
{
    QFETCH(int, key);
    // The key starts from the term list, so the list must let Alt combinations through to the menu
    // bar.
    findControl(lexicon(), "lstSieSuchtLeft")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
    // "Datei" has to open its menu, while "Info" goes straight to the about window.
    if (key == Qt::Key_D) {
        QTRY_VERIFY(QApplication::activePopupWidget());
        QCOMPARE(QApplication::activePopupWidget(), findControl(lexicon(), "Datei1"));
    } else {
        QVERIFY(program->AboutBox.isVisible());
    }
}

void TestKeyboard::infoFromTheOpenDateiMenu_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestKeyboard::infoFromTheOpenDateiMenu()
{
    QFETCH(int, key);
    findControl(lexicon(), "lstSieSuchtLeft")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QTRY_VERIFY(QApplication::activePopupWidget());
    press(Qt::Key_Right);
    // Right closes "Datei" and moves to "Info", which has no popup. Waiting matters, since press()
    // would otherwise still send the next key into the "Datei" menu.
    QTRY_VERIFY(!QApplication::activePopupWidget());
    press(Qt::Key(key));
    QVERIFY(program->AboutBox.isVisible());
    // The "Datei" menu holds an entry that launches a mail, so an empty list shows that the key
    // did not reach it.
    QVERIFY(launcher.launched.isEmpty());
}

// Info opens at "OK": Enter closes it and sends no mail; Tab still reaches the mail link. (The
// offscreen platform gives a window that belongs to another no focus of its own, so keys go to
// the about window's focused control; the real-window test presses them on a real desktop.)
void TestKeyboard::infoOpensAtOk()
{
    QTest::keyClick(&lexicon(), Qt::Key_F1);
    QVERIFY(program->AboutBox.isVisible());
    const auto pressInAbout
        = [this](Qt::Key key) { QTest::keyClick(program->AboutBox.focusWidget(), key); };
    QCOMPARE(program->AboutBox.focusWidget(), findControl(program->AboutBox, "OKButton"));
    // Two Tabs lead back to "OK", so the button and the mail link form the whole tab cycle.
    pressInAbout(Qt::Key_Tab);
    QCOMPARE(program->AboutBox.focusWidget(), findControl(program->AboutBox, "Label3"));
    pressInAbout(Qt::Key_Tab);
    QCOMPARE(program->AboutBox.focusWidget(), findControl(program->AboutBox, "OKButton"));
    pressInAbout(Qt::Key_Return);
    QVERIFY(!program->AboutBox.isVisible());
    QVERIFY(launcher.launched.isEmpty());
}

void TestKeyboard::categoryByArrowKey()
{
    findControl(lexicon(), "chkSieSucht")->setFocus(Qt::TabFocusReason);
    // Here the arrow key checks the new category at once, unlike the quiz answers, where it just
    // moves the focus.
    press(Qt::Key_Right);
    QVERIFY(findControl<QRadioButton>(lexicon(), "chkErSucht")->isChecked());
    QVERIFY(findControl(lexicon(), "lstErSuchtLeft")->isVisible());
}

void TestKeyboard::linksByEnterOrSpace_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("banner by Enter")
        << u"Image1"_s << int(Qt::Key_Return) << links::publisherPage();
    QTest::newRow("mail label by Space")
        << u"lblMail"_s << int(Qt::Key_Space) << links::editorsMail();
    QTest::newRow("author's mail by Enter")
        << u"Label3"_s << int(Qt::Key_Return) << links::authorMail();
}

void TestKeyboard::linksByEnterOrSpace()
{
    QFETCH(QString, link);
    QFETCH(int, key);
    QFETCH(QString, text);
    const bool inAbout = link == u"Label3"_s;
    if (inAbout)
        activate(&program->AboutBox);
    // The cast gives both branches the common type QWidget, since neither window class converts to
    // the other.
    QWidget &window = inAbout ? static_cast<QWidget &>(program->AboutBox) : lexicon();
    findControl(window, link.toLatin1().constData())->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window.focusWidget(), Qt::Key(key));
    QCOMPARE(launcher.launched.size(), 1);
    QCOMPARE(launcher.launched.first().text, text);
    if (inAbout)
        QVERIFY(program->AboutBox.isVisible()); // Enter went to the link, not to OK
}

void TestKeyboard::tabOrderOfTheLexiconWindow()
{
    // The term list, the text box, the category, then the links.
    findControl(lexicon(), "lstSieSuchtLeft")->setFocus(Qt::TabFocusReason);
    QStringList order {QApplication::focusWidget()->objectName()};
    // Five Tabs end on the list again, so the cycle has five stops. The text box must pass Tab on
    // instead of keeping it, and the two category buttons count as one stop, at the checked one.
    for (int i = 0; i < 5; ++i) {
        press(Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order,
        (QStringList {u"lstSieSuchtLeft"_s, u"memoTranslation"_s, u"chkSieSucht"_s, u"lblMail"_s,
            u"Image1"_s, u"lstSieSuchtLeft"_s}));
}

void TestKeyboard::quizOpensAtTheFirstAnswer()
{
    startQuiz();
    QCOMPARE(QApplication::focusWidget(), focused("RadioButton1"));
    press(Qt::Key_Return); // no button has the focus: the quiz stays open
    QVERIFY(quiz().isVisible());
    press(Qt::Key_Space);
    QCOMPARE(score(), u"Richtig"_s);
}

void TestKeyboard::quizOpensAtWeiterWhileStillLocked()
{
    startQuiz();
    // Space answers row 1 and locks the rows, and the lock survives closing. On the second start
    // the focus therefore cannot go to an answer and goes to "Weiter".
    press(Qt::Key_Space);
    quiz().close();
    activate(&lexicon());
    startQuiz();
    QCOMPARE(QApplication::focusWidget(), focused("cmdNext"));
    press(Qt::Key_Return);
    // The second start reset the score, so the earlier right answer is gone and the unanswered
    // question counts as 0 of 1.
    QCOMPARE(score(), u"0 / 1"_s);
}

void TestKeyboard::quizSpaceAnswersEnterGoesOn()
{
    startQuiz();
    press(Qt::Key_Space);
    QCOMPARE(score(), u"Richtig"_s);
    // Answering disables the rows, so the focus has to move to "Weiter" by itself; pressing that
    // must bring it back to the first answer, or the keyboard user would be stuck.
    QCOMPARE(QApplication::focusWidget(), focused("cmdNext"));
    press(Qt::Key_Return);
    QCOMPARE(score(), u"1 / 1"_s);
    QCOMPARE(QApplication::focusWidget(), focused("RadioButton1"));
    press(Qt::Key_Space);
    QCOMPARE(score(), u"Richtig"_s);
}

void TestKeyboard::quizArrowKeysChooseSpaceAnswers()
{
    startQuiz();
    press(Qt::Key_Down); // moves between answers without answering
    QCOMPARE(QApplication::focusWidget(), focused("RadioButton2"));
    QCOMPARE(score(), u"0 / 0"_s);
    press(Qt::Key_Space);
    QCOMPARE(score(), u"Falsch"_s);
    QVERIFY(findControl<QRadioButton>(quiz(), "RadioButton2")->isChecked());
}

void TestKeyboard::quizCategoryByArrowKey()
{
    startQuiz();
    focused("rbtnSieSucht")->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Right);
    QVERIFY(findControl<QRadioButton>(quiz(), "rbtnErSucht")->isChecked());
    // One question from the start and one from the category change. The counter is a namespace
    // variable that outlives each Program, so this also relies on the start resetting it.
    QCOMPARE(UFrmTraining::QuestionCount, 2);
}

void TestKeyboard::quizBeendenByEnter()
{
    startQuiz();
    focused("cmdEnd")->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    QVERIFY(!quiz().isVisible());
    QVERIFY(lexicon().isVisible());
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
