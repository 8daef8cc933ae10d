#pragma once

#include <QColor>

// Colours the program sets itself (the links' blue, the score's red, the box's black text) are
// meant for the classic light button face; under a dark colour scheme they are kept readable.

// The contrast ratio of two colours, 1 to 21, from their relative luminance.
double contrastRatio(const QColor &a, const QColor &b);

// Contrast that text needs to stay readable: small text, and large or bold text and indicators.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kLargeTextContrast = 3.0;

// The wanted colour where it stands out from the background by at least the given ratio;
// otherwise the wanted colour mixed towards white or black, only as far as that ratio needs.
QColor readableOn(const QColor &wanted, const QColor &background, double minimum);

// A colour meant as a light background with dark text on it (the question field's, the scheme's
// highlighted-text colour, which the classic schemes make white): the wanted colour where dark
// text stands out from it by the given ratio; otherwise, for a scheme whose highlighted text is
// dark, its mirror image in lightness (same hue, 1 - lightness), lightened further only as far
// as that ratio needs. So the field stays a light field with dark text under every scheme.
QColor lightBackground(const QColor &wanted, double minimum);
