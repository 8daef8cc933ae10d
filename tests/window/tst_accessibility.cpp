#include "LinkTexts.h"
#include "ProgramUnderTest.h"
#include "Settings.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

using namespace Qt::StringLiterals;

// What a screen reader finds: every control a user can reach has a German name (and the right
// role), links can be pressed, the quiz names its question and answers and announces verdicts.
class TestAccessibility : public QObject, private ProgramUnderTest
{
    Q_OBJECT

public:
    TestAccessibility()
        : ProgramUnderTest({0, 1, 2, 0})
    { }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void names_data();
    void names();
    void everyControlIsInTheTree();
    void linksCanBePressed_data();
    void linksCanBePressed();
    void quizIsReadAloud();
    void aNewCategorysQuestionIsReadWithIt();
    void termsCarryTheirMeanings();
    void listsAreTheirEntries();
    void theCaretStandsAtTheMeaning();
    void theMeaningBoxIsReadAndEditedWithinItsText();
    void characterPlacesWithinTheText_data();
    void characterPlacesWithinTheText();
    void answerTextsLabelTheirButtonsOnly_data();
    void answerTextsLabelTheirButtonsOnly();
    void theMeaningIsGerman();
    void aboutWindowDescribesItsContent();
    void splashIsANotificationNamedByTheProgram();

private:
    QAccessibleInterface *interface(const QString &window, const QString &control) const;
};

namespace {

void collectNames(QAccessibleInterface *node, QStringList &names)
{
    if (!node)
        return;
    names << node->text(QAccessible::Name);
    for (int i = 0; i < node->childCount(); ++i)
        collectNames(node->child(i), names);
}

} // namespace

void TestAccessibility::initTestCase()
{
    prepareApplication();
}

void TestAccessibility::init()
{
    startProgram();
    launcher.launched.clear();
}

void TestAccessibility::cleanup()
{
    endProgram();
}

QAccessibleInterface *TestAccessibility::interface(
    const QString &window, const QString &control) const
{
    QWidget *widget = control.isEmpty() ? this->window(window)
                                        : this->window(window)->findChild<QWidget *>(control);
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

void TestAccessibility::names_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    const auto add
        = [](const char *window, const char *control, const QString &name, QAccessible::Role role) {
              QTest::addRow("%s.%s", window, control)
                  << QString::fromLatin1(window) << QString::fromLatin1(control) << name << role;
          };
    add("Form1", "lstSieSuchtLeft", u"Begriffe: Sie sucht Ihn"_s, QAccessible::List);
    add("Form1", "lstErSuchtLeft", u"Begriffe: Er sucht Sie"_s, QAccessible::List);
    add("Form1", "memoTranslation", u"Bedeutung"_s, QAccessible::EditableText);
    add("Form1", "chkSieSucht", u"Sie sucht Ihn"_s, QAccessible::RadioButton);
    add("Form1", "chkErSucht", u"Er sucht Sie"_s, QAccessible::RadioButton);
    add("Form1", "lblMail", u"E-Mail an die Redaktion"_s, QAccessible::Link);
    add("Form1", "Image1", u"Webseite des Verlags"_s, QAccessible::Link);
    add("FrmTraining", "rbtnSieSucht", u"Sie sucht Ihn"_s, QAccessible::RadioButton);
    add("FrmTraining", "rbtnErSucht", u"Er sucht Sie"_s, QAccessible::RadioButton);
    add("FrmTraining", "LblAnzeige", u"0 von 0"_s, QAccessible::StaticText);
    add("FrmTraining", "cmdNext", u"Weiter"_s, QAccessible::Button);
    add("FrmTraining", "cmdEnd", u"Beenden"_s, QAccessible::Button);
    add("AboutBox", "Label3", u"E-Mail an den Autor"_s, QAccessible::Link);
    add("AboutBox", "OKButton", u"OK"_s, QAccessible::Button);
    QTest::newRow("the quiz is a window")
        << u"FrmTraining"_s << QString() << u"ZORVANO - Kontakt Training"_s << QAccessible::Window;
    QTest::newRow("the lexicon is a window")
        << u"Form1"_s << QString() << u"ZORVANO - Zwinkerbuch"_s << QAccessible::Window;
}

