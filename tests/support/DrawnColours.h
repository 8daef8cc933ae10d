#pragma once

#include "Contrast.h"

#include <QColor>
#include <QHash>
#include <QImage>

#include <algorithm>
#include <tuple>
#include <utility>

// What a picture of a control shows, font and size playing no part: its background, the most
// frequent colour, and the contrast between that and the pixel that stands out most from it,
// the core of its text.
struct DrawnColours
{
    QColor background;
    double contrast = 1;
};

inline DrawnColours drawnColours(const QImage &image)
{
    QHash<QRgb, int> frequency;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++frequency[image.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (auto it = frequency.cbegin(); it != frequency.cend(); ++it)
        if (it.value() > most)
            std::tie(background, most) = std::pair(it.key(), it.value());
    double best = 1;
    for (auto it = frequency.cbegin(); it != frequency.cend(); ++it)
        best = std::max(best, contrastRatio(QColor(it.key()), QColor(background)));
    return {QColor(background), best};
}
