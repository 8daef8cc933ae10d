#include "DesignValues.h"
#include "FindControl.h"
#include "Panel.h"
#include "ProgramUnderTest.h"
#include "Settings.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <QTextEdit>
#include <algorithm>

using namespace Qt::StringLiterals;

// The built windows against the design's own numbers and texts (DesignValues.h): every control's
// place, size, caption and font, the windows' captions, the menu, the tab orders and the question
// field's colours.
class TestDesignValues : public QObject, private ProgramUnderTest
{
    Q_OBJECT

public:
    TestDesignValues()
        : ProgramUnderTest({0, 1, 2, 0}) // row 1 is right
    { }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void controls_data();
    void controls();
    void windows_data();
    void windows();
    void menuItems_data();
    void menuItems();
    void tabOrders_data();
    void tabOrders();
    void timers_data();
    void timers();
    void questionFieldOnTheLightPalette();
};

Q_DECLARE_METATYPE(design::Control)
Q_DECLARE_METATYPE(design::Window)

namespace {

QString letterSpaced(const QString &text)
{
    QString spaced;
    for (const QChar c : text)
        spaced += c + u' ';
    return spaced;
}

QString expectedCaption(const design::Control &control)
{
    switch (control.caption) {
    case design::Caption::Fixed:
        return QString::fromUtf16(control.text);
    case design::Caption::EditorsMail:
        return letterSpaced(settings::editorsMail());
    case design::Caption::AuthorName:
        return settings::authorName();
    case design::Caption::AuthorMail:
        return settings::authorMail();
    case design::Caption::None:
        break;
    }
    return {};
}

QString shownCaption(const QWidget *widget)
{
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (auto *box = qobject_cast<const QTextEdit *>(widget))
        return box->toPlainText();
    if (auto *panel = qobject_cast<const Panel *>(widget))
        return panel->caption();
    qFatal("%s shows no caption", qPrintable(widget->objectName()));
}

// The design's typeface or a metric-compatible font that stands in for it.
QStringList familiesOf(design::Face face)
{
    return face == design::Face::Serif
        ? QStringList {u"Times New Roman"_s, u"Liberation Serif"_s, u"Tinos"_s, u"Nimbus Roman"_s}
        : QStringList {
            u"MS Sans Serif"_s, u"Liberation Sans"_s, u"Arimo"_s, u"Arial"_s, u"Nimbus Sans"_s};
}

QWidget *clientArea(QWidget *window)
{
    if (auto *main = qobject_cast<QMainWindow *>(window))
        return main->centralWidget();
    return window;
}

} // namespace

void TestDesignValues::initTestCase()
{
    prepareApplication();
    startProgram();
    // A window takes its fonts when it is first shown.
    for (QWidget *w : QList<QWidget *> {
             &program->FrmSplash, &program->Form1, &program->AboutBox, &program->FrmTraining})
        w->show();
}

void TestDesignValues::cleanupTestCase()
{
    endProgram();
}

void TestDesignValues::controls_data()
{
    QTest::addColumn<design::Control>("control");
    for (const design::Control &control : design::kControls)
        QTest::addRow("%s.%s", control.window, control.name) << control;
}

void TestDesignValues::controls()
{
    QFETCH(design::Control, control);
    QWidget *window = this->window(QString::fromLatin1(control.window));
    const QWidget *widget = findControl(*window, control.name);

    const QWidget *parent = widget->parentWidget();
    if (control.parent == "window"_ba)
        QCOMPARE(parent, clientArea(window));
    else
        QCOMPARE(parent->objectName(), QString::fromLatin1(control.parent));

    if (control.growsToCaption) {
        QCOMPARE(widget->pos(), control.geometry.topLeft());
        QCOMPARE(widget->height(), control.geometry.height());
        QVERIFY(widget->width() >= control.geometry.width());
    } else {
        QCOMPARE(widget->geometry(), control.geometry);
    }

    if (control.caption != design::Caption::None)
        QCOMPARE(shownCaption(widget), expectedCaption(control));

    const QFont font = widget->font();
    QCOMPARE(font.pixelSize(), control.pixels);
    QCOMPARE(font.bold(), control.bold);
    const QStringList families = familiesOf(control.face);
    QVERIFY2(families.contains(font.family()),
        qPrintable(u"asks for %1, not %2"_s.arg(font.family(), families.join(u" or "_s))));
    // Qt adds the foundry where several foundries make a family ("Nimbus Sans [urw]").
    const QString resolved = QFontInfo(font).family().section(u" ["_s, 0, 0);
    QStringList installed = QFontDatabase::families();
    for (QString &family : installed)
        family = family.section(u" ["_s, 0, 0);
    if (std::none_of(families.begin() + 1, families.end(),
            [&installed](const QString &family) { return installed.contains(family); }))
        QSKIP(qPrintable(u"none of %1 is installed"_s.arg(families.sliced(1).join(u", "_s))));
    QVERIFY2(families.contains(resolved), qPrintable(u"drawn in %1"_s.arg(resolved)));
}

void TestDesignValues::windows_data()
{
    QTest::addColumn<design::Window>("window");
    for (const design::Window &window : design::kWindows)
        QTest::newRow(window.name) << window;
}

