#pragma once

#include "Contrast.h"

#include <QColor>
#include <QString>

// What is wrong with a colour the design gives (the links' and the lit banner frame's pure blue,
// the score's pure red) as shown on a face, or nothing: it is the design's colour where that
// stands out from the face by the ratio asked (a light scheme's face), and otherwise that colour
// lifted towards white, its hue and its full channels kept, until it stands out by the ratio (a
// dark scheme's face).
inline QString wrongColour(
    const QColor &shown, const QColor &designed, const QColor &face, double minimum)
{
    using namespace Qt::StringLiterals;
    const QString seen = u"%1 on %2"_s.arg(shown.name(), face.name());
    if (contrastRatio(designed, face) >= minimum)
        return shown == designed ? QString()
                                 : seen + u", not the design's %1"_s.arg(designed.name());
    // Lifted towards white: the design's full channels stay full, its empty ones rise together.
    int lifted = -1;
    for (const auto &[own, seenChannel] :
        {std::pair(designed.red(), shown.red()), std::pair(designed.green(), shown.green()),
            std::pair(designed.blue(), shown.blue())}) {
        const bool kept
            = own == 255 ? seenChannel == 255 : own == 0 && (lifted < 0 || lifted == seenChannel);
        if (!kept)
            return seen + u", not the design's %1 lifted towards white"_s.arg(designed.name());
        if (own == 0)
            lifted = seenChannel;
    }
    const double contrast = contrastRatio(shown, face);
    return contrast >= minimum ? QString()
                               : seen + u" stands out by %1 : 1"_s.arg(contrast, 0, 'f', 2);
}