void TestAccessibility::names()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    // A window is read as a screen reader reads it, shown: from Qt 6.11 on, its name is its native
    // window's title, which a window never shown does not have yet.
    if (control.isEmpty())
        this->window(window)->show();
    QAccessibleInterface *node = interface(window, control);
    QVERIFY(node);
    QCOMPARE(node->text(QAccessible::Name), name);
    QCOMPARE(node->role(), role);
}

void TestAccessibility::everyControlIsInTheTree()
{
    program->FrmTraining.StartTraining();
    QStringList lexicon;
    collectNames(QAccessible::queryAccessibleInterface(&program->Form1), lexicon);
    for (const QString &name :
        {u"Datei"_s, u"Info"_s, u"Begriffe: Sie sucht Ihn"_s, u"Bedeutung"_s, u"Sie sucht Ihn"_s,
            u"Er sucht Sie"_s, u"E-Mail an die Redaktion"_s, u"Webseite des Verlags"_s})
        QVERIFY2(lexicon.contains(name), qPrintable(name));

    QStringList quiz;
    collectNames(QAccessible::queryAccessibleInterface(&program->FrmTraining), quiz);
    for (const QString &name : {u"Weiter"_s, u"Beenden"_s, u"0 von 0"_s})
        QVERIFY2(quiz.contains(name), qPrintable(name));
    QVERIFY(quiz.contains(u"Frage: "_s + program->Form1.term(LexiconCategory::SieSucht, 2)));

    QStringList about;
    collectNames(QAccessible::queryAccessibleInterface(&program->AboutBox), about);
    QVERIFY(about.contains(u"E-Mail an den Autor"_s));
    QVERIFY(about.contains(u"OK"_s));
}

void TestAccessibility::linksCanBePressed_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::newRow("banner") << u"Form1"_s << u"Image1"_s << links::publisherPage();
    QTest::newRow("mail label") << u"Form1"_s << u"lblMail"_s << links::editorsMail();
    QTest::newRow("author's mail") << u"AboutBox"_s << u"Label3"_s << links::authorMail();
}

void TestAccessibility::linksCanBePressed()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, text);
    QAccessibleActionInterface *actions = interface(window, control)->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(launcher.launched.size(), 1);
    QCOMPARE(launcher.launched.first().text, text);
    QCOMPARE(launcher.launched.first().owner, &program->Form1);
}

