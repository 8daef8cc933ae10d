#include "Fonts.h"
#include "ProgramUnderTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// A control as a window's description (its .ui file) lays it out.
struct DescribedControl
{
    QString name;
    QString className;
    QString parent;
    QRect geometry; // none for a menu bar, its menus and a main window's client area
    bool sizesToCaption = false;
};

struct Description
{
    QString window;
    QList<DescribedControl> controls;
};

// A label that shows one line of text at the default alignment sizes itself to its caption; a
// picture, a wrapped text or an alignment of its own keeps the label's box.
bool sizesToCaption(const QString &className, const QStringList &properties)
{
    return (className == u"QLabel"_s || className == u"ClickLabel"_s)
        && !properties.contains(u"pixmap"_s) && !properties.contains(u"wordWrap"_s)
        && !properties.contains(u"alignment"_s);
}

QRect readRect(QXmlStreamReader &xml)
{
    QRect rect;
    while (xml.readNextStartElement()) {
        const int value = xml.readElementText().toInt();
        if (xml.name() == u"x"_s)
            rect.moveLeft(value);
        else if (xml.name() == u"y"_s)
            rect.moveTop(value);
        else if (xml.name() == u"width"_s)
            rect.setWidth(value);
        else if (xml.name() == u"height"_s)
            rect.setHeight(value);
    }
    return rect;
}

// Reads the widget whose start element xml stands on, then the widgets inside it, in order.
void readWidget(QXmlStreamReader &xml, const QString &parent, QList<DescribedControl> &controls)
{
    const qsizetype index = controls.size();
    controls.append({xml.attributes().value(u"name"_s).toString(),
        xml.attributes().value(u"class"_s).toString(), parent, {}, false});
    QStringList properties;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"widget"_s) {
            readWidget(xml, controls[index].name, controls);
        } else if (xml.name() == u"property"_s) {
            properties << xml.attributes().value(u"name"_s).toString();
            if (properties.last() == u"geometry"_s && xml.readNextStartElement())
                controls[index].geometry = readRect(xml);
            xml.skipCurrentElement();
        } else {
            xml.skipCurrentElement();
        }
    }
    controls[index].sizesToCaption = sizesToCaption(controls[index].className, properties);
}

Description readDescription(const char *path)
{
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", path);
    QXmlStreamReader xml(&file);
    QList<DescribedControl> widgets;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"widget"_s)
            readWidget(xml, {}, widgets);
        else if (xml.name() != u"ui"_s)
            xml.skipCurrentElement();
    }
    if (xml.hasError() || widgets.size() < 2)
        qFatal("%s describes no window with controls: %s", path, qPrintable(xml.errorString()));
    return {widgets.first().name, widgets.sliced(1)};
}

QList<Description> descriptions()
{
    QList<Description> all;
    for (const char *path : {SPLASH_UI, LEXICON_UI, ABOUT_UI, TRAINING_UI})
        all.append(readDescription(path));
    return all;
}

// A family as the font it is drawn in names it, less the foundry that Qt adds where several
// foundries make the family ("Nimbus Sans [urw]").
QString withoutFoundry(const QString &family)
{
    return family.section(u" ["_s, 0, 0);
}

// The families that stand in for "MS Sans Serif" and "Times New Roman" under the run's fonts, as
// the test's environment names them: ZW_EXPECTED_FONTS, the two families parted by a comma.
QStringList expectedFamilies()
{
    return qEnvironmentVariable("ZW_EXPECTED_FONTS").split(u',', Qt::SkipEmptyParts);
}

// Where picture has pixels other than its background, its most frequent colour.
QRect inkIn(const QImage &picture)
{
    QHash<QRgb, int> frequency;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++frequency[picture.pixel(x, y)];
    const QRgb background = std::max_element(frequency.cbegin(), frequency.cend()).key();
    QRect ink;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// The label's geometry grown by margin on every side its alignment lets the text stay where it
// is: to the right of a left-aligned text, below a top-aligned one, both ways for a centred one.
// A button's caption as the button draws it at a size: the pixels in which it differs clearly
// from the button drawn without a caption (by more than an eighth in a colour channel, so that a
// gradient under the letters' faint edges counts for nothing), cut to their bounds, in white on
// black. The button is left as it was.
QImage captionInk(QAbstractButton &button, const QSize &size)
{
    const QSize designed = button.size();
    const QString text = button.text();
    button.resize(size);
    const QImage with = button.grab().toImage();
    button.setText(QString());
    const QImage without = button.grab().toImage();
    button.setText(text);
    button.resize(designed);
    const auto differs = [](QRgb a, QRgb b) {
        return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b))})
            > 32;
    };
    QImage mask(with.size(), QImage::Format_RGB32);
    mask.fill(Qt::black);
    QRect ink;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (differs(with.pixel(x, y), without.pixel(x, y))) {
                mask.setPixel(x, y, qRgb(255, 255, 255));
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink.isEmpty() ? QImage() : mask.copy(ink);
}

