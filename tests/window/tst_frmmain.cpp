#include "DesignColours.h"
#include "FindControl.h"
#include "FixedCursor.h"
#include "Fonts.h"
#include "Lexicon.h"
#include "LinkTexts.h"
#include "MeaningPadding.h"
#include "Panel.h"
#include "RecordingLauncher.h"
#include "Settings.h"
#include "SimulatedDrop.h"
#include "UFrmMain.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

using namespace Qt::StringLiterals;

class TestFrmMain : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithNothingClicked();
    void termRowsAreThirteenPixelsHigh();
    void clickingATermShowsItsMeaningPadded();
    void paddingFollowsTheBoxsOwnLineBreaks();
    void categorySwitch_data();
    void categorySwitch();
    void sameTermHasItsOwnMeaningPerCategory();
    void arrowKeysSelectTerms();
    void pastingNothingChangesNothing_data();
    void pastingNothingChangesNothing();
    void pastedTextIsInserted_data();
    void pastedTextIsInserted();
    void typedTextIsDiscarded_data();
    void typedTextIsDiscarded();
    void menuCommands();

    void links_data();
    void links();
    void bannerLightsOnlyFromButtonFace();
    void mailLabelUnderlinesOnly();
    void timerDarkensOnceThePointerLeaves_data();
    void timerDarkensOnceThePointerLeaves();
    void mailLabelShowsTheAddressLetterSpaced();

private:
    template <typename T> T *child(const char *name) const { return findControl<T>(*form, name); }
    QString memo() const { return child<QTextEdit>("memoTranslation")->toPlainText(); }
    void clickTerm(const char *list, int row, Qt::MouseButton button = Qt::LeftButton,
        Qt::KeyboardModifiers modifiers = {});
    void typeIntoMemo(const QString &text);
    void pasteAfterAMeaning(const QString &way, const QString &carried);
    QColor buttonFace() const { return form->palette().color(QPalette::Button); }

    RecordingLauncher launcher;
    FixedCursor cursor;
    TForm1 *form = nullptr;
};

