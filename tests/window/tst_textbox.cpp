#include "SimulatedDrop.h"
#include "TextBox.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextFragment>
#include <QTextImageFormat>

#include <memory>

using namespace Qt::StringLiterals;

// The text box takes plain text only, from the clipboard, a drop or the keyboard, and never more
// than keeps it quick.
class TestTextBox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void takesThePlainTextOfAnOffer_data();
    void takesThePlainTextOfAnOffer();
    void acceptsADropOfTextOnly_data();
    void acceptsADropOfTextOnly();
    void loadsNoResourceANameNames();
    void copiesPlainTextOnly();
    void boundsWhatIsPasted_data();
    void boundsWhatIsPasted();
    void aFullBoxTakesNoMoreTyping();
    void heldKeysBuildNoLongLetter();
    void composedTextIsBounded();
    void replacingASelectionMakesRoom();

private:
    void paste(const QString &way, QMimeData *data);

    QTemporaryDir folder;
    TextBox *box = nullptr;
};

namespace {

// A combining acute accent.
const QString kAcute = u"\u0301"_s;

// The longest run of characters that combine with the character before them.
qsizetype longestMarkRun(const QString &text)
{
    qsizetype longest = 0;
    qsizetype run = 0;
    for (QChar c : text) {
        run = c.isMark() ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// The longest stretch without a blank.
qsizetype longestWord(const QString &text)
{
    qsizetype longest = 0;
    for (const QString &word : text.split(QRegularExpression(u"\\s"_s)))
        longest = std::max(longest, word.size());
    return longest;
}

bool holdsAnImage(const QTextDocument *document)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                return true;
    return false;
}

} // namespace

void TestTextBox::init()
{
    box = new TextBox(nullptr);
    box->resize(333, 120);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    box->setFocus();
}

void TestTextBox::cleanup()
{
    delete box;
    box = nullptr;
}

// Ctrl+V from the clipboard, or a drop; the data given to the clipboard is the clipboard's.
void TestTextBox::paste(const QString &way, QMimeData *data)
{
    box->moveCursor(QTextCursor::End);
    if (way == u"drop"_s) {
        const std::unique_ptr<QMimeData> owned(data);
        drop(box->viewport(), owned.get());
    } else {
        QGuiApplication::clipboard()->setMimeData(data);
        QTest::keySequence(box, QKeySequence(way));
    }
}

void TestTextBox::takesThePlainTextOfAnOffer_data()
{
    // The offer's formats in order, "plain" standing for text/plain "Zwinkern erlaubt"; the
    // Markdown and HTML name a picture in a file of the test's own.
    QTest::addColumn<QString>("way");
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<QString>("taken");
    for (const QString &way : {u"Ctrl+V"_s, u"drop"_s}) {
        const auto row = [&](const char *what) -> QTestData & {
            return QTest::addRow("%s, %s", qPrintable(way), what) << way;
        };
        row("Markdown first, then plain text")
            << QStringList {u"markdown"_s, u"plain"_s} << u"Zwinkern erlaubt"_s;
        row("HTML first, then plain text")
            << QStringList {u"html"_s, u"plain"_s} << u"Zwinkern erlaubt"_s;
        row("Markdown, HTML and plain text")
            << QStringList {u"markdown"_s, u"html"_s, u"plain"_s} << u"Zwinkern erlaubt"_s;
        row("Markdown alone") << QStringList {u"markdown"_s} << QString();
        row("HTML alone") << QStringList {u"html"_s} << QString();
    }
}

void TestTextBox::takesThePlainTextOfAnOffer()
{
    QFETCH(QString, way);
    QFETCH(QStringList, formats);
    QFETCH(QString, taken);
    const QString picture = folder.filePath(u"picture.png"_s);
    QImage(4, 4, QImage::Format_RGB32).save(picture);
    const QString url = QUrl::fromLocalFile(picture).toString();
    auto *data = new FetchRecordingMimeData;
    for (const QString &format : formats) {
        if (format == u"markdown"_s)
            data->setData(u"text/markdown"_s, u"# Titel\n\n![x](%1) *fett*"_s.arg(url).toUtf8());
        else if (format == u"html"_s)
            data->setData(u"text/html"_s, u"<b>fett</b><img src=\"%1\">"_s.arg(url).toUtf8());
        else
            data->setData(u"text/plain"_s, u"Zwinkern erlaubt"_s.toUtf8());
    }
    QCOMPARE(data->formats().first(), u"text/"_s + formats.first());
    if (way == u"drop"_s) {
        // Dragged over the box, none of the offer is fetched; dropped, its plain text alone.
        const std::unique_ptr<FetchRecordingMimeData> owned(data);
        box->moveCursor(QTextCursor::End);
        dragOver(box->viewport(), data);
        QCOMPARE(data->fetched, QStringList {});
        drop(box->viewport(), data);
        for (const QString &format : std::as_const(data->fetched))
            QVERIFY2(format.startsWith(u"text/plain"_s), qPrintable(format));
    } else {
        paste(way, data);
    }
    box->document()->documentLayout(); // lay out, as painting would
    QCOMPARE(box->toPlainText(), taken);
    QVERIFY(!holdsAnImage(box->document()));
    QVERIFY(!box->document()->resource(QTextDocument::ImageResource, QUrl(url)).isValid()
        || box->document()
               ->resource(QTextDocument::ImageResource, QUrl(url))
               .value<QImage>()
               .isNull());
}

void TestTextBox::acceptsADropOfTextOnly_data()
{
    // A drop the box accepts is one the dragging program takes as done: for a move, it deletes
    // what it dragged. The box accepts what it takes, text, and nothing else.
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("taken");
    QTest::newRow("plain text") << u"text/plain"_s << "Zwinkern erlaubt"_ba
                                << u"Zwinkern erlaubt"_s;
    QTest::newRow("a file's address")
        << u"text/uri-list"_s << "file:///tmp/brief.txt\r\n"_ba << u"file:///tmp/brief.txt"_s;
    QTest::newRow("HTML") << u"text/html"_s << "<b>fett</b>"_ba << QString();
    QTest::newRow("Markdown") << u"text/markdown"_s << "*fett*"_ba << QString();
    QTest::newRow("Qt's rich text")
        << u"application/x-qt-richtext"_s << "<b>fett</b>"_ba << QString();
    QTest::newRow("a PNG picture") << u"image/png"_s << QByteArray() << QString();
    QTest::newRow("Qt's picture") << u"application/x-qt-image"_s << QByteArray() << QString();
    QTest::newRow("a colour") << u"application/x-color"_s << QByteArray() << QString();
}

void TestTextBox::acceptsADropOfTextOnly()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, content);
    QFETCH(QString, taken);
    FetchRecordingMimeData data;
    if (format == u"application/x-qt-image"_s) {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        data.setImageData(picture);
    } else if (format == u"image/png"_s) {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QBuffer png(&content);
        png.open(QIODevice::WriteOnly);
        picture.save(&png, "PNG");
        data.setData(format, content);
    } else if (format == u"application/x-color"_s) {
        data.setColorData(QColor(Qt::red));
    } else {
        data.setData(format, content);
    }
    QVERIFY(data.hasFormat(format));
    box->clear();
    data.fetched.clear();
    // Dragged over the box, the data is not fetched: the other program would send it for every
    // move. Dropped, the text alone is.
    QCOMPARE(dragOver(box->viewport(), &data), !taken.isEmpty());
    QCOMPARE(data.fetched, QStringList {});
    QCOMPARE(drop(box->viewport(), &data), !taken.isEmpty());
    QCOMPARE(box->toPlainText(), taken);
    for (const QString &fetched : std::as_const(data.fetched))
        QVERIFY2(fetched.startsWith(u"text/plain"_s) || fetched == u"text/uri-list"_s,
            qPrintable(fetched));
    QCOMPARE(data.fetched.isEmpty(), taken.isEmpty());
}