QRect grownAround(const QLabel &label, int margin)
{
    const Qt::Alignment alignment
        = QStyle::visualAlignment(label.layoutDirection(), label.alignment());
    QMargins grow;
    if (!(alignment & Qt::AlignLeft))
        grow.setLeft(margin);
    if (!(alignment & Qt::AlignRight))
        grow.setRight(margin);
    if (!(alignment & Qt::AlignTop))
        grow.setTop(margin);
    if (!(alignment & Qt::AlignBottom))
        grow.setBottom(margin);
    return label.geometry().marginsAdded(grow);
}

// Where a line of text drawn in rect at that alignment puts its letters' pixels.
QRect inkOf(
    const QFontMetrics &metrics, const QRect &rect, Qt::Alignment alignment, const QString &text)
{
    const QRect line
        = QApplication::style()->itemTextRect(metrics, rect, int(alignment), true, text);
    return metrics.tightBoundingRect(text).translated(line.left(), line.top() + metrics.ascent());
}

} // namespace

// Every control stands where its window's description (its .ui file) puts it, every window has
// the design's size, and no caption is cut off in its fixed-size control.
class TestLayout : public QObject, private ProgramUnderTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowsAreCentred_data();
    void windowsAreCentred();
    void clientAreas_data();
    void clientAreas();
    void controls_data();
    void controls();
    void everyControlIsDescribed_data();
    void everyControlIsDescribed();
    void captionsFit_data();
    void captionsFit();
    void standInsAreTheExpectedFamilies();
    void labelsDrawTheirWholeText_data();
    void labelsDrawTheirWholeText();
};

void TestLayout::initTestCase()
{
    prepareApplication();
    startProgram();
    // As the user sees them: a window takes its fonts, and its captions their widths, when it is
    // first shown.
    for (QWidget *w : QList<QWidget *> {
             &program->FrmSplash, &program->Form1, &program->AboutBox, &program->FrmTraining})
        w->show();
}

void TestLayout::cleanupTestCase()
{
    endProgram();
}