namespace {

const QString kNothing = u"\n\nNoch nix angeklickt"_s;

QString padded(const QString &text, int emptyLines = 2)
{
    return QString(emptyLines, u'\n') + text;
}

void moveMouseOver(QWidget *widget, QPoint at = {2, 2})
{
    QMouseEvent move(
        QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

void TestFrmMain::init()
{
    launcher.launched.clear();
    cursor.position = {-10000, -10000};
    form = new TForm1(launcher, cursor);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
}

void TestFrmMain::cleanup()
{
    delete form;
    form = nullptr;
}

void TestFrmMain::clickTerm(
    const char *list, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    auto *terms = child<QListWidget>(list);
    terms->scrollToItem(terms->item(row));
    QTest::mouseClick(
        terms->viewport(), button, modifiers, terms->visualItemRect(terms->item(row)).center());
}

void TestFrmMain::typeIntoMemo(const QString &text)
{
    auto *box = child<QTextEdit>("memoTranslation");
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, text);
}

void TestFrmMain::startsWithNothingClicked()
{
    QCOMPARE(form->windowTitle(), u"ZORVANO - Zwinkerbuch"_s);
    QCOMPARE(memo(), kNothing);
    QVERIFY(child<QRadioButton>("chkSieSucht")->isChecked());
    QVERIFY(!child<QRadioButton>("chkErSucht")->isChecked());
    QVERIFY(child<QListWidget>("lstSieSuchtLeft")->isVisible());
    QVERIFY(!child<QListWidget>("lstErSuchtLeft")->isVisible());
    QVERIFY(!child<QListWidget>("lstSieSuchtRight")->isVisible());
    QVERIFY(!child<QListWidget>("lstErSuchtRight")->isVisible());
    QVERIFY(child<QListWidget>("lstSieSuchtLeft")->selectedItems().isEmpty());
    QVERIFY(child<QListWidget>("lstErSuchtLeft")->selectedItems().isEmpty());
    QCOMPARE(form->count(LexiconCategory::SieSucht), 33);
    QCOMPARE(form->count(LexiconCategory::ErSucht), 32);
}

void TestFrmMain::termRowsAreThirteenPixelsHigh()
{
    for (const char *name : {"lstSieSuchtLeft", "lstErSuchtLeft"}) {
        auto *terms = child<QListWidget>(name);
        terms->setFont(fonts::sansSerif(30)); // whatever the font
        for (int row = 0; row < terms->count(); ++row)
            QCOMPARE(terms->visualItemRect(terms->item(row)).height(), 13);
    }
}

void TestFrmMain::clickingATermShowsItsMeaningPadded()
{
    clickTerm("lstSieSuchtLeft", 17);
    QCOMPARE(memo(), padded(u"fett"_s));
    clickTerm("lstSieSuchtLeft", 17); // again: the padding does not pile up
    QCOMPARE(memo(), padded(u"fett"_s));
    clickTerm("lstSieSuchtLeft", 21);
    QCOMPARE(memo(), padded(u"welk"_s));
}

void TestFrmMain::paddingFollowsTheBoxsOwnLineBreaks()
{
    // Whatever the font, the empty lines above a meaning follow from the lines the box itself
    // breaks it into.
    auto *box = child<QTextEdit>("memoTranslation");
    const Lexicon &lexicon = Lexicon::builtIn();
    for (int i = 0; i < lexicon.count(LexiconCategory::SieSucht); ++i) {
        clickTerm("lstSieSuchtLeft", i);
        const QString meaning = lexicon.meaning(LexiconCategory::SieSucht, i);
        const QString text = memo();
        const qsizetype emptyLines = text.size() - meaning.size();
        QCOMPARE(text.mid(emptyLines), meaning);
        QCOMPARE(text.left(emptyLines), QString(emptyLines, u'\n'));
        box->document()->documentLayout(); // lay out before reading the lines
        const int lines = box->document()->lastBlock().layout()->lineCount();
        QVERIFY2(lines >= 1, qPrintable(meaning));
        QCOMPARE(int(emptyLines), meaningPaddingLines(lines));
    }
}

void TestFrmMain::categorySwitch_data()
{
    // Steps: "S<row>" clicks a "Sie sucht Ihn" term, "E<row>" an "Er sucht Sie" term (each in
    // the list then visible), with "^" before it a Ctrl+click, with "R" or "M" before it a right
    // or middle click; "^space" presses Ctrl+Space in the visible list; "s" / "e" checks the
    // category button.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("erListVisible");
    QTest::newRow("to Er without a selection") << QStringList {u"e"_s} << kNothing << true;
    QTest::newRow("to Er after a Sie term") << QStringList {u"S8"_s, u"e"_s} << kNothing << true;
    QTest::newRow("back to Sie shows the earlier Sie term")
        << QStringList {u"S8"_s, u"e"_s, u"s"_s} << padded(u"albern"_s) << false;
    QTest::newRow("each list keeps its own selection")
        << QStringList {u"S8"_s, u"e"_s, u"E6"_s, u"s"_s, u"e"_s}
        << padded(u"kann lesen und schreiben"_s) << true;
    QTest::newRow("the checked button again changes nothing")
        << QStringList {u"S21"_s, u"s"_s} << padded(u"welk"_s) << false;
    QTest::newRow("Ctrl+click on the chosen term keeps it chosen")
        << QStringList {u"S8"_s, u"^S8"_s, u"e"_s, u"s"_s} << padded(u"albern"_s) << false;
    QTest::newRow("Ctrl+click on another term chooses that one")
        << QStringList {u"S8"_s, u"^S17"_s, u"e"_s, u"s"_s} << padded(u"fett"_s) << false;
    QTest::newRow("Ctrl+Space on the chosen term keeps it chosen")
        << QStringList {u"S8"_s, u"^space"_s, u"e"_s, u"s"_s} << padded(u"albern"_s) << false;
    QTest::newRow("a right click chooses nothing")
        << QStringList {u"S17"_s, u"RS21"_s, u"e"_s, u"s"_s} << padded(u"fett"_s) << false;
    QTest::newRow("a middle click chooses nothing")
        << QStringList {u"S17"_s, u"MS21"_s, u"e"_s, u"s"_s} << padded(u"fett"_s) << false;
    QTest::newRow("a right click on an empty list chooses nothing")
        << QStringList {u"RS21"_s} << kNothing << false;
}

void TestFrmMain::categorySwitch()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    QFETCH(bool, erListVisible);
    const auto visibleList = [this] {
        auto *sie = child<QListWidget>("lstSieSuchtLeft");
        return sie->isVisible() ? sie : child<QListWidget>("lstErSuchtLeft");
    };
    for (QString step : steps) {
        if (step == u"s"_s) {
            QTest::mouseClick(child<QRadioButton>("chkSieSucht"), Qt::LeftButton);
            continue;
        }
        if (step == u"e"_s) {
            QTest::mouseClick(child<QRadioButton>("chkErSucht"), Qt::LeftButton);
            continue;
        }
        if (step == u"^space"_s) {
            visibleList()->setFocus();
            QTest::keyClick(visibleList(), Qt::Key_Space, Qt::ControlModifier);
            continue;
        }
        Qt::MouseButton button = Qt::LeftButton;
        Qt::KeyboardModifiers modifiers;
        if (step.startsWith(u'^'))
            modifiers = Qt::ControlModifier;
        else if (step.startsWith(u'R'))
            button = Qt::RightButton;
        else if (step.startsWith(u'M'))
            button = Qt::MiddleButton;
        if (button != Qt::LeftButton || modifiers)
            step.remove(0, 1);
        const int row = step.mid(1).toInt();
        clickTerm(
            step.startsWith(u'S') ? "lstSieSuchtLeft" : "lstErSuchtLeft", row, button, modifiers);
    }
    QCOMPARE(memo(), shown);
    QCOMPARE(child<QListWidget>("lstErSuchtLeft")->isVisible(), erListVisible);
    QCOMPARE(child<QListWidget>("lstSieSuchtLeft")->isVisible(), !erListVisible);
}

void TestFrmMain::sameTermHasItsOwnMeaningPerCategory()
{
    clickTerm("lstSieSuchtLeft", 1);
    const QString sie = memo();
    QTest::mouseClick(child<QRadioButton>("chkErSucht"), Qt::LeftButton);
    clickTerm("lstErSuchtLeft", 1);
    QCOMPARE(child<QListWidget>("lstErSuchtLeft")->item(1)->text(), u"attraktiv "_s);
    QCOMPARE(child<QListWidget>("lstSieSuchtLeft")->item(1)->text(), u"attraktiv "_s);
    QVERIFY(memo().endsWith(form->meaning(LexiconCategory::ErSucht, 1)));
    QVERIFY(sie.endsWith(form->meaning(LexiconCategory::SieSucht, 1)));
    QVERIFY(memo() != sie);
}

void TestFrmMain::arrowKeysSelectTerms()
{
    auto *terms = child<QListWidget>("lstSieSuchtLeft");
    terms->setFocus(Qt::TabFocusReason);
    QCOMPARE(memo(), kNothing); // focus alone selects nothing
    QTest::keyClick(terms, Qt::Key_Down);
    QCOMPARE(memo(), padded(form->meaning(LexiconCategory::SieSucht, 0)));
    QTest::keyClick(terms, Qt::Key_Down);
    QCOMPARE(memo(), padded(form->meaning(LexiconCategory::SieSucht, 1)));
    QTest::keyClick(terms, Qt::Key_End);
    QCOMPARE(memo(), padded(form->meaning(LexiconCategory::SieSucht, 32)));
}

namespace {

// What a paste or a drop carries: nothing at all, an image only, or text.
QMimeData *carrying(const QString &what)
{
    auto *data = new QMimeData;
    if (what == u"image"_s) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        data->setImageData(image);
    } else if (!what.isEmpty()) {
        data->setText(what);
    }
    return data;
}

} // namespace

