#!/usr/bin/env bash
# Draws the program's pictures into resources/ with ImageMagick (Debian's imagemagick package),
# each at 1x and, for screens of twice the pixel density, at 2x (NAME@2x.EXT, Qt's convention):
# the same drawing with every length doubled, so the 2x pictures are as sharp as the text beside
# them instead of 1x pixels enlarged. The results are committed; run this only to change a
# picture. The icon, resources/icon.svg, is drawn by hand; the build renders it.
set -euo pipefail
cd "$(dirname "$0")/../resources"
convert=/usr/bin/convert
sans=/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf
serif=/usr/share/fonts/truetype/liberation/LiberationSerif-BoldItalic.ttf
heart='path "M 0,-6 C -4,-14 -16,-10 -12,0 L 0,12 L 12,0 C 16,-10 4,-14 0,-6 Z"'

# Every length of the drawings below times the scale s.
times() { awk -v s="$s" -v v="$1" 'BEGIN { printf "%g", v * s }'; }
# A pixel centre's coordinate at scale s: the centre of the same spot, not of the pixel at v * s.
centre() { awk -v s="$s" -v v="$1" 'BEGIN { printf "%g", (v + 0.5) * s - 0.5 }'; }
heart_at() {
  echo "translate $(times "$1"),$(times "$2") scale $(times "$3"),$(times "$3") $heart"
}

draw() {
  local s=$1 suffix=$2

  # Banner, 329 x 197: the publisher's advertisement for the lexicon.
  "$convert" -size "$(times 329)x$(times 197)" gradient:'#ffe4ec-#c8102e' \
    -fill '#ffffff55' -draw "$(heart_at 40 40 2)" \
    -fill '#ffffff40' -draw "$(heart_at 290 150 3)" \
    -fill '#ffffff30' -draw "$(heart_at 270 40 1.4)" \
    -font "$serif" -pointsize "$(times 40)" -fill '#7a0019' -gravity north \
    -annotate "+0+$(times 38)" 'Zwinkerbuch' \
    -font "$sans" -pointsize "$(times 14)" -fill white -gravity center \
    -annotate "+0+$(times 22)" 'Das Lexikon der Kontaktanzeigen' \
    -font "$sans" -pointsize "$(times 12)" -fill '#ffe4ec' -gravity south \
    -annotate "+0+$(times 14)" 'ZORVANO Verlag' \
    -quality 90 "banner$suffix.jpg"

  # About logo, 99 x 60.
  "$convert" -size "$(times 99)x$(times 60)" gradient:'#ffe4ec-#c8102e' \
    -fill '#ffffffaa' -draw "$(heart_at 50 26 1.6)" \
    -font "$serif" -pointsize "$(times 13)" -fill '#7a0019' -gravity south \
    -annotate "+0+$(times 2)" 'Zwinkerbuch' \
    -quality 90 "logo$suffix.jpg"

  # Marker of the right answer, 17 x 16: a red check mark on a transparent background.
  "$convert" -size "$(times 17)x$(times 16)" xc:none -stroke '#d00000' \
    -strokewidth "$(times 3)" -fill none \
    -draw "polyline $(centre 2),$(centre 8) $(centre 6),$(centre 13) $(centre 15),$(centre 2)" \
    "PNG32:checkmark$suffix.png"
}

draw 1 ''
draw 2 '@2x'
