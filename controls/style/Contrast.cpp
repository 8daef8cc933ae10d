#include "Contrast.h"

#include <algorithm>

namespace {

// x to the power 2.4, for x in (0, 1], with arithmetic alone: std::pow would page in some 200 kB
// of the maths library's code and tables at every start, for the few colours checked then.
// x^2.4 is x^2 times the fifth root of x^2; Newton's method finds that root from above, where it
// falls monotonically until it can fall no further (within 15 steps for the sRGB curve's x, which
// is above 0.09).
double powerTwoPointFour(double x)
{
    const double square = x * x;
    double root = 1.0;
    for (int step = 0; step < 64; ++step) {
        const double fourth = root * root * root * root;
        const double next = (4.0 * root + square / fourth) / 5.0;
        if (!(next < root))
            break;
        root = next;
    }
    return square * root;
}

double channel(double value)
{
    return value <= 0.04045 ? value / 12.92 : powerTwoPointFour((value + 0.055) / 1.055);
}

double luminance(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF())
        + 0.0722 * channel(rgb.blueF());
}

QColor mixed(const QColor &from, const QColor &to, double share)
{
    const auto mix = [share](float a, float b) { return a + (b - a) * share; };
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    return QColor::fromRgbF(
        mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()));
}

// The colour as drawn, in 8 bits a channel: what its contrast is measured on.
QColor asDrawn(const QColor &color)
{
    return QColor(color.rgb());
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor &wanted, const QColor &background, double minimum)
{
    if (contrastRatio(wanted, background) >= minimum)
        return wanted;
    // White or black, whichever stands out more, is at least 4.58 : 1 against any background.
    const QColor towards
        = contrastRatio(Qt::white, background) >= contrastRatio(Qt::black, background)
        ? QColor(Qt::white)
        : QColor(Qt::black);
    constexpr int steps = 64;
    for (int step = 1; step < steps; ++step) {
        const QColor candidate = mixed(wanted, towards, double(step) / steps);
        if (contrastRatio(candidate, background) >= minimum)
            return candidate;
    }
    return towards;
}

QColor lightBackground(const QColor &wanted, double minimum)
{
    if (contrastRatio(wanted, Qt::black) >= minimum)
        return wanted;
    const QColor hsl = wanted.toHsl();
    const QColor mirrored = QColor::fromHslF(
        std::max(0.0f, hsl.hslHueF()), hsl.hslSaturationF(), 1.0f - hsl.lightnessF());
    return readableOn(mirrored.toRgb(), Qt::black, minimum);
}

bool isLight(const QColor &color)
{
    return contrastRatio(color, Qt::black) >= contrastRatio(color, Qt::white);
}

QColor textOn(const QColor &wanted, const QColor &background, double minimum)
{
    if (contrastRatio(wanted, background) >= minimum)
        return wanted;
    return isLight(background) ? QColor(Qt::black) : QColor(Qt::white);
}

namespace {

// The wanted colour where it lies on the side of the face that end is on and stands out from
// it by the ratio; otherwise the nearest colour mixed from it (or, were it on the other side,
// from the face) towards that end that does, or the end itself.
QColor towardsEnd(const QColor &wanted, const QColor &face, const QColor &end, double minimum)
{
    const bool onItsSide = contrastRatio(wanted, end) <= contrastRatio(face, end);
    const QColor from = onItsSide ? wanted : face;
    if (onItsSide && contrastRatio(from, face) >= minimum)
        return from;
    constexpr int steps = 256;
    for (int step = 1; step < steps; ++step) {
        const QColor candidate = asDrawn(mixed(from, end, double(step) / steps));
        if (contrastRatio(candidate, face) >= minimum)
            return candidate;
    }
    return end;
}

} // namespace

QColor bevelFace(const QColor &face)
{
    const bool light = isLight(face);
    const QColor nearEnd = light ? QColor(Qt::white) : QColor(Qt::black);
    const QColor farEnd = light ? QColor(Qt::black) : QColor(Qt::white);
    if (contrastRatio(nearEnd, face) >= kBevelNearSide)
        return face;
    constexpr int steps = 256;
    for (int step = 1; step < steps; ++step) {
        const QColor candidate = asDrawn(mixed(face, farEnd, double(step) / steps));
        if (contrastRatio(nearEnd, candidate) >= kBevelNearSide)
            return candidate;
    }
    return farEnd;
}

BevelColours bevelColours(const QColor &face, const QColor &light, const QColor &dark)
{
    const bool lightFace = isLight(face);
    return {towardsEnd(light, face, Qt::white, lightFace ? kBevelNearSide : kBevelFarSide),
        towardsEnd(dark, face, Qt::black, lightFace ? kBevelFarSide : kBevelNearSide)};
}