void TestAccessibility::quizIsReadAloud()
{
    program->FrmTraining.StartTraining();
    QWidget &quiz = program->FrmTraining;
    const auto name = [&quiz](const char *control) {
        return QAccessible::queryAccessibleInterface(
            quiz.findChild<QWidget *>(QString::fromLatin1(control)))
            ->text(QAccessible::Name);
    };
    const TForm1 &lexicon = program->Form1;
    const auto sie = LexiconCategory::SieSucht;
    QCOMPARE(name("pnlVok"), u"Frage: "_s + lexicon.term(sie, 2));
    // The answers' group is named by the score, as a count, and the question: a screen reader
    // says both as the focus enters the answers, and the role of one group only; the panel that
    // holds it and the score label has no name, and stays out of the way.
    QCOMPARE(name("pnlChkBox"), u"0 von 0. Frage: "_s + lexicon.term(sie, 2));
    QCOMPARE(interface(u"FrmTraining"_s, u"pnlChkBox"_s)->role(), QAccessible::Grouping);
    QCOMPARE(name("pnlback"), QString());
    // Each answer text is the label of its radio button, which carries the text as its name:
    // the label has no name of its own, so a review of the window reads the text once.
    const auto relations
        = interface(u"FrmTraining"_s, u"Label1"_s)->relations(QAccessible::AllRelations);
    QCOMPARE(relations.size(), 1);
    QCOMPARE(relations.first().first->object(), quiz.findChild<QWidget *>(u"RadioButton1"_s));
    QCOMPARE(relations.first().second, QAccessible::Labelled);
    QCOMPARE(name("Label1"), QString());
    // The marker beside the right row has a name a review of the window reads.
    QCOMPARE(name("ImgHand"), u"Richtige Antwort"_s);
    QCOMPARE(name("RadioButton1"), lexicon.meaning(sie, 2));
    QCOMPARE(name("RadioButton2"), lexicon.meaning(sie, 3));
    QCOMPARE(name("RadioButton3"), lexicon.meaning(sie, 4));

    // The score label's name is what it shows, the score read as a count, which Qt announces as
    // it changes; the real-window accessibility test hears it over AT-SPI.
    QTest::mouseClick(quiz.findChild<QWidget *>(u"RadioButton1"_s), Qt::LeftButton);
    QCOMPARE(name("LblAnzeige"), u"Richtig"_s);
    // The verdict is read with "Weiter", where answering moves the focus.
    QCOMPARE(
        interface(u"FrmTraining"_s, u"cmdNext"_s)->text(QAccessible::Description), u"Richtig"_s);

    random.draws = {7, 28, 14, 1};
    random.next = 0;
    QTest::mouseClick(quiz.findChild<QWidget *>(u"cmdNext"_s), Qt::LeftButton);
    QCOMPARE(name("LblAnzeige"), u"1 von 1"_s);
    QCOMPARE(quiz.findChild<QLabel *>(u"LblAnzeige"_s)->text(), u"1 / 1"_s);
    QCOMPARE(name("pnlChkBox"), u"1 von 1. Frage: "_s + lexicon.term(sie, 30));
    QCOMPARE(name("RadioButton2"), lexicon.meaning(sie, 30));
    QCOMPARE(name("pnlVok"), u"Frage: "_s + lexicon.term(sie, 30));

    // After a wrong answer "Weiter" reads the right one too, beside which the marker stands.
    QTest::mouseClick(quiz.findChild<QWidget *>(u"RadioButton1"_s), Qt::LeftButton);
    QCOMPARE(interface(u"FrmTraining"_s, u"cmdNext"_s)->text(QAccessible::Description),
        u"Falsch. Richtig ist: "_s + lexicon.meaning(sie, 30));
}

// The focus stays with the categories as they change: the question a change of category draws,
// and its answers, are read with the chosen category; the next question drawn otherwise is not.
void TestAccessibility::aNewCategorysQuestionIsReadWithIt()
{
    program->FrmTraining.StartTraining();
    QWidget &quiz = program->FrmTraining;
    const auto description = [this](const char *control) {
        return interface(u"FrmTraining"_s, QString::fromLatin1(control))
            ->text(QAccessible::Description);
    };
    QCOMPARE(description("rbtnSieSucht"), QString());
    random.draws = {7, 28, 14, 1}; // positions 9, 30 and 16; row 2
    random.next = 0;
    quiz.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&quiz));
    quiz.findChild<QWidget *>(u"rbtnSieSucht"_s)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(quiz.findChild<QWidget *>(u"rbtnSieSucht"_s), Qt::Key_Right);
    QCOMPARE(quiz.focusWidget(), quiz.findChild<QWidget *>(u"rbtnErSucht"_s));
    const TForm1 &lexicon = program->Form1;
    const auto er = LexiconCategory::ErSucht;
    QCOMPARE(description("rbtnErSucht"),
        u"Frage: "_s + lexicon.term(er, 30).trimmed() + u". Antworten: "_s + lexicon.meaning(er, 9)
            + u"; "_s + lexicon.meaning(er, 30) + u"; "_s + lexicon.meaning(er, 16));
    QCOMPARE(description("rbtnSieSucht"), QString());

    QTest::mouseClick(quiz.findChild<QWidget *>(u"RadioButton1"_s), Qt::LeftButton);
    QTest::mouseClick(quiz.findChild<QWidget *>(u"cmdNext"_s), Qt::LeftButton);
    QCOMPARE(description("rbtnErSucht"), QString());
}

// A chosen term is read with its meaning: "gebildet " is "kann lesen und schreiben".
void TestAccessibility::termsCarryTheirMeanings()
{
    auto *terms = program->Form1.findChild<QListWidget *>(u"lstErSuchtLeft"_s);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(terms);
    QAccessibleInterface *gebildet = list->child(6);
    QCOMPARE(gebildet->text(QAccessible::Name), u"gebildet "_s);
    QCOMPARE(gebildet->text(QAccessible::Description), u"kann lesen und schreiben"_s);
}