void TestLayout::windowsAreCentred_data()
{
    QTest::addColumn<QString>("window");
    for (const char *name : {"FrmSplash", "Form1", "AboutBox", "FrmTraining"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestLayout::windowsAreCentred()
{
    QFETCH(QString, window);
    // Centred with the size it has when shown, after it has taken its fonts. The window is
    // placed before the window system adds its frame, so it may sit off centre by up to half the
    // frame.
    const QWidget *w = this->window(window);
    const QRect frame = w->frameGeometry();
    const QPoint offset = frame.center() - w->screen()->availableGeometry().center();
    QVERIFY2(qAbs(offset.x()) <= (frame.width() - w->width()) / 2 + 1
            && qAbs(offset.y()) <= (frame.height() - w->height()) / 2 + 1,
        qPrintable(u"%1 is off centre by (%2, %3)"_s.arg(window).arg(offset.x()).arg(offset.y())));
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
    QWidget *w = this->window(window);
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
    for (const Description &description : descriptions()) {
        for (const DescribedControl &control : description.controls) {
            if (control.geometry.isValid())
                QTest::addRow("%s.%s", qPrintable(description.window), qPrintable(control.name))
                    << description.window << control.name << control.parent << control.geometry
                    << control.sizesToCaption;
        }
    }
}

void TestLayout::controls()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(bool, sizesToCaption);
    auto *widget = this->window(window)->findChild<QWidget *>(control);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    if (sizesToCaption) {
        // Such a label may grow to the right for a wider font, never past its parent.
        QCOMPARE(widget->pos(), geometry.topLeft());
        QCOMPARE(widget->height(), geometry.height());
        QVERIFY(widget->width() >= geometry.width());
        QVERIFY(widget->geometry().right() < widget->parentWidget()->width());
    } else {
        QCOMPARE(widget->geometry(), geometry);
    }
}

void TestLayout::everyControlIsDescribed_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("described");
    for (const Description &description : descriptions()) {
        QStringList controls;
        for (const DescribedControl &control : description.controls)
            controls << control.name + u' ' + control.className;
        controls.sort();
        QTest::newRow(qPrintable(description.window)) << description.window << controls;
    }
}

void TestLayout::everyControlIsDescribed()
{
    QFETCH(QString, window);
    QFETCH(QStringList, described);
    // Qt's own parts of a control (a view's scroll bars, a menu bar's extension button) have no
    // name of the program's.
    QStringList built;
    for (const QWidget *widget : this->window(window)->findChildren<QWidget *>()) {
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(u"qt_"_s))
            built << widget->objectName() + u' '
                    + QString::fromLatin1(widget->metaObject()->className());
    }
    built.sort();
    QCOMPARE(built, described);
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
    // Widths are those of the design's fonts and of the metric-compatible fonts that stand in for
    // them; any one of these installed, the windows are drawn in it.
    const QStringList compatible {u"MS Sans Serif"_s, u"Arial"_s, u"Liberation Sans"_s, u"Arimo"_s,
        u"Nimbus Sans"_s, u"Times New Roman"_s, u"Liberation Serif"_s, u"Tinos"_s,
        u"Nimbus Roman"_s};
    const QStringList withDesignLineHeight {u"MS Sans Serif"_s, u"Arial"_s, u"Liberation Sans"_s,
        u"Arimo"_s, u"Times New Roman"_s, u"Liberation Serif"_s, u"Tinos"_s};
    QStringList installed = QFontDatabase::families();
    for (QString &family : installed)
        family = withoutFoundry(family);
    if (std::none_of(compatible.begin(), compatible.end(),
            [&installed](const QString &family) { return installed.contains(family); }))
        QSKIP("no metric-compatible font is installed");

    for (QWidget *widget : this->window(window)->findChildren<QWidget *>()) {
        QString text;
        auto *label = qobject_cast<QLabel *>(widget);
        if (label && !label->wordWrap())
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        if (text.isEmpty())
            continue;
        const QString drawnIn = withoutFoundry(QFontInfo(widget->font()).family());
        QVERIFY2(compatible.contains(drawnIn),
            qPrintable(u"%1 \"%2\" is drawn in %3"_s.arg(widget->objectName(), text, drawnIn)));
        if (qobject_cast<QRadioButton *>(widget)) {
            // Its indicator and, in a font with the design's line height, its line of text fit
            // its height. Nimbus Sans has Arial's widths but a taller line; its letters must fit.
            const int indicator = widget->style()->pixelMetric(
                QStyle::PM_ExclusiveIndicatorHeight, nullptr, widget);
            const int needed = qMax(indicator,
                withDesignLineHeight.contains(drawnIn) ? widget->fontMetrics().height() : 0);
            QVERIFY2(needed <= widget->height(),
                qPrintable(u"%1: needs %2 px high, has %3"_s.arg(widget->objectName())
                               .arg(needed)
                               .arg(widget->height())));
            QStyleOptionButton option;
            option.initFrom(widget);
            option.text = text;
            const QRect contents
                = widget->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, widget);
            const QRect ink
                = inkOf(widget->fontMetrics(), contents, Qt::AlignLeft | Qt::AlignVCenter, text);
            QVERIFY2(ink.top() >= 0 && ink.bottom() < widget->height(),
                qPrintable(u"%1 \"%2\": drawn from %3 to %4 px, is %5 px high"_s
                               .arg(widget->objectName(), text)
                               .arg(ink.top())
                               .arg(ink.bottom())
                               .arg(widget->height())));
        }
        if (label) {
            // Its letters, ascenders to descenders, lie inside it where it draws its line.
            const QRect ink
                = inkOf(label->fontMetrics(), label->contentsRect(), label->alignment(), text);
            QVERIFY2(ink.top() >= 0 && ink.bottom() < label->height(),
                qPrintable(u"%1 \"%2\": drawn from %3 to %4 px, is %5 px high"_s
                               .arg(label->objectName(), text)
                               .arg(ink.top())
                               .arg(ink.bottom())
                               .arg(label->height())));
        }
        if (label) {
            QVERIFY2(widget->sizeHint().width() <= widget->width(),
                qPrintable(u"%1 \"%2\": needs %3 px, has %4"_s.arg(widget->objectName(), text)
                               .arg(widget->sizeHint().width())
                               .arg(widget->width())));
        } else {
            // A button's caption is drawn whole at the design's size, whatever size the style
            // would rather give the button: its ink spans at least as much as with room to spare
            // (a cut letter or an elided caption spans less).
            auto *button = qobject_cast<QAbstractButton *>(widget);
            const QSize size = button->size();
            const QImage own = captionInk(*button, size);
            const QImage roomy = captionInk(*button, size + QSize(40, 8));
            QVERIFY2(
                !roomy.isNull() && own.width() >= roomy.width() && own.height() >= roomy.height(),
                qPrintable(u"%1 \"%2\" is drawn %3 x %4 pixels in its %5 x %6, %7 x %8 with room"_s
                               .arg(widget->objectName(), text)
                               .arg(own.width())
                               .arg(own.height())
                               .arg(size.width())
                               .arg(size.height())
                               .arg(roomy.width())
                               .arg(roomy.height())));
        }
    }
}