void TestTextBox::loadsNoResourceANameNames()
{
    const QString file = folder.filePath(u"hostname"_s);
    QFile written(file);
    QVERIFY(written.open(QIODevice::WriteOnly));
    written.write("zwinkerhost\n");
    written.close();
    for (int type : {int(QTextDocument::ImageResource), int(QTextDocument::StyleSheetResource),
             int(QTextDocument::HtmlResource)}) {
        const QVariant loaded = box->document()->resource(type, QUrl::fromLocalFile(file));
        QVERIFY2(!loaded.toByteArray().contains("zwinkerhost"), qPrintable(QString::number(type)));
        QVERIFY(!loaded.canConvert<QString>() || !loaded.toString().contains(u"zwinkerhost"_s));
    }
}

void TestTextBox::copiesPlainTextOnly()
{
    box->setPlainText(u"kann lesen und schreiben"_s);
    box->selectAll();
    QTest::keySequence(box, QKeySequence::Copy);
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied);
    QCOMPARE(copied->formats(), QStringList {u"text/plain"_s});
    QCOMPARE(copied->text(), u"kann lesen und schreiben"_s);
}

void TestTextBox::boundsWhatIsPasted_data()
{
    // What is pasted after "welk", and what the box then holds at most.
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("mostCharacters");
    QTest::addColumn<int>("mostLines");
    QTest::addColumn<qsizetype>("mostWord");
    QTest::addColumn<qsizetype>("mostMarks");
    const QString words = u"sehr lange Bedeutung "_s;
    for (const QString &way : {u"Ctrl+V"_s, u"drop"_s}) {
        const auto row = [&](const char *what) -> QTestData & {
            return QTest::addRow("%s, %s", qPrintable(way), what) << way;
        };
        row("10 MB of words") << words.repeated(10'000'000 / words.size()) << qsizetype(250'000)
                              << 1 << qsizetype(9) << qsizetype(0);
        row("10 MB of lines") << (words + u'\n').repeated(10'000'000 / (words.size() + 1))
                              << qsizetype(250'000) << 10'000 << qsizetype(9) << qsizetype(0);
        row("a million line ends") << QString(1'000'000, u'\n') << qsizetype(250'000) << 10'000
                                   << qsizetype(4) << qsizetype(0);
        row("200 KB of combining accents")
            << u"a"_s + kAcute.repeated(100'000) << qsizetype(250'000) << 1 << qsizetype(1'000)
            << qsizetype(30);
        row("accents in every letter")
            << (u"a"_s + kAcute.repeated(40)).repeated(5'000) << qsizetype(250'000) << 1
            << qsizetype(1'000) << qsizetype(30);
        row("one word of 300,000 letters") << QString(300'000, u'x') << qsizetype(250'000) << 1
                                           << qsizetype(1'000) << qsizetype(0);
    }
}

void TestTextBox::boundsWhatIsPasted()
{
    QFETCH(QString, way);
    QFETCH(QString, text);
    QFETCH(qsizetype, mostCharacters);
    QFETCH(int, mostLines);
    QFETCH(qsizetype, mostWord);
    QFETCH(qsizetype, mostMarks);
    box->setPlainText(u"welk"_s);
    auto *data = new QMimeData;
    data->setText(text);
    paste(way, data);
    const QString held = box->toPlainText();
    QVERIFY2(held.size() <= mostCharacters, qPrintable(QString::number(held.size())));
    QVERIFY2(box->document()->blockCount() <= mostLines,
        qPrintable(QString::number(box->document()->blockCount())));
    QVERIFY2(longestWord(held) <= mostWord, qPrintable(QString::number(longestWord(held))));
    QVERIFY2(longestMarkRun(held) <= mostMarks, qPrintable(QString::number(longestMarkRun(held))));
    // What is kept is the start of what was pasted, bar what the bounds dropped.
    QVERIFY(held.startsWith(u"welk"_s + text.left(4)));
    QVERIFY(held.size() > 4);
}

void TestTextBox::aFullBoxTakesNoMoreTyping()
{
    const QString full = u"Wort "_s.repeated(50'000);
    auto *data = new QMimeData;
    data->setText(full);
    paste(u"Ctrl+V"_s, data);
    QCOMPARE(box->toPlainText(), full);
    QTest::keyClicks(box, u"abc"_s);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->toPlainText(), full);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, u"xy"_s);
    QCOMPARE(box->toPlainText(), full.chopped(1) + u"x"_s);
}

void TestTextBox::heldKeysBuildNoLongLetter()
{
    // A key held down repeats: a base letter, then one combining mark after another.
    box->setPlainText(u"welk"_s);
    box->moveCursor(QTextCursor::End);
    for (int i = 0; i < 100; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, kAcute, i > 0);
        QApplication::sendEvent(box, &press);
    }
    QCOMPARE(longestMarkRun(box->toPlainText()), 30);
    QVERIFY(box->toPlainText().startsWith(u"welk"_s));
    QTest::keyClick(box, Qt::Key_A);
    QCOMPARE(box->toPlainText().back(), u'a');
    // Nor a long word: letters after the thousandth of a word are dropped, a blank starts anew.
    box->setPlainText(QString());
    QTest::keyClicks(box, QString(1'005, u'x'));
    QCOMPARE(box->toPlainText(), QString(1'000, u'x'));
    QTest::keyClicks(box, u" neu"_s);
    QCOMPARE(box->toPlainText(), QString(1'000, u'x') + u" neu"_s);
}

void TestTextBox::composedTextIsBounded()
{
    box->setPlainText(u"a"_s);
    box->moveCursor(QTextCursor::End);
    QInputMethodEvent composed;
    composed.setCommitString(kAcute.repeated(50));
    QApplication::sendEvent(box, &composed);
    QCOMPARE(box->toPlainText(), u"a"_s + kAcute.repeated(30));
}

void TestTextBox::replacingASelectionMakesRoom()
{
    const QString full = u"Wort "_s.repeated(50'000);
    box->setPlainText(full);
    box->selectAll();
    auto *data = new QMimeData;
    data->setText(u"neu"_s);
    QGuiApplication::clipboard()->setMimeData(data);
    QTest::keySequence(box, QKeySequence::Paste);
    QCOMPARE(box->toPlainText(), u"neu"_s);
}

QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"
