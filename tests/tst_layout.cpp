/*
 * Compares sizes, parents and positions of the windows' controls with tables of expected values,
 * and checks that captions fit their controls. One Program is built for the whole run, since the
 * tests just read from it. window() turns an object name from a data row into the matching
 * top-level window, and the tests search for controls below it. The tests show no window
 * themselves, so the geometry has to be in place once Program is constructed.
 */
#include "Program.h"
#include "TestDoubles.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>
#include <QMainWindow>
#include <QRadioButton>
#include <QStyle>
#include <QTest>

using namespace Qt::StringLiterals;

// Every window and control stands where the program's design puts it, and no caption is cut off
// in its fixed-size control.
class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void clientAreas_data();
    void clientAreas();
    void controls_data();
    void controls();
    void captionsFit_data();
    void captionsFit();

private:
    QWidget *window(const QString &name) const;

    RecordingLauncher launcher;
    FixedCursor cursor;
    FixedRandom random;
    // Null until initTestCase has called prepareApplication; as a plain member the program would
    // be built before that call.
    Program *program = nullptr;
};

void TestLayout::initTestCase()
{
    prepareApplication();
    program = new Program(launcher, cursor, random);
}

void TestLayout::cleanupTestCase()
{
    delete program;
}

QWidget *TestLayout::window(const QString &name) const
{
    for (QWidget *w : QList<QWidget *> {
             &program->FrmSplash, &program->Form1, &program->AboutBox, &program->FrmTraining}) {
        if (w->objectName() == name)
            return w;
    }
    // qFatal does not return, so this path needs no return value.
    qFatal("no window %s", qPrintable(name));
}

void TestLayout::clientAreas_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("size");
    QTest::newRow("splash") << u"FrmSplash"_s << QSize(329, 197);
    QTest::newRow("lexicon, below its menu") << u"Form1"_s << QSize(644, 421);
    QTest::newRow("about") << u"AboutBox"_s << QSize(261, 180);
    QTest::newRow("training") << u"FrmTraining"_s << QSize(404, 388);
}

void TestLayout::clientAreas()
{
    QFETCH(QString, window);
    QFETCH(QSize, size);
    // The fetched name hides the member function, hence this->.
    QWidget *w = this->window(window);
    // A main window's own height includes the menu bar, so its central widget is measured instead.
    QWidget *client = w;
    if (auto *main = qobject_cast<QMainWindow *>(w))
        client = main->centralWidget();
    QCOMPARE(client->size(), size);
    QCOMPARE(w->minimumSize(), w->maximumSize()); // not resizable
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
}

void TestLayout::controls_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("sizesToCaption");
    // Row names join window and control because names such as Label1 and Image1 occur in several
    // windows. The rectangle is relative to the direct parent, so moving a control to another
    // panel changes its numbers even if it stays put on screen.
    const auto add = [](const char *window, const char *control, const char *parent, QRect r,
                         bool sizesToCaption = false) {
        QTest::addRow("%s.%s", window, control)
            << QString::fromLatin1(window) << QString::fromLatin1(control)
            << QString::fromLatin1(parent) << r << sizesToCaption;
    };
    const bool sizesToCaption = true;
    add("FrmSplash", "Image1", "FrmSplash", {0, 0, 329, 197});

    add("Form1", "pnlBase", "client", {1, 2, 639, 415});
    // The two left lists share one rectangle, so the visible one is decided by the category. The
    // two right lists lie inside memoTranslation: 552 + 78 and 297 + 333 both end at 630. These
    // overlaps are expected values.
    add("Form1", "lstSieSuchtLeft", "pnlBase", {8, 9, 281, 400});
    add("Form1", "lstErSuchtLeft", "pnlBase", {8, 9, 281, 400});
    add("Form1", "lstSieSuchtRight", "pnlBase", {464, 17, 78, 88});
    add("Form1", "lstErSuchtRight", "pnlBase", {552, 17, 78, 88});
    add("Form1", "memoTranslation", "pnlBase", {297, 9, 333, 120});
    add("Form1", "Panel1", "pnlBase", {298, 128, 332, 25});
    add("Form1", "chkSieSucht", "Panel1", {20, 3, 102, 20});
    add("Form1", "chkErSucht", "Panel1", {133, 6, 110, 13});
    add("Form1", "Label1", "pnlBase", {507, 174, 121, 13}, sizesToCaption);
    add("Form1", "lblMail", "pnlBase", {507, 187, 124, 13});
    add("Form1", "Panel2", "pnlBase", {296, 202, 337, 206});
    add("Form1", "Image1", "Panel2", {4, 4, 329, 197});

    add("FrmTraining", "pnlVokBox", "FrmTraining", {1, 1, 401, 385});
    add("FrmTraining", "pnlback", "pnlVokBox", {8, 8, 385, 369});
    add("FrmTraining", "Bevel1", "pnlback", {24, 16, 337, 10});
    add("FrmTraining", "pnlVok", "pnlback", {32, 42, 321, 25});
    add("FrmTraining", "LblAnzeige", "pnlback", {291, 71, 78, 21});
    add("FrmTraining", "Bevel3", "pnlback", {24, 88, 337, 10});
    add("FrmTraining", "rbtnSieSucht", "pnlback", {40, 104, 113, 17});
    add("FrmTraining", "rbtnErSucht", "pnlback", {160, 104, 113, 17});
    // The marker's place before an answer. At x 6 and 17 px wide it ends at 23, just left of
    // pnlChkBox at 24; once a row is answered its top becomes 151, 183 or 215.
    add("FrmTraining", "ImgHand", "pnlback", {6, 125, 17, 16});
    add("FrmTraining", "pnlChkBox", "pnlback", {24, 143, 353, 114});
    // Rows are 32 px apart and their texts 30 px high, so neighbouring texts stay 2 px apart.
    add("FrmTraining", "RadioButton1", "pnlChkBox", {4, 8, 13, 17});
    add("FrmTraining", "Label1", "pnlChkBox", {24, 8, 321, 30});
    add("FrmTraining", "RadioButton2", "pnlChkBox", {4, 40, 13, 17});
    add("FrmTraining", "Label2", "pnlChkBox", {24, 40, 321, 30});
    add("FrmTraining", "RadioButton3", "pnlChkBox", {5, 72, 13, 17});
    add("FrmTraining", "Label3", "pnlChkBox", {24, 72, 321, 30});
    add("FrmTraining", "Bevel2", "pnlback", {24, 328, 337, 17});
    // Both buttons are siblings of pnlVokBox and lie within its rectangle, so they must be stacked
    // above it to be seen and clicked. Their tops differ by a pixel but both end at y 332.
    add("FrmTraining", "cmdNext", "FrmTraining", {101, 306, 81, 26});
    add("FrmTraining", "cmdEnd", "FrmTraining", {220, 307, 81, 25});

    add("AboutBox", "pnlBase", "AboutBox", {8, 8, 249, 133});
    add("AboutBox", "pnlPic", "pnlBase", {12, 10, 101, 61});
    add("AboutBox", "ProgramIcon", "pnlPic", {1, 1, 99, 60});
    add("AboutBox", "ProductName", "pnlBase", {122, 12, 74, 13}, sizesToCaption);
    add("AboutBox", "Label6", "pnlBase", {122, 24, 120, 13}, sizesToCaption);
    add("AboutBox", "Label4", "pnlBase", {122, 43, 44, 13}, sizesToCaption);
    add("AboutBox", "Label1", "pnlBase", {122, 61, 56, 13}, sizesToCaption);
    add("AboutBox", "AuthorCaption", "pnlBase", {14, 88, 82, 13}, sizesToCaption);
    add("AboutBox", "Label5", "pnlBase", {122, 87, 76, 13}, sizesToCaption);
    add("AboutBox", "Label2", "pnlBase", {14, 103, 35, 13}, sizesToCaption);
    add("AboutBox", "Label3", "pnlBase", {122, 103, 102, 15}, sizesToCaption);
    add("AboutBox", "OKButton", "AboutBox", {94, 149, 83, 25});
}

