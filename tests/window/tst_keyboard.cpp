#include "Contrast.h"
#include "FindControl.h"
#include "LinkTexts.h"
#include "ProgramUnderTest.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string_view>

using namespace Qt::StringLiterals;

// Every feature works without a mouse.
class TestKeyboard : public QObject, private ProgramUnderTest
{
    Q_OBJECT

public:
    // The quiz tests rest on this order: a press on RadioButton1 must be graded "Richtig", one on
    // RadioButton2 or RadioButton3 "Falsch". With other numbers those expectations would no longer
    // hold.
    TestKeyboard()
        : ProgramUnderTest({0, 1, 2, 0}) // row 1 is right
    { }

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
    void menuItemByLetter_data();
    void menuItemByLetter();
    void menuLettersOfTheirOwn();
    void menuLettersUnderlinedWhileAltIsHeld();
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

    void focusShows_data();
    void focusShows();
    void quizDigitsAnswerTheRows_data();
    void quizDigitsAnswerTheRows();
    void quizDigitsLeaveLockedAnswersAlone();
    void quizClosesByEscape();
    void focusShownAtOnceOnlyInAWindowAKeyOpened_data();
    void focusShownAtOnceOnlyInAWindowAKeyOpened();
    void mousePressHidesTheFocusAKeyShowsIt();
    void meaningBoxShowsTheFocusOnItsFrame_data();
    void meaningBoxShowsTheFocusOnItsFrame();
    void termListShowsTheFocusOnItsFrame();
    void categoryByUpAndDown_data();
    void categoryByUpAndDown();
    void quizBacktabReachesTheCheckedCategory_data();
    void quizBacktabReachesTheCheckedCategory();
    void tabReachesTheCheckedCategory_data();
    void tabReachesTheCheckedCategory();

private:
    void activate(QWidget *window);
    void startQuiz();
    // Keys go where the user's would: to an open menu, else to the focused control.
    void press(Qt::Key key)
    {
        QWidget *popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : QApplication::focusWidget(), key);
    }
    QString score() const { return findControl<QLabel>(quiz(), "LblAnzeige")->text(); }
    QWidget *focused(const char *name) const { return findControl(quiz(), name); }
    QWidget &windowNamed(const QString &name) const;
    // Presses Tab until the control has the focus, at most once round the window.
    bool tabTo(const QWidget *control);
    // Clicks the menu bar's item, then the item of the menu it opens, if any.
    void clickMenu(const char *barItem, const char *menuItem = nullptr);
    // Opens a window as the row names it, by keys or by the mouse, and makes it the active one.
    void openWindow(const QString &how);
    TForm1 &lexicon() const { return program->Form1; }
    TFrmTraining &quiz() const { return program->FrmTraining; }
};

// Runs once before all tests; the program itself is started afresh in init.
void TestKeyboard::initTestCase()
{
    prepareApplication();
}

void TestKeyboard::init()
{
    // Tests expect exactly one launch or none, so entries of an earlier test must not remain.
    launcher.launched.clear();
    startProgram();
    // Calls the splash window's timer handler directly, so that no test has to wait for the timer.
    program->FrmSplash.Timer1Timer();
    activate(&program->Form1);
}

void TestKeyboard::cleanup()
{
    endProgram();
}

void TestKeyboard::activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    // Until the window is active, QApplication::focusWidget() may be null or belong to another
    // window, and keys sent by press would miss it.
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// "Datei" → "Vokabeln pauken" by keyboard.
void TestKeyboard::startQuiz()
{
    // The lexicon window must be showing. Tests that open the quiz a second time therefore close
    // it and activate the lexicon window before they come back here.
    QTest::keyClick(&lexicon(), Qt::Key_F10);
    // The menu has to be up before the next key, or press would send Down to the focused control
    // instead.
    QTRY_VERIFY(QApplication::activePopupWidget());
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    QVERIFY(quiz().isVisible());
    // Waits for the quiz to become active, so that the tests can ask for the focus widget straight
    // away.
    activate(&quiz());
}