// A list box is its entries, each read with its place and state; there is no entry before the
// first or after the last.
void TestAccessibility::listsAreTheirEntries()
{
    const auto lists = program->Form1.findChildren<QListWidget *>();
    QCOMPARE(lists.size(), 4);
    for (QListWidget *terms : lists) {
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(terms);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->childCount(), terms->count());
        QVERIFY(!list->child(-1));
        QVERIFY(!list->child(terms->count()));
        QAccessibleInterface *last = list->child(terms->count() - 1);
        QCOMPARE(last->role(), QAccessible::ListItem);
        QCOMPARE(last->text(QAccessible::Name), terms->item(terms->count() - 1)->text());
        QCOMPARE(list->indexOfChild(last), terms->count() - 1);
        QCOMPARE(last->parent(), list);
    }
    program->Form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program->Form1));
    auto *terms = program->Form1.findChild<QListWidget *>(u"lstSieSuchtLeft"_s);
    terms->setFocus();
    terms->setCurrentRow(17); // "mollig "
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(terms);
    QAccessibleInterface *mollig = list->child(17);
    QVERIFY(mollig->state().selected);
    QVERIFY(!list->child(16)->state().selected);
    QCOMPARE(list->focusChild(), mollig);
    const QRect shown = mollig->rect();
    QCOMPARE(list->childAt(shown.center().x(), shown.center().y()), mollig);
}

// The box's blank padding lines stand above the caret: a screen reader reads the line at the
// caret, the meaning, when the box gets the focus.
void TestAccessibility::theCaretStandsAtTheMeaning()
{
    auto *box = program->Form1.findChild<QTextEdit *>(u"memoTranslation"_s);
    program->Form1.show();
    QCOMPARE(box->toPlainText(), u"\n\nNoch nix angeklickt"_s);
    QCOMPARE(box->textCursor().position(), 2);
    auto *terms = program->Form1.findChild<QListWidget *>(u"lstSieSuchtLeft"_s);
    terms->setCurrentRow(17); // "mollig "
    QCOMPARE(box->toPlainText(), u"\n\nfett"_s);
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(box)->textInterface();
    int start = 0;
    int end = 0;
    QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end),
        u"fett"_s);
}