void TestLayout::controls()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(bool, sizesToCaption);
    // findChild searches all levels below the window, so the parent has to be compared as well to
    // pin down where the control hangs.
    auto *widget = this->window(window)->findChild<QWidget *>(control);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    if (sizesToCaption) {
        // Such a label may grow to the right for a wider font, never past its parent.
        QCOMPARE(widget->pos(), geometry.topLeft());
        QCOMPARE(widget->height(), geometry.height());
        QVERIFY(widget->width() >= geometry.width());
        // QRect::right() is left + width - 1. Form1's Label1 at x 507 in the 639 px wide pnlBase
        // may thus grow from 121 to 132 px: 507 + 132 - 1 = 638.
        QVERIFY(widget->geometry().right() < widget->parentWidget()->width());
    } else {
        QCOMPARE(widget->geometry(), geometry);
    }
}

void TestLayout::captionsFit_data()
{
    QTest::addColumn<QString>("window");
    for (const char *name : {"Form1", "FrmTraining", "AboutBox"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestLayout::captionsFit()
{
    QFETCH(QString, window);
    // Widths are those of the metric-compatible fonts that stand in for the design's fonts.
    const QFontInfo sans(this->window(window)->font());
    // QFontInfo reports the font really in use, not the one asked for. With another family the
    // widths would say nothing about the design, so the row is skipped instead of failed.
    if (!sans.family().startsWith(u"Liberation"_s))
        QSKIP(qPrintable(u"the Liberation fonts are not installed (got %1)"_s.arg(sans.family())));

    for (QWidget *widget : this->window(window)->findChildren<QWidget *>()) {
        QString text;
        // A wrapping label breaks its text over several lines, so its width hint is no measure of
        // a cut caption. It leaves text empty, as does any widget that is neither label nor
        // button, and is passed over below.
        if (auto *label = qobject_cast<QLabel *>(widget); label && !label->wordWrap())
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        if (text.isEmpty())
            continue;
        // Radio buttons also have small fixed heights: chkErSucht is 13 px high, so neither its
        // indicator nor its font may need more than 13.
        if (qobject_cast<QRadioButton *>(widget)) {
            // Its indicator and its line of text fit its height.
            const int needed = qMax(
                widget->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, widget),
                widget->fontMetrics().height());
            QVERIFY2(needed <= widget->height(),
                qPrintable(u"%1: needs %2 px high, has %3"_s.arg(widget->objectName())
                               .arg(needed)
                               .arg(widget->height())));
        }
        // The size hint covers the caption plus what the style draws around it, such as a radio
        // button's indicator or a push button's margins. The first control that is too narrow ends
        // the row, so others in the same window show up after it has been corrected.
        QVERIFY2(widget->sizeHint().width() <= widget->width(),
            qPrintable(u"%1 \"%2\": needs %3 px, has %4"_s.arg(widget->objectName(), text)
                           .arg(widget->sizeHint().width())
                           .arg(widget->width())));
    }
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