void TestKeyboard::menuByF10_data()
{
    // Number of Down presses before Enter. The menu opens with no entry chosen, so one press
    // reaches the first entry and two the second.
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
    // The second entry launches the suggestion mail; the first swaps the lexicon window for the
    // quiz.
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
    // Starts from a control inside the window, so the mnemonic has to work while the term list has
    // the focus and could take the letter for itself.
    findControl(lexicon(), "lstSieSuchtLeft")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
    if (key == Qt::Key_D) {
        QTRY_VERIFY(QApplication::activePopupWidget());
        // Any popup would satisfy the wait above; this makes sure it is the "Datei" menu.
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
    // Right moves on to "Info", which has no menu to drop down. The old popup must be gone before
    // the next key, because press would still send the key to it.
    QTRY_VERIFY(!QApplication::activePopupWidget());
    press(Qt::Key(key));
    QVERIFY(program->AboutBox.isVisible());
    // Shows that the key chose "Info" and neither the mail entry of the menu just left nor a link
    // in the about window.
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
    pressInAbout(Qt::Key_Tab);
    QCOMPARE(program->AboutBox.focusWidget(), findControl(program->AboutBox, "Label3"));
    pressInAbout(Qt::Key_Tab);
    // The second Tab is back at "OK", so the window has just two stops.
    QCOMPARE(program->AboutBox.focusWidget(), findControl(program->AboutBox, "OKButton"));
    pressInAbout(Qt::Key_Return);
    QVERIFY(!program->AboutBox.isVisible());
    QVERIFY(launcher.launched.isEmpty());
}

// In the open "Datei" menu a letter chooses its item, and on the menu bar, stepped to by keyboard,
// "I" chooses "Info".
void TestKeyboard::menuItemByLetter_data()
{
    QTest::addColumn<int>("rights"); // Right presses from "Datei" before the letter
    QTest::addColumn<int>("letter");
    QTest::addColumn<QString>("effect");
    QTest::newRow("V: Vokabeln pauken") << 0 << int(Qt::Key_V) << u"quiz"_s;
    QTest::newRow("W: Wörter vorschlagen") << 0 << int(Qt::Key_W) << u"mail"_s;
    QTest::newRow("B: Beenden") << 0 << int(Qt::Key_B) << u"closed"_s;
    QTest::newRow("I on the bar: Info") << 1 << int(Qt::Key_I) << u"about"_s;
}

void TestKeyboard::menuItemByLetter()
{
    QFETCH(int, rights);
    QFETCH(int, letter);
    QFETCH(QString, effect);
    QTest::keyClick(&lexicon(), Qt::Key_F10);
    QTRY_VERIFY(QApplication::activePopupWidget());
    for (int i = 0; i < rights; ++i)
        press(Qt::Key_Right);
    if (rights)
        QTRY_VERIFY(!QApplication::activePopupWidget());
    press(Qt::Key(letter));
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(quiz().isVisible(), effect == u"quiz"_s);
    QCOMPARE(program->AboutBox.isVisible(), effect == u"about"_s);
    QCOMPARE(launcher.launched.size(), effect == u"mail"_s ? 1 : 0);
    if (effect == u"mail"_s)
        QCOMPARE(launcher.launched.first().text, links::suggestionMail());
    QCOMPARE(lexicon().isVisible(), effect != u"quiz"_s && effect != u"closed"_s);
}

// Each item of a menu, and of the menu bar, has a letter, none the same as another's there.
void TestKeyboard::menuLettersOfTheirOwn()
{
    for (const QWidget *menu : {static_cast<const QWidget *>(lexicon().menuBar()),
             static_cast<const QWidget *>(findControl<QMenu>(lexicon(), "Datei1"))}) {
        QStringList letters;
        for (const QAction *action : menu->actions()) {
            const QString letter = QKeySequence::mnemonic(action->text()).toString();
            QVERIFY2(!letter.isEmpty(), qPrintable(action->text()));
            QVERIFY2(!letters.contains(letter), qPrintable(action->text()));
            letters << letter;
        }
    }
}

// The letters are underlined only while Alt is held; otherwise the captions are drawn as
// designed, without a mark.
void TestKeyboard::menuLettersUnderlinedWhileAltIsHeld()
{
    QTest::keyClick(&lexicon(), Qt::Key_F10);
    QTRY_VERIFY(QApplication::activePopupWidget());
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // Only the items are compared: a style may draw the menu's frame differently from one paint
    // to the next (Windows' does, under wine).
    QRect items;
    for (QAction *action : menu->actions())
        items |= menu->actionGeometry(action);
    const auto drawn = [menu, items] {
        QApplication::processEvents();
        return menu->grab(items).toImage();
    };
    const QImage withoutAlt = drawn();
    QTest::keyPress(menu, Qt::Key_Alt, Qt::AltModifier);
    const QImage altHeld = drawn();
    QTest::keyRelease(menu, Qt::Key_Alt);
    const QImage altReleased = drawn();
    QVERIFY(altHeld != withoutAlt);
    QCOMPARE(altReleased, withoutAlt);
    // An underline is a line drawn in the captions' colour under a letter: a row of at least 5
    // pixels well towards that colour from what is there without Alt (darker, or lighter under a
    // dark scheme), one line below each of the three items' captions.
    const int towardsText = qGray(menu->palette().color(QPalette::WindowText).rgb())
            < qGray(menu->palette().color(QPalette::Window).rgb())
        ? -1
        : 1;
    const auto underlined = [&](int y) {
        int run = 0;
        for (int x = 0; x < altHeld.width(); ++x) {
            const int change = qGray(altHeld.pixel(x, y)) - qGray(withoutAlt.pixel(x, y));
            run = change * towardsText > 48 ? run + 1 : 0;
            if (run >= 5)
                return true;
        }
        return false;
    };
    int lines = 0;
    for (int y = 0; y < altHeld.height(); ++y)
        lines += underlined(y) && (y == 0 || !underlined(y - 1));
    QCOMPARE(lines, 3);
}

void TestKeyboard::categoryByArrowKey()
{
    findControl(lexicon(), "chkSieSucht")->setFocus(Qt::TabFocusReason);
    // In the category group an arrow key moves the focus and the check together, unlike among the
    // quiz's answers, where it moves the focus only.
    press(Qt::Key_Right);
    QVERIFY(findControl<QRadioButton>(lexicon(), "chkErSucht")->isChecked());
    // The list changes with the category, so the window has acted on the change and not merely
    // redrawn the button.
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
    // Label3 is looked up in the about window, the other links in the lexicon window.
    const bool inAbout = link == u"Label3"_s;
    if (inAbout)
        activate(&program->AboutBox);
    QWidget &window = inAbout ? static_cast<QWidget &>(program->AboutBox) : lexicon();
    // The Latin-1 copy lives until the end of this statement, so the pointer to it must not be
    // kept for later use.
    findControl(window, link.toLatin1().constData())->setFocus(Qt::TabFocusReason);
    // Asks the window, not the application, for its focused control, which also works when the
    // application's focus is elsewhere.
    QTest::keyClick(window.focusWidget(), Qt::Key(key));
    // Exactly one: a key that acted on both press and release would launch twice.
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
    // There are five stops, so the fifth Tab must return to the start. The list then holds six
    // names, the first and last alike, which also proves that nothing else takes a Tab. The two
    // category buttons count as one stop.
    for (int i = 0; i < 5; ++i) {
        press(Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order,
        (QStringList {u"lstSieSuchtLeft"_s, u"memoTranslation"_s, u"chkSieSucht"_s, u"lblMail"_s,
            u"Image1"_s, u"lstSieSuchtLeft"_s}));
}

namespace {

// Whether the desktop presses the focused button with Enter too, as GTK's does, not with Space
// alone.
bool enterPressesButtons()
{
    QRadioButton probe;
    bool pressed = false;
    QObject::connect(&probe, &QAbstractButton::clicked, &probe, [&pressed] { pressed = true; });
    QTest::keyClick(&probe, Qt::Key_Return);
    return pressed;
}

} // namespace

// No push button has the focus, so Enter presses none: the quiz stays open. Enter answers the
// focused row only where the desktop presses buttons with Enter, as Space does everywhere.
void TestKeyboard::quizOpensAtTheFirstAnswer()
{
    startQuiz();
    QCOMPARE(QApplication::focusWidget(), focused("RadioButton1"));
    press(Qt::Key_Return);
    QVERIFY(quiz().isVisible());
    if (!enterPressesButtons()) {
        QCOMPARE(score(), u"0 / 0"_s);
        press(Qt::Key_Space);
    }
    QCOMPARE(score(), u"Richtig"_s);
}

void TestKeyboard::quizOpensAtWeiterWhileStillLocked()
{
    startQuiz();
    press(Qt::Key_Space);
    // Closes the quiz with its question answered but "Weiter" not yet pressed, which leaves the
    // answers locked for the next run.
    quiz().close();
    activate(&lexicon());
    startQuiz();
    QCOMPARE(QApplication::focusWidget(), focused("cmdNext"));
    press(Qt::Key_Return);
    // The right answer of the first run is not carried over: the tally starts again, and the
    // locked question counts as asked but not as right.
    QCOMPARE(score(), u"0 / 1"_s);
}

void TestKeyboard::quizSpaceAnswersEnterGoesOn()
{
    startQuiz();
    press(Qt::Key_Space);
    QCOMPARE(score(), u"Richtig"_s);
    QCOMPARE(QApplication::focusWidget(), focused("cmdNext"));
    press(Qt::Key_Return);
    QCOMPARE(score(), u"1 / 1"_s);
    // "Weiter" hands the focus back to the first answer, so Space and Enter in turn are enough to
    // go through the whole quiz.
    QCOMPARE(QApplication::focusWidget(), focused("RadioButton1"));
    press(Qt::Key_Space);
    QCOMPARE(score(), u"Richtig"_s);
}

void TestKeyboard::quizArrowKeysChooseSpaceAnswers()
{
    startQuiz();
    press(Qt::Key_Down); // moves between answers without answering
    QCOMPARE(QApplication::focusWidget(), focused("RadioButton2"));
    // Still the opening tally; a verdict here would mean that the arrow key had graded the row.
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
    // Opening the quiz asks question 1, and the change of category asks a new one, which makes 2.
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

QWidget &TestKeyboard::windowNamed(const QString &name) const
{
    if (name == u"about"_s)
        return program->AboutBox;
    // Any name other than "about" and "quiz" gives the lexicon window. The cast gives both
    // branches a common type, as the two windows are of different classes.
    return name == u"quiz"_s ? static_cast<QWidget &>(quiz()) : lexicon();
}

bool TestKeyboard::tabTo(const QWidget *control)
{
    // A control that already has the focus gets no Tab, so a window's opening state can be tested
    // untouched. The limit ends the search for a control that Tab never reaches.
    for (int i = 0; i < 10 && QApplication::focusWidget() != control; ++i)
        press(Qt::Key_Tab);
    return QApplication::focusWidget() == control;
}

namespace {

// The place on the window where a control shows the focus: the control, or the first entry of
// a list ("lstSieSuchtLeft:first"), or the controls named with "+" between them.
QRect placeOf(QWidget &window, const QString &place, int margin)
{
    QRect at;
    if (place.endsWith(u":first"_s)) {
        auto *list = findControl<QListWidget>(window, place.chopped(6).toLatin1().constData());
        // Its right half, beyond the term's text: a style may draw a list's text in other
        // colours while the list has the focus.
        const QRect entry = list->visualItemRect(list->item(0));
        at = QRect(
            entry.center().x(), entry.top(), entry.right() - entry.center().x(), entry.height())
                 .translated(list->viewport()->mapTo(&window, QPoint(0, 0)));
    } else {
        for (const QString &name : place.split(u'+')) {
            const QWidget *control = findControl(window, name.toLatin1().constData());
            at |= QRect(control->mapTo(&window, QPoint(0, 0)), control->size());
        }
    }
    return at.adjusted(-margin, -margin, margin, margin);
}

QImage lookOf(QWidget &window, const QRect &at)
{
    return window.grab(at).toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether the place looks otherwise once the focus has moved on (by moveOn): so it showed the
// focus.
bool focusShowedAt(
    QWidget &window, const QString &place, int margin, const std::function<void()> &moveOn)
{
    const QRect at = placeOf(window, place, margin);
    const QImage withFocus = lookOf(window, at);
    moveOn();
    return lookOf(window, at) != withFocus;
}

} // namespace

void TestKeyboard::focusShows_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    // Where the focus shows: the control itself, or the banner's frame.
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("answerFirst");
    // Pixels round the place that belong to it: a frame drawn round a button.
    QTest::addColumn<int>("margin");
    const auto row = [](const char *window, const char *control, const char *place,
                         bool answerFirst = false, int margin = 0) {
        QTest::addRow("%s %s", window, control)
            << QString::fromLatin1(window) << QString::fromLatin1(control)
            << QString::fromLatin1(place) << answerFirst << margin;
    };
    row("lexicon", "lstSieSuchtLeft", "lstSieSuchtLeft");
    row("lexicon", "memoTranslation", "memoTranslation");
    row("lexicon", "chkSieSucht", "chkSieSucht");
    row("lexicon", "lblMail", "lblMail");
    row("lexicon", "Image1", "Panel2");
    row("quiz", "rbtnSieSucht", "rbtnSieSucht");
    // Where the quiz opens: an answer shows the focus on its row, its button or its text.
    row("quiz", "RadioButton1", "RadioButton1+Label1");
    row("quiz", "cmdNext", "cmdNext", true);
    row("quiz", "cmdEnd", "cmdEnd");
    row("about", "OKButton", "OKButton", false, 3);
    row("about", "Label3", "Label3");
}

// Each control that takes the focus shows it, from the moment its window opens: its place differs
// while it has the focus from what it shows once Tab has moved the focus on.
void TestKeyboard::focusShows()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, place);
    QFETCH(bool, answerFirst);
    QFETCH(int, margin);
    if (window == u"quiz"_s)
        startQuiz();
    if (window == u"about"_s) {
        QTest::keyClick(&lexicon(), Qt::Key_F1);
        // The offscreen platform activates no window that belongs to another while that one is
        // shown.
        lexicon().hide();
        activate(&program->AboutBox);
    }
    QWidget &shown = windowNamed(window);
    if (answerFirst)
        press(Qt::Key_Space);
    const QWidget *target = findControl(shown, control.toLatin1().constData());
    QVERIFY(tabTo(target));
    QVERIFY2(focusShowedAt(shown, place, margin, [this] { press(Qt::Key_Tab); }),
        "the focus does not show");
    QVERIFY(QApplication::focusWidget() != target);
}

void TestKeyboard::clickMenu(const char *barItem, const char *menuItem)
{
    QMenuBar *bar = lexicon().menuBar();
    const auto *menu = lexicon().findChild<QMenu *>(QString::fromLatin1(barItem));
    QAction *action
        = menu ? menu->menuAction() : lexicon().findChild<QAction *>(QString::fromLatin1(barItem));
    QVERIFY(action);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
    if (!menuItem)
        return;
    QTRY_VERIFY(QApplication::activePopupWidget());
    auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(popup);
    auto *item = lexicon().findChild<QAction *>(QString::fromLatin1(menuItem));
    QVERIFY(item);
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(item).center());
}

