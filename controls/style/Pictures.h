#pragma once

// The program's pictures. They are compiled in as pixels decoded when the program was built, so
// showing one reads no file and loads no image plugin. Each is drawn at 1x and 2x; a picture has
// the design's size in logical pixels and as many device pixels as the screen's ratio asks for.

#include <QIcon>
#include <QPixmap>

namespace pictures {

// The publisher's banner, 329 x 197: the splash and the lexicon window show it.
QPixmap banner();
// The about window's logo, 99 x 60.
QPixmap logo();
// The quiz's marker beside the right answer, 17 x 16.
QPixmap checkMark();

// The same for a screen of the given device pixel ratio; the ones above are for the highest
// ratio of the screens there are.
QPixmap banner(qreal devicePixelRatio);
QPixmap logo(qreal devicePixelRatio);
QPixmap checkMark(qreal devicePixelRatio);

// The icon every window carries, 16 to 64 pixels (and twice those on a 2x screen); a size's
// pixels are made only when something asks for that size.
QIcon programIcon();

} // namespace pictures
