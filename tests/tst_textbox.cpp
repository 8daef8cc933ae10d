#include "TextBox.h"

#include <QApplication>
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

// The text box takes plain text only, from the clipboard or a drop.
class TestTextBox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void takesThePlainTextOfAnOffer_data();
    void takesThePlainTextOfAnOffer();
    void loadsNoResourceANameNames();
    void copiesPlainTextOnly();

private:
    void paste(const QString &way, QMimeData *data);

    QTemporaryDir folder;
    TextBox *box = nullptr;
};

namespace {

bool holdsAnImage(const QTextDocument *document)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                return true;
    return false;
}

void drop(QWidget *target, const QMimeData *data)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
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
    auto *data = new QMimeData;
    for (const QString &format : formats) {
        if (format == u"markdown"_s)
            data->setData(u"text/markdown"_s, u"# Titel\n\n![x](%1) *fett*"_s.arg(url).toUtf8());
        else if (format == u"html"_s)
            data->setData(u"text/html"_s, u"<b>fett</b><img src=\"%1\">"_s.arg(url).toUtf8());
        else
            data->setData(u"text/plain"_s, u"Zwinkern erlaubt"_s.toUtf8());
    }
    QCOMPARE(data->formats().first(), u"text/"_s + formats.first());
    paste(way, data);
    box->document()->documentLayout(); // lay out, as painting would
    QCOMPARE(box->toPlainText(), taken);
    QVERIFY(!holdsAnImage(box->document()));
    QVERIFY(!box->document()->resource(QTextDocument::ImageResource, QUrl(url)).isValid()
        || box->document()
               ->resource(QTextDocument::ImageResource, QUrl(url))
               .value<QImage>()
               .isNull());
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

QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"