void TestKeyboard::openWindow(const QString &how)
{
    if (how == u"about by a click on Info"_s)
        clickMenu("Info1");
    if (how == u"about by F1"_s)
        QTest::keyClick(&lexicon(), Qt::Key_F1);
    if (how.startsWith(u"about"_s)) {
        // The offscreen platform activates no window that belongs to another while that one is
        // shown.
        lexicon().hide();
        activate(&program->AboutBox);
        QTRY_VERIFY(program->AboutBox.isActiveWindow());
        return;
    }
    if (how == u"quiz by clicks on Datei and Vokabeln pauken"_s)
        clickMenu("Datei1", "VokabelTrainer1");
    if (how == u"quiz by Alt+D and Enter"_s) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        press(Qt::Key_Return);
    }
    if (how.startsWith(u"quiz"_s)) {
        activate(&quiz());
        return;
    }
    // Back from the quiz, at the term list the focus was at as the quiz opened.
    startQuiz();
    QWidget *beenden = focused("cmdEnd");
    if (how == u"lexicon by a click on Beenden"_s) {
        QTest::mouseClick(beenden, Qt::LeftButton);
    } else {
        QVERIFY(tabTo(beenden));
        press(how.endsWith(u"Space on Beenden"_s) ? Qt::Key_Space : Qt::Key_Return);
    }
    activate(&lexicon());
}

