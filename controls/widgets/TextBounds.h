#pragma once

#include <QString>

// How much text the text box takes, so that no paste, drop or typing can make it slow; text beyond
// a bound is dropped. Qt lays a paragraph out again at every key, at a cost that grows with its
// characters, its longest word and longest grapheme, and the number of lines.
namespace textbounds {

// The whole box: its characters (as Qt counts them, UTF-16 code units) and its lines.
inline constexpr qsizetype kMostCharacters = 250'000;
inline constexpr qsizetype kMostLines = 10'000;
// A word: the characters between two places where a line may break.
inline constexpr qsizetype kMostWordCharacters = 1'000;
// A grapheme: a base and up to 30 combining marks.
inline constexpr qsizetype kMostGraphemeCharacters = 31;

// Where text goes in: the text of its line before and after that place, and how many characters
// and lines the box holds outside the text the insertion replaces.
struct InsertionPlace
{
    QString before;
    QString after;
    qsizetype characters = 0;
    qsizetype lines = 1;
};

// The part of text the box takes at that place: its first characters and lines, as many as fit,
// and of every word and grapheme (with what stands before and after it in the box) as many
// characters as the bounds allow.
QString admitted(const QString &text, const InsertionPlace &place);

} // namespace textbounds
