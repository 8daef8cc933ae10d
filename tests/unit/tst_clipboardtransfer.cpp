/*
 * Feeds ClipboardTransfer whole clipboard answers from a table, without a clipboard or a window,
 * and compares the state and text it ends with. A row gives the first property, the chunks that
 * follow it and the bound in bytes. transfer() hands over the first property through answered(),
 * then the chunks in order through chunk(). Each piece is cut beforehand to what room() still
 * allows, so the order of the calls decides how much of a later piece gets through.
 */
#include "ClipboardTransfer.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Kind = ClipboardTransfer::Kind;
using State = ClipboardTransfer::State;

Q_DECLARE_METATYPE(ClipboardTransfer::Kind)
Q_DECLARE_METATYPE(ClipboardTransfer::State)

class TestClipboardTransfer : public QObject
{
    Q_OBJECT

private slots:
    void transfer_data();
    void transfer();
};

void TestClipboardTransfer::transfer_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<int>("chunkFormat");
    QTest::addColumn<int>("mostBytes");
    QTest::addColumn<State>("state");
    QTest::addColumn<QString>("text");
    // The length is given because the first byte is zero: read as a C string, this would be empty.
    // The rows expect none of these bytes in the text.
    const QByteArray incr("\x00\x00\x10\x00", 4);
    const auto row = [](const char *name, Kind kind, int format, const QByteArray &first,
                         const QByteArrayList &chunks, int chunkFormat, int most, State state,
                         const QString &text) {
        QTest::newRow(name) << kind << format << first << chunks << chunkFormat << most << state
                            << text;
    };
    row("UTF-8 at once", Kind::Utf8, 8, "Zwinkern erlaubt", {}, 8, 100, State::Done,
        u"Zwinkern erlaubt"_s);
    row("UTF-8 of umlauts", Kind::Utf8, 8, "gr\xc3\xbc\xc3\x9f", {}, 8, 100, State::Done,
        u"grüß"_s);
    row("Latin-1 at once", Kind::Latin1, 8, "gr\xfc\xdf", {}, 8, 100, State::Done, u"grüß"_s);
    row("nothing at all", Kind::Utf8, 8, "", {}, 8, 100, State::Done, QString());
    // Five of eight bytes are handed over and reported as cut, yet the transfer is done, not
    // refused.
    row("cut at the bound", Kind::Utf8, 8, "Zwinkern", {}, 8, 5, State::Done, u"Zwink"_s);
    row("a full sequence at the bound is kept", Kind::Utf8, 8, "a\xc3\xbc", {}, 8, 3, State::Done,
        u"aü"_s);
    // The bound of 2 lets through "a" and the first byte of "ü". That lone byte must vanish rather
    // than become a replacement character.
    row("a two-byte sequence the bound cuts is left out", Kind::Utf8, 8, "a\xc3\xbc", {}, 8, 2,
        State::Done, u"a"_s);
    row("a three-byte sequence the bound cuts is left out", Kind::Utf8, 8, "a\xe2\x82\xac", {}, 8,
        3, State::Done, u"a"_s);
    row("a four-byte sequence the bound cuts is left out", Kind::Utf8, 8, "a\xf0\x9f\x98\x89", {},
        8, 4, State::Done, u"a"_s);
    row("a Latin-1 text is cut anywhere", Kind::Latin1, 8, "gr\xfc\xdf", {}, 8, 3, State::Done,
        u"grü"_s);
    row("no text", Kind::Other, 8, "Zwinkern", {}, 8, 100, State::Refused, QString());
    row("text in 32-bit items", Kind::Utf8, 32, "Zwin", {}, 8, 100, State::Refused, QString());
    row("INCR, in chunks", Kind::Incr, 32, incr, {"Zwin", "kern", ""}, 8, 100, State::Done,
        u"Zwinkern"_s);
    // The text so far can be read while the state still says that more is awaited; only an empty
    // chunk or the bound ends it.
    row("INCR, the end not yet come", Kind::Incr, 32, incr, {"Zwin", "kern"}, 8, 100,
        State::Awaiting, u"Zwinkern"_s);
    row("INCR, not a chunk yet", Kind::Incr, 32, incr, {}, 8, 100, State::Awaiting, QString());
    row("INCR, at once at its end", Kind::Incr, 32, incr, {""}, 8, 100, State::Done, QString());
    // "Zwin" leaves room for 2 of the 6 bytes, so "kern" gives "ke". The chunks after that change
    // nothing.
    row("INCR, cut at the bound", Kind::Incr, 32, incr, {"Zwin", "kern", "", "mehr"}, 8, 6,
        State::Done, u"Zwinke"_s);
    // "kern" fills the 8 bytes exactly and is not itself cut; "mehr" must add nothing.
    row("INCR, full at a chunk's end", Kind::Incr, 32, incr, {"Zwin", "kern", "mehr"}, 8, 8,
        State::Done, u"Zwinkern"_s);
    row("INCR without end, kept to the bound", Kind::Incr, 32, incr,
        QByteArrayList(100, "abcdefghij"), 8, 25, State::Done, u"abcdefghijabcdefghijabcde"_s);
    // Bytes must be joined before they are decoded: neither chunk holds a whole "ü".
    row("INCR, a sequence cut between chunks", Kind::Incr, 32, incr, {"a\xc3", "\xbc", ""}, 8, 100,
        State::Done, u"aü"_s);
    // The refusal comes at the second chunk and also takes back the "Zwin" already received.
    row("INCR, a chunk in 32-bit items", Kind::Incr, 32, incr, {"Zwin", "kern"}, 32, 100,
        State::Refused, QString());
}

// Reads each property as the reader does: no more than the room left, and whether it held more.
void TestClipboardTransfer::transfer()
{
    QFETCH(Kind, kind);
    QFETCH(int, format);
    QFETCH(QByteArray, first);
    QFETCH(QByteArrayList, chunks);
    QFETCH(int, chunkFormat);
    QFETCH(int, mostBytes);
    QFETCH(State, state);
    QFETCH(QString, text);
    ClipboardTransfer transfer(mostBytes);
    const auto read = [&](const QByteArray &property) {
        // room() is asked anew for each property, since every chunk accepted may shrink it.
        // first() must not be given more than the property holds, hence the minimum.
        return std::pair(QByteArrayView(property).first(std::min(property.size(), transfer.room())),
            property.size() > transfer.room());
    };
    const auto [data, more] = read(first);
    transfer.answered(kind, format, data, more);
    for (qsizetype i = 0; i < chunks.size(); ++i) {
        const auto [chunk, chunkMore] = read(chunks[i]);
        // Only the second chunk has the row's format, so that a wrong one meets a transfer already
        // under way.
        transfer.chunk(i == 1 ? chunkFormat : 8, chunk, chunkMore);
    }
    QCOMPARE(transfer.state(), state);
    QCOMPARE(transfer.text(), text);
}

QTEST_APPLESS_MAIN(TestClipboardTransfer)
#include "tst_clipboardtransfer.moc"