// A window a key opened shows the focus at once, before any other key; a window the mouse opened
// shows no focus mark: the place where the focus is looks as it does without the focus.
void TestKeyboard::focusShownAtOnceOnlyInAWindowAKeyOpened_data()
{
    QTest::addColumn<QString>("how");
    // The control the window opens at, where it shows the focus, and the control the focus is
    // moved to, by neither key nor mouse, to see the place without the focus.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("away");
    // Pixels round the place that belong to it: a frame drawn round a button.
    QTest::addColumn<int>("margin");
    QTest::addColumn<bool>("shown");
    const auto row = [](const char *how, const char *control, const char *place, const char *away,
                         int margin, bool shown) {
        QTest::newRow(how) << QString::fromUtf8(how) << QString::fromLatin1(control)
                           << QString::fromLatin1(place) << QString::fromLatin1(away) << margin
                           << shown;
    };
    row("lexicon by a click on Beenden", "lstSieSuchtLeft", "lstSieSuchtLeft:first",
        "memoTranslation", 0, false);
    row("quiz by clicks on Datei and Vokabeln pauken", "RadioButton1", "RadioButton1+Label1",
        "cmdEnd", 0, false);
    row("about by a click on Info", "OKButton", "OKButton", "Label3", 3, false);
    row("about by F1", "OKButton", "OKButton", "Label3", 3, true);
    row("quiz by Alt+D and Enter", "RadioButton1", "RadioButton1+Label1", "cmdEnd", 0, true);
    row("lexicon by Enter on Beenden", "lstSieSuchtLeft", "lstSieSuchtLeft:first",
        "memoTranslation", 0, true);
    row("lexicon by Space on Beenden", "lstSieSuchtLeft", "lstSieSuchtLeft:first",
        "memoTranslation", 0, true);
}