// Shows "welk", then pastes what is carried at its end: by a key sequence from the clipboard,
// or by a drop.
void TestFrmMain::pasteAfterAMeaning(const QString &way, const QString &carried)
{
    auto *box = child<QTextEdit>("memoTranslation");
    clickTerm("lstSieSuchtLeft", 21);
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    if (way == u"drop"_s) {
        const std::unique_ptr<QMimeData> data(carrying(carried));
        drop(box->viewport(), data.get());
    } else {
        QGuiApplication::clipboard()->setMimeData(carrying(carried));
        QTest::keySequence(box, QKeySequence(way));
    }
}

void TestFrmMain::pastingNothingChangesNothing_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("carried");
    QTest::newRow("Ctrl+V, empty clipboard") << u"Ctrl+V"_s << QString();
    QTest::newRow("Shift+Insert, empty clipboard") << u"Shift+Ins"_s << QString();
    QTest::newRow("Ctrl+V, an image") << u"Ctrl+V"_s << u"image"_s;
    QTest::newRow("drop of nothing") << u"drop"_s << QString();
    QTest::newRow("drop of an image") << u"drop"_s << u"image"_s;
}

void TestFrmMain::pastingNothingChangesNothing()
{
    QFETCH(QString, way);
    QFETCH(QString, carried);
    pasteAfterAMeaning(way, carried);
    QCOMPARE(memo(), padded(u"welk"_s));
    QVERIFY(child<QTextEdit>("memoTranslation")->isVisible());
}

