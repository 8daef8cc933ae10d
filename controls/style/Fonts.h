#pragma once

#include <QFont>

// The program's two typefaces, "MS Sans Serif" and "Times New Roman", at pixel heights. Where they
// are not installed as outline fonts (Windows' "MS Sans Serif" is a bitmap font), Arial or a
// metric-compatible free font stands in, so captions fit their fixed-size controls.
namespace fonts {

QFont sansSerif(int pixelHeight, bool bold = false);
QFont serif(int pixelHeight, bool bold = false);

} // namespace fonts