void TestKeyboard::focusShownAtOnceOnlyInAWindowAKeyOpened()
{
    QFETCH(QString, how);
    QFETCH(QString, control);
    QFETCH(QString, place);
    QFETCH(QString, away);
    QFETCH(int, margin);
    QFETCH(bool, shown);
    openWindow(how);
    if (QTest::currentTestFailed())
        return;
    QWidget &window = windowNamed(how.section(u' ', 0, 0));
    QWidget *opensAt = findControl(window, control.toLatin1().constData());
    if (shown)
        QCOMPARE(QApplication::focusWidget(), opensAt);
    else
        // Where Qt 6.8 opens the quiz at the category after a click in the menu, the focus is
        // put back on the first answer by neither key nor mouse.
        opensAt->setFocus(Qt::OtherFocusReason);
    const bool showed = focusShowedAt(window, place, margin,
        [&] { findControl(window, away.toLatin1().constData())->setFocus(Qt::OtherFocusReason); });
    QVERIFY2(showed == shown, shown ? "the focus does not show" : "a focus mark shows");
}

// A mouse press hides the focus mark, also where it presses nothing that takes the focus; the
// next key shows it again.
void TestKeyboard::mousePressHidesTheFocusAKeyShowsIt()
{
    startQuiz();
    QWidget *first = focused("RadioButton1");
    const QRect at = placeOf(quiz(), u"RadioButton1+Label1"_s, 0);
    const QImage shown = lookOf(quiz(), at);
    focused("cmdEnd")->setFocus(Qt::OtherFocusReason);
    const QImage unfocused = lookOf(quiz(), at);
    QVERIFY(shown != unfocused);
    first->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(focused("pnlVok"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), first);
    QVERIFY2(lookOf(quiz(), at) == unfocused, "the focus mark stays after the press");
    press(Qt::Key_Down);
    press(Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), first);
    QVERIFY2(lookOf(quiz(), at) != unfocused, "a key does not bring the focus mark back");
}