// A line, as a screen reader reads the line at the caret, is all of a meaning the box shows
// wrapped; edits keep to the box's text and rules, whatever positions they name.
void TestAccessibility::theMeaningBoxIsReadAndEditedWithinItsText()
{
    auto *box = program->Form1.findChild<QTextEdit *>(u"memoTranslation"_s);
    program->Form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program->Form1));
    const QString meaning = u"lacht über ihre Witze, bevor sie zu Ende erzählt sind"_s;
    box->setPlainText(u"\n\n"_s + meaning);
    box->document()->documentLayout(); // lay out, as painting would
    QVERIFY(box->document()->lastBlock().layout()->lineCount() > 1);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
    QAccessibleTextInterface *text = accessible->textInterface();
    int start = 0;
    int end = 0;
    QCOMPARE(text->textAtOffset(2, QAccessible::LineBoundary, &start, &end), meaning);
    QCOMPARE(start, 2);
    QCOMPARE(end, text->characterCount());

    QAccessibleEditableTextInterface *edit = accessible->editableTextInterface();
    edit->insertText(1'000'000, u"!"_s);
    edit->deleteText(-3, 2);
    QCOMPARE(text->text(-5, 1'000'000), meaning + u'!');
    QCOMPARE(text->characterCount(), meaning.size() + 1);
    edit->replaceText(1'000'000, -1, u"x"_s.repeated(5'000));
    QCOMPARE(box->toPlainText(), u"x"_s.repeated(1'000));
    box->setReadOnly(true);
    edit->insertText(0, u"y"_s);
    QCOMPARE(box->toPlainText(), u"x"_s.repeated(1'000));
}

void TestAccessibility::characterPlacesWithinTheText_data()
{
    // In "\n\nfett": a place outside the text has no rectangle; the end of the text, where the
    // caret stands after the last letter, has one.
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("placed");
    QTest::newRow("before the text") << -1 << false;
    QTest::newRow("the first line") << 0 << true;
    QTest::newRow("the last letter") << 5 << true;
    QTest::newRow("the end of the text") << 6 << true;
    QTest::newRow("after the end") << 7 << false;
}

void TestAccessibility::characterPlacesWithinTheText()
{
    QFETCH(int, offset);
    QFETCH(bool, placed);
    auto *box = program->Form1.findChild<QTextEdit *>(u"memoTranslation"_s);
    program->Form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program->Form1));
    box->setPlainText(u"\n\nfett"_s);
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(box)->textInterface();
    QCOMPARE(text->characterCount(), 6);
    const QRect rect = text->characterRect(offset);
    QCOMPARE(rect.isValid(), placed);
    if (!placed)
        return;
    // Where the caret stands at that place, on the screen.
    QTextCursor at(box->document());
    at.setPosition(offset);
    const QRect caret = box->cursorRect(at);
    QCOMPARE(rect.topLeft(), box->viewport()->mapToGlobal(caret.topLeft()));
    QCOMPARE(rect.height(), caret.height());
}

void TestAccessibility::answerTextsLabelTheirButtonsOnly_data()
{
    QTest::addColumn<int>("asked"); // QAccessible::Relation flags
    QTest::addColumn<bool>("labelled");
    QTest::newRow("all") << int(QAccessible::AllRelations) << true;
    QTest::newRow("labelled") << int(QAccessible::Labelled) << true;
    QTest::newRow("labelled or controlled")
        << int(QAccessible::Labelled | QAccessible::Controlled) << true;
    QTest::newRow("label") << int(QAccessible::Label) << false;
    QTest::newRow("controller") << int(QAccessible::Controller) << false;
    QTest::newRow("controlled") << int(QAccessible::Controlled) << false;
}

// An answer's text is the label of its radio button, and says so only when asked for what it
// labels.
void TestAccessibility::answerTextsLabelTheirButtonsOnly()
{
    QFETCH(int, asked);
    QFETCH(bool, labelled);
    program->FrmTraining.StartTraining();
    QWidget *button = program->FrmTraining.findChild<QWidget *>(u"RadioButton2"_s);
    const auto relations
        = interface(u"FrmTraining"_s, u"Label2"_s)->relations(QAccessible::Relation(asked));
    QCOMPARE(relations.size(), labelled ? 1 : 0);
    if (labelled) {
        QCOMPARE(relations.first().first->object(), button);
        QCOMPARE(relations.first().second, QAccessible::Labelled);
    }
}

// A screen reader speaks the meaning in German whatever the session's language: its text says so,
// and so does the application's locale.
void TestAccessibility::theMeaningIsGerman()
{
    auto *box = program->Form1.findChild<QTextEdit *>(u"memoTranslation"_s);
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(box)->textInterface();
    int start = -1;
    int end = -1;
    QCOMPARE(text->attributes(2, &start, &end), u"language:de-DE;"_s);
    QCOMPARE(start, 0);
    QCOMPARE(end, text->characterCount());
    QCOMPARE(QLocale().name(), u"de_DE"_s);
}

// A dialog's description is read as it opens: the about window's is what it shows.
void TestAccessibility::aboutWindowDescribesItsContent()
{
    const QString description = interface(u"AboutBox"_s, QString())->text(QAccessible::Description);
    for (const QString &part : {u"ZORVANO - Zwinkerbuch"_s, u"Freeware"_s, u"Version: 1.0"_s,
             u"Programmiert von"_s, settings::authorName(), settings::authorMail()})
        QVERIFY2(description.contains(part), qPrintable(description));
}

void TestAccessibility::splashIsANotificationNamedByTheProgram()
{
    QAccessibleInterface *splash = QAccessible::queryAccessibleInterface(&program->FrmSplash);
    QCOMPARE(splash->role(), QAccessible::Notification);
    QCOMPARE(splash->text(QAccessible::Name), u"ZORVANO - Zwinkerbuch"_s);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