void TestFrmMain::pastedTextIsInserted_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("text");
    const QString longText = u"sehr lange Bedeutung "_s.repeated(10000);
    QTest::newRow("Ctrl+V") << u"Ctrl+V"_s << u" und sonst?"_s;
    QTest::newRow("Shift+Insert") << u"Shift+Ins"_s << u" und sonst?"_s;
    QTest::newRow("drop") << u"drop"_s << u" und sonst?"_s;
    QTest::newRow("Ctrl+V, a very long text") << u"Ctrl+V"_s << longText;
}

void TestFrmMain::pastedTextIsInserted()
{
    QFETCH(QString, way);
    QFETCH(QString, text);
    pasteAfterAMeaning(way, text);
    QVERIFY(memo().contains(text));
    // The lexicon is not the box: the next click shows the meaning alone again.
    clickTerm("lstSieSuchtLeft", 21);
    QCOMPARE(memo(), padded(u"welk"_s));
}

void TestFrmMain::typedTextIsDiscarded_data()
{
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("shown");
    QTest::newRow("next term click") << u"click 17"_s << padded(u"fett"_s);
    QTest::newRow("click on the selected term") << u"click 21"_s << padded(u"welk"_s);
    QTest::newRow("category switch") << u"switch"_s << kNothing;
}

void TestFrmMain::typedTextIsDiscarded()
{
    QFETCH(QString, then);
    QFETCH(QString, shown);
    clickTerm("lstSieSuchtLeft", 21);
    typeIntoMemo(u" und sonst?"_s);
    QVERIFY(memo().endsWith(u"welk und sonst?"_s));
    if (then == u"switch"_s)
        QTest::mouseClick(child<QRadioButton>("chkErSucht"), Qt::LeftButton);
    else
        clickTerm("lstSieSuchtLeft", then.mid(6).toInt());
    QCOMPARE(memo(), shown);
    QCOMPARE(form->meaning(LexiconCategory::SieSucht, 21), u"welk"_s);
}

void TestFrmMain::menuCommands()
{
    QSignalSpy training(form, &TForm1::trainingRequested);
    QSignalSpy about(form, &TForm1::aboutRequested);
    QSignalSpy closed(form, &TForm1::closed);

    child<QAction>("Info1")->trigger();
    QCOMPARE(about.size(), 1);
    QVERIFY(form->isVisible());

    // The window is hidden by the time the quiz is asked to start.
    connect(form, &TForm1::trainingRequested, this, [this] { QVERIFY(!form->isVisible()); });
    child<QAction>("VokabelTrainer1")->trigger();
    QCOMPARE(training.size(), 1);
    QVERIFY(!form->isVisible());

    form->show();
    child<QAction>("Beenden1")->trigger();
    QCOMPARE(closed.size(), 1);
    QVERIFY(!form->isVisible());
}

void TestFrmMain::links_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("text");
    QTest::addColumn<ShowMode>("mode");
    QTest::newRow("banner") << u"Image1"_s << links::publisherPage() << ShowMode::Show;
    QTest::newRow("mail label") << u"lblMail"_s << links::editorsMail() << ShowMode::ShowNormal;
    QTest::newRow("Wörter vorschlagen")
        << u"Vokabelnvorschlagen1"_s << links::suggestionMail() << ShowMode::ShowNormal;
}

void TestFrmMain::links()
{
    QFETCH(QString, trigger);
    QFETCH(QString, text);
    QFETCH(ShowMode, mode);
    if (auto *action = form->findChild<QAction *>(trigger))
        action->trigger();
    else
        QTest::mouseClick(form->findChild<QWidget *>(trigger), Qt::LeftButton);
    QCOMPARE(launcher.launched.size(), 1);
    QCOMPARE(launcher.launched.first().owner, form);
    QCOMPARE(launcher.launched.first().text, text);
    QCOMPARE(launcher.launched.first().mode, mode);
}