void TestKeyboard::meaningBoxShowsTheFocusOnItsFrame_data()
{
    QTest::addColumn<bool>("byClick");
    QTest::newRow("reached by Tab") << false;
    QTest::newRow("clicked") << true;
}

namespace {

// A scroll area's frame and its inside's outermost two pixels, where a style without a frame marks
// the focus (Breeze): the rest of the inside, with a blinking caret or the entries, is blanked.
QImage frameOf(QAbstractScrollArea *area)
{
    QImage image = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QPainter(&image).fillRect(
        QRect(area->viewport()->mapTo(area, QPoint(0, 0)), area->viewport()->size())
            .adjusted(2, 2, -2, -2),
        Qt::black);
    return image;
}

// How plainly two pictures of the same size differ: the contrast of the pixel pair, one from each
// at the same place, that differs most.
double mostDifferent(const QImage &a, const QImage &b)
{
    double most = 1;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            most = std::max(most, contrastRatio(a.pixelColor(x, y), b.pixelColor(x, y)));
    return most;
}

} // namespace

// The meaning box with the focus shows it beyond its caret: its frame (or its edge, where the
// style draws no frame) differs from that without the focus, after a click too, as where typing
// goes shows on desktops.
void TestKeyboard::meaningBoxShowsTheFocusOnItsFrame()
{
    QFETCH(bool, byClick);
    auto *box = findControl<QAbstractScrollArea>(lexicon(), "memoTranslation");
    QVERIFY(!box->hasFocus());
    const QImage unfocused = frameOf(box);
    if (byClick)
        QTest::mouseClick(box->viewport(), Qt::LeftButton);
    else
        QVERIFY(tabTo(box));
    QVERIFY(box->hasFocus());
    // A style may fade its mark in.
    QTRY_VERIFY2(frameOf(box) != unfocused, "the frame does not show the focus");
}

// The term list reached by a key with an entry chosen shows the focus on its frame (or its edge),
// as the meaning box does: a style may draw the chosen entry alike with and without the focus.
void TestKeyboard::termListShowsTheFocusOnItsFrame()
{
    auto *list = findControl<QListWidget>(lexicon(), "lstSieSuchtLeft");
    findControl(lexicon(), "memoTranslation")->setFocus(Qt::OtherFocusReason);
    list->setCurrentRow(0);
    QVERIFY(list->item(0)->isSelected());
    QVERIFY(!list->hasFocus());
    const QImage unfocused = frameOf(list);
    QVERIFY(tabTo(list));
    QCOMPARE(list->currentRow(), 0);
    // A style may fade its mark in.
    QTRY_VERIFY2(mostDifferent(frameOf(list), unfocused) >= 2.0,
        qPrintable(u"the frame shows the focus by %1 : 1"_s.arg(
            mostDifferent(frameOf(list), unfocused), 0, 'f', 2)));
}

void TestKeyboard::quizDigitsAnswerTheRows_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("button");
    // Row 1 is right.
    QTest::newRow("1") << int(Qt::Key_1) << Qt::KeyboardModifiers() << u"Richtig"_s
                       << u"RadioButton1"_s;
    QTest::newRow("2") << int(Qt::Key_2) << Qt::KeyboardModifiers() << u"Falsch"_s
                       << u"RadioButton2"_s;
    QTest::newRow("3") << int(Qt::Key_3) << Qt::KeyboardModifiers() << u"Falsch"_s
                       << u"RadioButton3"_s;
    // A keypad digit carries the same key code and differs only in its modifier, so a handler that
    // accepts only unmodified keys would fail this row.
    QTest::newRow("3 on the keypad") << int(Qt::Key_3) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                     << u"Falsch"_s << u"RadioButton3"_s;
}

