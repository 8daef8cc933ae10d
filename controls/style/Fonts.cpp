#include "Fonts.h"

#include <QFontDatabase>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// The first of the families that is installed as an outline font; where none is, the family
// whose metric-compatible aliases fontconfig knows, for the font matching's own fallback. Picked
// from the installed families once: asking for a family that is not installed costs a fallback
// search at every font that names it. Windows' "MS Sans Serif" is a bitmap font, drawn only at
// its own few sizes (13 pixels for 11, wider and taller), which captions overflow.
QString installedFamily(const QStringList &families, const QString &aliased)
{
    QStringList installed = QFontDatabase::families();
    // A family that several foundries make is listed once for each, as "Nimbus Sans [urw]".
    for (QString &family : installed)
        family = family.section(u" ["_s, 0, 0);
    for (const QString &family : families) {
        if (installed.contains(family, Qt::CaseInsensitive)
            && QFontDatabase::isSmoothlyScalable(family))
            return family;
    }
    return aliased;
}

QFont pixelFont(const QString &family, int pixelHeight, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

} // namespace

namespace fonts {

QFont sansSerif(int pixelHeight, bool bold)
{
    // Liberation Sans and Arimo have Arial's widths, Nimbus Sans those of Helvetica, which Arial
    // was drawn to match.
    static const QString family = installedFamily(
        {u"MS Sans Serif"_s, u"Liberation Sans"_s, u"Arimo"_s, u"Arial"_s, u"Nimbus Sans"_s},
        u"Arial"_s);
    return pixelFont(family, pixelHeight, bold);
}

QFont serif(int pixelHeight, bool bold)
{
    // Liberation Serif and Tinos have the widths of Times New Roman, Nimbus Roman those of Times.
    static const QString family = installedFamily(
        {u"Times New Roman"_s, u"Liberation Serif"_s, u"Tinos"_s, u"Nimbus Roman"_s},
        u"Times New Roman"_s);
    return pixelFont(family, pixelHeight, bold);
}

} // namespace fonts
