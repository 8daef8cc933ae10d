/*
 * Checks which stretch of a text textsegments::segment returns for an offset, a kind of boundary
 * and a choice of the segment at, before or after it. The table holds the expected start and end,
 * the end being one past the last character. Offset -1 stands for the end of the text, and other
 * offsets outside it give -1 for both.
 */
#include "TextSegments.h"

#include <QTest>

using namespace Qt::StringLiterals;
using textsegments::Which;

// Lets the enum values be stored in the table's columns and fetched again by type.
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)
Q_DECLARE_METATYPE(textsegments::Which)

class TestTextSegments : public QObject
{
    Q_OBJECT

private slots:
    void segment_data();
    void segment();
};

void TestTextSegments::segment_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QAccessible::TextBoundaryType>("boundary");
    QTest::addColumn<Which>("which");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    // 26 characters: line breaks at 0 and 1, then words starting at 2, 7, 13 and 17.
    const QString meaning = u"\n\nkann lesen und schreiben"_s;
    const auto row = [&](const char *name, const QString &text, int offset,
                         QAccessible::TextBoundaryType boundary, Which which, int start, int end) {
        QTest::newRow(name) << text << offset << boundary << which << start << end;
    };
    // A word takes the blank after it along: "lesen" is 7 to 12, its segment ends at 13.
    row("the word at a place", meaning, 8, QAccessible::WordBoundary, Which::At, 7, 13);
    row("the word at the end, as -1", meaning, -1, QAccessible::WordBoundary, Which::At, 17, 26);
    row("the word at the end", meaning, 26, QAccessible::WordBoundary, Which::At, 17, 26);
    row("the sentence at the end", meaning, -1, QAccessible::SentenceBoundary, Which::At, 2, 26);
    row("the word before", meaning, 8, QAccessible::WordBoundary, Which::Before, 2, 7);
    row("the word after", meaning, 8, QAccessible::WordBoundary, Which::After, 13, 17);
    // Nothing found at a valid place is an empty segment there, not -1.
    row("nothing after the last word", meaning, -1, QAccessible::WordBoundary, Which::After, 26,
        26);
    row("the line at a place", meaning, 3, QAccessible::LineBoundary, Which::At, 2, 26);
    // The empty line consists of its own line break, at 1.
    row("the empty line before it", meaning, 3, QAccessible::LineBoundary, Which::Before, 1, 2);
    row("the character at a place", meaning, 2, QAccessible::CharBoundary, Which::At, 2, 3);
    row("no character at the end", meaning, -1, QAccessible::CharBoundary, Which::At, 26, 26);
    row("the last character before the end", meaning, -1, QAccessible::CharBoundary, Which::Before,
        25, 26);
    row("the whole text", meaning, 5, QAccessible::NoBoundary, Which::At, 0, 26);
    row("a place before the text", meaning, -2, QAccessible::WordBoundary, Which::At, -1, -1);
    // Written as a subtraction because 2147483648 does not fit an int.
    row("the smallest place", meaning, -2147483647 - 1, QAccessible::WordBoundary, Which::At, -1,
        -1);
    row("a place past the text", meaning, 2147483647, QAccessible::SentenceBoundary, Which::After,
        -1, -1);
    // Here -1 means place 0, which is valid even without characters.
    row("an empty text", QString(), -1, QAccessible::WordBoundary, Which::At, 0, 0);
}

void TestTextSegments::segment()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(QAccessible::TextBoundaryType, boundary);
    QFETCH(Which, which);
    QFETCH(int, start);
    QFETCH(int, end);
    const textsegments::Segment found = textsegments::segment(text, offset, boundary, which);
    QCOMPARE(found.start, start);
    QCOMPARE(found.end, end);
}

QTEST_GUILESS_MAIN(TestTextSegments)
#include "tst_textsegments.moc"
