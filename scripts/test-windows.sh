#!/usr/bin/env bash
# Builds the program for Windows and tests it under wine: Qt for Windows (scripts/qt-windows.sh,
# built once and kept), the program and its Qt Test suites with the windows preset, then the
# suites under wine on a virtual X server, the real-window scenario with the packed program, and
# the installer. Runs on Debian 13, whose Qt tools match the Qt it
# builds: ./scripts/test-on.sh windows runs it in a Debian 13 root.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/deps.sh
need_packages cmake ninja-build g++-mingw-w64-x86-64-posix qt6-base-dev qt6-translations-l10n \
  librsvg2-bin icoutils dpkg-dev xz-utils wine wine64 xvfb xauth fonts-liberation nsis zip \
  fonts-wine xdotool imagemagick x11-utils xclip python3

started=$SECONDS
export ZW_QT_WINDOWS
ZW_QT_WINDOWS=$(./scripts/qt-windows.sh)
echo "== Qt for Windows ready in $((SECONDS - started)) s: $ZW_QT_WINDOWS"

echo "== windows build"
cmake --preset windows >/dev/null
cmake --build --preset windows

# A wine of its own for the run, on a virtual X server, with wine's own fonts as Windows has
# them; Windows finds the DLLs on its PATH: Qt's and the compiler's run-time libraries.
scratch=$(mktemp -d)
stop() {
  wineserver --kill 2>/dev/null || true
  [ -z "${xvfb:-}" ] || kill "$xvfb"
  rm -rf "$scratch"
}
trap stop EXIT
export WINEPREFIX=$scratch/wine WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
winpthread=/usr/x86_64-w64-mingw32/lib
Xvfb :71 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=:71
for _ in $(seq 50); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done
wineboot --init >/dev/null 2>&1
WINEPATH="$(winepath --windows "$ZW_QT_WINDOWS/bin");$(winepath --windows "$runtime")"
export WINEPATH="$WINEPATH;$(winepath --windows "$winpthread")"

echo "== windows tests under wine"
ctest --preset windows

echo "== the portable zip and the installer"
./scripts/windows-package.sh

echo "== the real-window scenario (screenshots in build/windows/screenshots)"
setting() { sed -n "s/^$1:STRING=//p" build/windows/CMakeCache.txt; }
tests/support/windows/real-window.py --program build/windows/package/zwinkerbuch/zwinkerbuch.exe \
  --recorder build/windows/open_recorder.exe --out build/windows/screenshots \
  --page "$(setting ZW_PUBLISHER_PAGE)" --editors-mail "$(setting ZW_EDITORS_MAIL)" \
  --author-mail "$(setting ZW_AUTHOR_MAIL)"

echo "== the installer under wine"
ZW_SCREENSHOTS=build/windows/screenshots tests/support/windows/installer-test.sh \
  build/windows/package/zwinkerbuch-*-setup.exe
echo "== Windows: built and tested in $((SECONDS - started)) s"