void TestDesignValues::windows()
{
    QFETCH(design::Window, window);
    QWidget *w = this->window(QString::fromLatin1(window.name));
    if (window.caption)
        QCOMPARE(w->windowTitle(), QString::fromUtf16(window.caption));
    QCOMPARE(clientArea(w)->size(), window.clientArea);
    QCOMPARE(w->font().pixelSize(), 11);
    QVERIFY(familiesOf(design::Face::Sans).contains(w->font().family()));
}

void TestDesignValues::menuItems_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<int>("position");
    for (const design::MenuItem &item : design::kMenu)
        QTest::newRow(item.name) << QString::fromLatin1(item.name)
                                 << QString::fromUtf16(item.caption)
                                 << QString::fromLatin1(item.parent) << item.position;
}

void TestDesignValues::menuItems()
{
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(QString, parent);
    QFETCH(int, position);
    const TForm1 &lexicon = program->Form1;
    // A sub-menu is an item of its parent through its menu action.
    const QAction *action = nullptr;
    if (const auto *menu = lexicon.findChild<QMenu *>(item))
        action = menu->menuAction();
    else
        action = lexicon.findChild<QAction *>(item);
    QVERIFY2(action, qPrintable(item));
    // The caption as drawn: a mnemonic's marker is not shown.
    QCOMPARE(QString(action->text()).remove(u'&'), caption);

    const QWidget *container = parent == u"mnuMain"_s
        ? static_cast<const QWidget *>(lexicon.menuBar())
        : findControl<QMenu>(lexicon, parent.toLatin1().constData());
    QCOMPARE(lexicon.menuBar()->objectName(), u"mnuMain"_s);
    QList<QAction *> items = container->actions();
    items.removeIf([](const QAction *a) { return a->isSeparator(); });
    QCOMPARE(items.indexOf(action), position);
}

void TestDesignValues::timers_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("timer");
    QTest::addColumn<int>("interval");
    for (const design::Timer &timer : design::kTimers)
        QTest::addRow("%s %s", timer.window, timer.name)
            << QString::fromLatin1(timer.window) << QString::fromLatin1(timer.name)
            << timer.interval;
}

// Each timer ticks at the design's interval, whatever a measurement on the clock would allow.
void TestDesignValues::timers()
{
    QFETCH(QString, window);
    QFETCH(QString, timer);
    QFETCH(int, interval);
    const QList<QTimer *> found
        = this->window(window)->findChildren<QTimer *>(timer, Qt::FindDirectChildrenOnly);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first()->interval(), interval);
}

void TestDesignValues::tabOrders_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("answered");     // the quiz after an answer: "Weiter" is enabled
    QTest::addColumn<QStringList>("order"); // from the first control, Tab after Tab, round again

    // The term list, the text box, the category, then the links.
    QTest::newRow("lexicon") << u"Form1"_s << false
                             << QStringList {u"lstSieSuchtLeft"_s, u"memoTranslation"_s,
                                    u"chkSieSucht"_s, u"lblMail"_s, u"Image1"_s,
                                    u"lstSieSuchtLeft"_s};
    // The category, the answers, then "Weiter" before "Beenden".
    QTest::newRow("quiz, asking") << u"FrmTraining"_s << false
                                  << QStringList {u"rbtnSieSucht"_s, u"RadioButton1"_s, u"cmdEnd"_s,
                                         u"rbtnSieSucht"_s};
    QTest::newRow("quiz, answered")
        << u"FrmTraining"_s << true
        << QStringList {u"rbtnSieSucht"_s, u"cmdNext"_s, u"cmdEnd"_s, u"rbtnSieSucht"_s};
    QTest::newRow("about") << u"AboutBox"_s << false
                           << QStringList {u"Label3"_s, u"OKButton"_s, u"Label3"_s};
}

void TestDesignValues::tabOrders()
{
    QFETCH(QString, window);
    QFETCH(bool, answered);
    QFETCH(QStringList, order);
    QWidget *w = this->window(window);
    if (w == &program->FrmTraining) {
        program->FrmTraining.StartTraining();
        if (answered)
            QTest::mouseClick(findControl(*w, "RadioButton1"), Qt::LeftButton);
    }
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    findControl(*w, order.first().toLatin1().constData())->setFocus(Qt::TabFocusReason);
    QStringList visited {QApplication::focusWidget()->objectName()};
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, order);
}

void TestDesignValues::questionFieldOnTheLightPalette()
{
    // Before any question, the field is empty: what it draws inside its frame is its background,
    // the desktop's highlighted-text colour.
    const QColor highlightedText = QApplication::palette().color(QPalette::HighlightedText);
    QVERIFY(highlightedText != QApplication::palette().color(QPalette::Highlight));
    Program fresh(launcher, cursor, random);
    fresh.FrmTraining.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh.FrmTraining));
    auto *field = findControl<Panel>(fresh.FrmTraining, "pnlVok");
    QCOMPARE(field->color(), highlightedText);
    const QImage drawn = field->grab().toImage();
    QCOMPARE(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2), highlightedText);
    QCOMPARE(drawn.pixelColor(4, 4), highlightedText);
}

QTEST_MAIN(TestDesignValues)
#include "tst_designvalues.moc"