// 1, 2 and 3 answer the rows from the top, as a click on the row does, wherever the focus is;
// "Weiter" then has the focus, as after Space.
void TestKeyboard::quizDigitsAnswerTheRows()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, verdict);
    QFETCH(QString, button);
    startQuiz();
    // The second pass starts from a category button, outside the answers, to show that the digits
    // do not depend on the focus.
    for (const char *at : {"RadioButton1", "rbtnSieSucht"}) {
        focused(at)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        QCOMPARE(score(), verdict);
        QVERIFY(findControl<QRadioButton>(quiz(), button.toLatin1().constData())->isChecked());
        // Also 1 on the second pass, as reopening the quiz starts its counters again.
        QCOMPARE(UFrmTraining::QuestionCount, 1);
        QCOMPARE(UFrmTraining::CorrectCount, verdict == u"Richtig"_s ? 1 : 0);
        QCOMPARE(QApplication::focusWidget(), focused("cmdNext"));
        // Leaves the answered question before the quiz is closed. Otherwise the next run would
        // open with its answers locked, and the second pass could not answer.
        press(Qt::Key_Return);
        QCOMPARE(score(), verdict == u"Richtig"_s ? u"1 / 1"_s : u"0 / 1"_s);
        quiz().close();
        activate(&lexicon());
        startQuiz();
    }
}

// While the answers are locked, from the last run or after an answer, a digit grades nothing,
// as a click on a row does nothing then.
void TestKeyboard::quizDigitsLeaveLockedAnswersAlone()
{
    startQuiz();
    press(Qt::Key_2);
    QCOMPARE(score(), u"Falsch"_s);
    // Row 1 is the right one, so a digit that still graded would turn the verdict into "Richtig"
    // and raise CorrectCount.
    press(Qt::Key_1);
    QCOMPARE(score(), u"Falsch"_s);
    QCOMPARE(UFrmTraining::CorrectCount, 0);
    QVERIFY(!findControl<QRadioButton>(quiz(), "RadioButton1")->isChecked());
    quiz().close();
    activate(&lexicon());
    startQuiz();
    // The lock has outlived the closing of the quiz, so this digit must leave the new run's
    // opening tally as it is.
    press(Qt::Key_1);
    QCOMPARE(score(), u"0 / 0"_s);
    QCOMPARE(UFrmTraining::CorrectCount, 0);
    QVERIFY(!findControl<QRadioButton>(quiz(), "RadioButton1")->isChecked());
    // "Weiter" has the focus when the quiz opens locked. Enter finishes that question, which gives
    // one asked and none right.
    press(Qt::Key_Return);
    QCOMPARE(score(), u"0 / 1"_s);
}

void TestKeyboard::quizClosesByEscape()
{
    startQuiz();
    press(Qt::Key_Escape);
    QVERIFY(!quiz().isVisible());
    QVERIFY(lexicon().isVisible());
}

void TestKeyboard::categoryByUpAndDown_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("lexicon") << u"lexicon"_s << u"chkSieSucht"_s << u"chkErSucht"_s;
    QTest::newRow("quiz") << u"quiz"_s << u"rbtnSieSucht"_s << u"rbtnErSucht"_s;
}

// Down steps to the next category as Right does, Up back as Left does; neither steps past the
// ends, as Left and Right do not.
void TestKeyboard::categoryByUpAndDown()
{
    QFETCH(QString, window);
    QFETCH(QString, first);
    QFETCH(QString, second);
    if (window == u"quiz"_s)
        startQuiz();
    QWidget &shown = windowNamed(window);
    auto *sie = findControl<QRadioButton>(shown, first.toLatin1().constData());
    auto *er = findControl<QRadioButton>(shown, second.toLatin1().constData());
    sie->setFocus(Qt::TabFocusReason);
    // The first category is already chosen, so Up must change neither the check nor the focus.
    press(Qt::Key_Up);
    QVERIFY(sie->isChecked());
    QCOMPARE(QApplication::focusWidget(), sie);
    press(Qt::Key_Down);
    QVERIFY(er->isChecked());
    QCOMPARE(QApplication::focusWidget(), er);
    // The same at the other end: a second Down must not wrap round to the first category.
    press(Qt::Key_Down);
    QVERIFY(er->isChecked());
    QCOMPARE(QApplication::focusWidget(), er);
    press(Qt::Key_Up);
    QVERIFY(sie->isChecked());
    QCOMPARE(QApplication::focusWidget(), sie);
    // Opening asks question 1, the first Down question 2 and the last Up question 3. The Up at the
    // first category and the Down at the second must ask none, or the count would be higher.
    if (window == u"quiz"_s)
        QCOMPARE(UFrmTraining::QuestionCount, 3);
    else
        QVERIFY(findControl(lexicon(), "lstSieSuchtLeft")->isVisible());
}

