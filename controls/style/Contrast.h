#pragma once

#include <QColor>

// Colours the program sets itself (the links' blue, the score's red, the box's black text) are
// meant for the classic light button face; under a dark colour scheme they are kept readable.

// The contrast ratio of two colours, 1 to 21, from their relative luminance.
double contrastRatio(const QColor &a, const QColor &b);

// Contrast that text needs to stay readable: small text, and large or bold text and indicators.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kLargeTextContrast = 3.0;

// Contrast of text where the design gives black on white: it stays near black on white.
inline constexpr double kStrongTextContrast = 7.0;

// How far a bevel's sides stand out from their face, as Fusion's do on its light face: the side
// towards the nearer end of the grey scale (the light side on a light face), and the other side.
inline constexpr double kBevelNearSide = 1.15;
inline constexpr double kBevelFarSide = 2.3;

// How far an indicator (a radio button's circle) stands out from its face at least, as Fusion's
// empty circle does on its light face.
inline constexpr double kIndicatorContrast = 2.0;

// The wanted colour where it stands out from the background by at least the given ratio;
// otherwise the wanted colour mixed towards white or black, only as far as that ratio needs.
QColor readableOn(const QColor &wanted, const QColor &background, double minimum);

// A colour meant as a light background with dark text on it (the question field's, the scheme's
// highlighted-text colour, which the classic schemes make white): the wanted colour where dark
// text stands out from it by the given ratio; otherwise, for a scheme whose highlighted text is
// dark, its mirror image in lightness (same hue, 1 - lightness), lightened further only as far
// as that ratio needs. So the field stays a light field with dark text under every scheme.
QColor lightBackground(const QColor &wanted, double minimum);

// The wanted text colour where it stands out from the background by at least the given ratio;
// otherwise black or white, whichever stands out more: a colour mixed only as far as the ratio
// needs would be a grey that reads as disabled.
QColor textOn(const QColor &wanted, const QColor &background, double minimum);

// A face that bevels can be drawn on: the wanted face where a bevel's near side can stand out
// from it by kBevelNearSide (white on a light face, black on a dark one); otherwise the face
// darkened (or lightened) only as far as that needs.
QColor bevelFace(const QColor &face);

// A bevel's two sides on a face: the light side lighter than the face, the dark one darker, the
// near side standing out by kBevelNearSide and the far side by kBevelFarSide at least. Each is
// the wanted colour (the palette's light or dark) where it does, else mixed towards white or
// black only as far as it needs; on a face bevelFace() gives, both are found.
struct BevelColours
{
    QColor light;
    QColor dark;
};
BevelColours bevelColours(const QColor &face, const QColor &light, const QColor &dark);

// Whether black stands out from a colour more than white does: a light colour.
bool isLight(const QColor &color);