void TestLayout::standInsAreTheExpectedFamilies()
{
    const QStringList expected = expectedFamilies();
    if (expected.size() != 2)
        QSKIP("ZW_EXPECTED_FONTS names no sans-serif and serif family (CTest names them)");
    // The family asked for is the stand-in itself, not one fontconfig's aliases lead to.
    QCOMPARE(fonts::sansSerif(11).family(), expected[0]);
    QCOMPARE(fonts::serif(13).family(), expected[1]);
    QCOMPARE(withoutFoundry(QFontInfo(fonts::sansSerif(11)).family()), expected[0]);
    QCOMPARE(withoutFoundry(QFontInfo(fonts::serif(13)).family()), expected[1]);
    for (QWidget *window : QList<QWidget *> {
             &program->FrmSplash, &program->Form1, &program->AboutBox, &program->FrmTraining}) {
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            if (!label->text().isEmpty())
                QVERIFY2(expected.contains(label->font().family()),
                    qPrintable(
                        u"%1 asks for %2"_s.arg(label->objectName(), label->font().family())));
        }
    }
}

void TestLayout::labelsDrawTheirWholeText_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    for (const char *name : {"Form1", "FrmTraining", "AboutBox"}) {
        for (const QLabel *label :
            this->window(QString::fromLatin1(name))->findChildren<QLabel *>()) {
            if (!label->text().isEmpty())
                QTest::addRow("%s.%s", name, qPrintable(label->objectName()))
                    << QString::fromLatin1(name) << label->objectName();
        }
    }
}

// A label draws its whole text: its ink, as the window shows it, is the ink it draws in a rectangle
// larger by 8 pixels wherever its text has room to spread, none of its letters cut at an edge,
// whatever the font's metrics say.
void TestLayout::labelsDrawTheirWholeText()
{
    QFETCH(QString, window);
    QFETCH(QString, label);
    auto *shown = this->window(window)->findChild<QLabel *>(label);
    QVERIFY(shown);
    const QImage own = shown->grab().toImage();
    const QRect geometry = shown->geometry();
    shown->setGeometry(grownAround(*shown, 8));
    const QImage roomy = shown->grab().toImage();
    shown->setGeometry(geometry);
    const QRect ownInk = inkIn(own);
    const QRect roomyInk = inkIn(roomy);
    QVERIFY2(!roomyInk.isEmpty() && ownInk.size() == roomyInk.size()
            && own.copy(ownInk) == roomy.copy(roomyInk),
        qPrintable(
            u"\"%1\" is drawn %2 x %3 pixels in its %4 x %5, %6 x %7 with room"_s.arg(shown->text())
                .arg(ownInk.width())
                .arg(ownInk.height())
                .arg(geometry.width())
                .arg(geometry.height())
                .arg(roomyInk.width())
                .arg(roomyInk.height())));
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
