/*
 * Compares the finished link texts, and the spacing of letters for display, with expected strings
 * character by character. The addresses come from the settings on both sides, so changing one
 * there needs no change here; the subject, body and punctuation around them are fixed.
 */
#include "LinkTexts.h"
#include "Settings.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestLinkTexts : public QObject
{
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void letterSpaced_data();
    void letterSpaced();
};

void TestLinkTexts::texts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("publisher's page") << links::publisherPage() << settings::publisherPage();
    QTest::newRow("editors' mail: one blank as body")
        << links::editorsMail()
        << u"mailto:"_s + settings::editorsMail() + u"?subject=Zwinkerbuch&Body= "_s;
    // Blanks, umlauts and ß are expected as they are, so percent-encoding the text would fail this
    // row. The blank at the end counts as well.
    QTest::newRow("suggestion mail, unencoded, blank after the body")
        << links::suggestionMail()
        << u"mailto:"_s + settings::editorsMail()
            + u"?subject=Neue Vokabeln für's Zwinkerbuch&Body=Du weißt noch Wörter die "
              u"unbedingt in das Lexikon müssen ?! Na dann nix wie her damit !!! Einfach "
              u"aufschreiben und wegschicken... "_s;
    QTest::newRow("author's mail: empty body")
        << links::authorMail()
        << u"mailto:"_s + settings::authorMail() + u"?subject=Zwinkerbuch&Body="_s;
}

void TestLinkTexts::texts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
    QCOMPARE(text.toUtf8(), expected.toUtf8());
}

void TestLinkTexts::letterSpaced_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QString() << QString();
    // A blank follows every character, the last one included: five characters become ten. Empty
    // text therefore stays empty instead of becoming a single blank.
    QTest::newRow("address") << u"a@b.c"_s << u"a @ b . c "_s;
    QTest::newRow("umlaut") << u"ö"_s << u"ö "_s;
}

void TestLinkTexts::letterSpaced()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(links::letterSpaced(text), expected);
}

QTEST_GUILESS_MAIN(TestLinkTexts)
#include "tst_linktexts.moc"