void TestKeyboard::quizBacktabReachesTheCheckedCategory_data()
{
    QTest::addColumn<bool>("erSucht");
    QTest::newRow("Sie sucht Ihn, as at start") << false;
    QTest::newRow("Er sucht Sie, chosen by a click") << true;
}

void TestKeyboard::quizBacktabReachesTheCheckedCategory()
{
    QFETCH(bool, erSucht);
    startQuiz();
    const char *checked = erSucht ? "rbtnErSucht" : "rbtnSieSucht";
    // The click takes the focus to the category, so it is put back on the first answer, where both
    // rows then start.
    if (erSucht) {
        QTest::mouseClick(focused("rbtnErSucht"), Qt::LeftButton);
        focused("RadioButton1")->setFocus(Qt::TabFocusReason);
    }
    QCOMPARE(QApplication::focusWidget(), focused("RadioButton1"));
    // Qt treats Tab with Shift as a step backwards.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    // The step must land on the checked button of the group, whichever of the two it is, and must
    // not change the choice.
    QCOMPARE(QApplication::focusWidget(), focused(checked));
    QVERIFY(findControl<QRadioButton>(quiz(), checked)->isChecked());
}

void TestKeyboard::tabReachesTheCheckedCategory_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("sie");
    QTest::addColumn<QString>("er");
    QTest::addColumn<QString>("chosenBy"); // "arrow keys", "click", or "nothing" as it opens
    QTest::addColumn<bool>("erSucht");     // else back to "Sie sucht Ihn" after "Er sucht Sie"
    QTest::addColumn<QString>("from");     // the control Tab or Shift+Tab is pressed on
    QTest::addColumn<bool>("backwards");   // Shift+Tab
    const struct
    {
        const char *window, *sie, *er, *before, *after;
    } windows[] {{"lexicon", "chkSieSucht", "chkErSucht", "memoTranslation", "lblMail"},
        {"quiz", "rbtnSieSucht", "rbtnErSucht", "cmdEnd", "RadioButton1"}};
    for (const auto &w : windows) {
        for (const char *chosenBy : {"nothing", "arrow keys", "click"}) {
            for (const bool erSucht : {true, false}) {
                if (chosenBy == std::string_view("nothing") && erSucht)
                    continue;
                for (const bool backwards : {false, true}) {
                    QTest::addRow("%s, %s %s %s, %s from %s", w.window,
                        erSucht ? "Er sucht Sie" : "Sie sucht Ihn",
                        chosenBy == std::string_view("nothing") ? "as it" : "by",
                        chosenBy == std::string_view("nothing") ? "opens" : chosenBy,
                        backwards ? "Shift+Tab" : "Tab", backwards ? w.after : w.before)
                        << QString::fromLatin1(w.window) << QString::fromLatin1(w.sie)
                        << QString::fromLatin1(w.er) << QString::fromLatin1(chosenBy) << erSucht
                        << QString::fromLatin1(backwards ? w.after : w.before) << backwards;
                }
            }
        }
    }
}

// Tab and Shift+Tab reach the category chosen, however it was chosen, and only it: the focus
// follows the choice.
void TestKeyboard::tabReachesTheCheckedCategory()
{
    QFETCH(QString, window);
    QFETCH(QString, sie);
    QFETCH(QString, er);
    QFETCH(QString, chosenBy);
    QFETCH(bool, erSucht);
    QFETCH(QString, from);
    QFETCH(bool, backwards);
    if (window == u"quiz"_s)
        startQuiz();
    QWidget &shown = windowNamed(window);
    auto *sieButton = findControl<QRadioButton>(shown, sie.toLatin1().constData());
    auto *erButton = findControl<QRadioButton>(shown, er.toLatin1().constData());
    const auto choose = [&](QRadioButton *button, Qt::Key arrow) {
        if (chosenBy == u"click"_s) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            QApplication::focusWidget()->clearFocus();
            (button == erButton ? sieButton : erButton)->setFocus(Qt::TabFocusReason);
            press(arrow);
        }
        QVERIFY(button->isChecked());
    };
    if (chosenBy != u"nothing"_s) {
        choose(erButton, Qt::Key_Right);
        if (!erSucht)
            choose(sieButton, Qt::Key_Left);
    }
    QRadioButton *checked = erSucht ? erButton : sieButton;
    findControl(shown, from.toLatin1().constData())->setFocus(Qt::TabFocusReason);
    QTest::keyClick(
        QApplication::focusWidget(), Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(QApplication::focusWidget(), checked);
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