void TestFrmMain::bannerLightsOnlyFromButtonFace()
{
    auto *frame = child<Panel>("Panel2");
    QCOMPARE(frame->color(), buttonFace());
    moveMouseOver(frame); // the frame's margin is not the picture
    QCOMPARE(frame->color(), buttonFace());
    moveMouseOver(child<QWidget>("Image1"));
    const QString wrong = wrongColour(frame->color(), QColor(0, 0, 255), buttonFace(), 3.0);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    frame->setColor(Qt::green);
    moveMouseOver(child<QWidget>("Image1"));
    QCOMPARE(frame->color(), QColor(Qt::green));
}

void TestFrmMain::mailLabelUnderlinesOnly()
{
    auto *mail = child<QLabel>("lblMail");
    QFont font = mail->font();
    QVERIFY(!font.underline() && !font.bold() && !font.italic() && !font.strikeOut());
    moveMouseOver(mail);
    font = mail->font();
    QVERIFY(font.underline());
    QVERIFY(!font.bold() && !font.italic() && !font.strikeOut());
    QCOMPARE(font.pixelSize(), 11);
}

void TestFrmMain::timerDarkensOnceThePointerLeaves_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("offset"); // from the control's top-left; W, H = its size
    QTest::addColumn<bool>("staysLit");
    for (const QString &control : {u"Image1"_s, u"lblMail"_s}) {
        const auto row = [&](const char *what) -> QTestData & {
            return QTest::addRow("%s %s", qPrintable(control), what) << control;
        };
        // -1 and -2 in the offset stand for the width or height and one past it.
        row("inside") << QPoint(5, 5) << true;
        row("on the left edge") << QPoint(0, 5) << true;
        row("on the top edge") << QPoint(5, 0) << true;
        row("on left + width") << QPoint(-1, 5) << true;
        row("on top + height") << QPoint(5, -1) << true;
        row("one left of it") << QPoint(-3, 5) << false;
        row("one above it") << QPoint(5, -3) << false;
        row("one right of it") << QPoint(-2, 5) << false;
        row("one below it") << QPoint(5, -2) << false;
    }
    QTest::newRow("banner: in the frame's margin") << u"Image1"_s << QPoint(-4, 5) << false;
}

void TestFrmMain::timerDarkensOnceThePointerLeaves()
{
    QFETCH(QString, control);
    QFETCH(QPoint, offset);
    QFETCH(bool, staysLit);
    auto *widget = form->findChild<QWidget *>(control);
    const auto coordinate = [](int value, int size) {
        switch (value) {
        case -1:
            return size;
        case -2:
            return size + 1;
        case -3:
            return -1;
        case -4:
            return -2;
        default:
            return value;
        }
    };
    const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
    cursor.position = topLeft
        + QPoint(coordinate(offset.x(), widget->width()), coordinate(offset.y(), widget->height()));

    moveMouseOver(widget);
    const auto lit = [&] {
        return control == u"Image1"_s
            ? wrongColour(child<Panel>("Panel2")->color(), QColor(0, 0, 255), buttonFace(), 3.0)
                  .isEmpty()
            : child<QLabel>("lblMail")->font().underline();
    };
    QVERIFY(lit());
    form->Timer1Timer();
    QCOMPARE(lit(), staysLit);
    form->Timer1Timer(); // every tick applies the same test
    QCOMPARE(lit(), staysLit);
    if (!staysLit) {
        QCOMPARE(child<Panel>("Panel2")->color(), buttonFace());
        QVERIFY(!child<QLabel>("lblMail")->font().underline());
    }
}

void TestFrmMain::mailLabelShowsTheAddressLetterSpaced()
{
    auto *mail = child<QLabel>("lblMail");
    QCOMPARE(mail->text(), links::letterSpaced(settings::editorsMail()));
    QVERIFY(mail->text().endsWith(u' '));
    QVERIFY(mail->toolTip().isEmpty());
    QCOMPARE(mail->cursor().shape(), Qt::PointingHandCursor);
    const QString wrong = wrongColour(mail->palette().color(QPalette::WindowText),
        QColor(0, 0, 255), child<Panel>("pnlBase")->color(), 4.5);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QVERIFY(mail->alignment() & Qt::AlignRight);
    QCOMPARE(child<QLabel>("Image1")->toolTip(), settings::publisherHome());
    QCOMPARE(child<QLabel>("Image1")->cursor().shape(), Qt::PointingHandCursor);
}

QTEST_MAIN(TestFrmMain)
#include "tst_frmmain.moc"
