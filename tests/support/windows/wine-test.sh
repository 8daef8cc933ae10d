#!/usr/bin/env bash
# Runs a Qt Test program of the Windows build under wine (CTest's emulator in the windows preset):
# wine-test.sh PROGRAM.exe ARGUMENT... A Windows program without a console writes nothing to
# wine's standard output, so the results go to a file, written out here when the program ends,
# with its exit status. wine hands the program none of the QT_ variables of its environment (they
# are a Linux Qt's, not a Windows one's); WINEQT_NAME reaches it as QT_NAME, so the tests' own
# QT_ settings are handed on that way. QT_QPA_PLATFORM is not: the tests run on the windows
# platform, on the X server wine draws on, as Qt's offscreen platform has no fonts on Windows,
# with Qt's own FreeType font engine: wine's DirectWrite draws the mail label's descenders a pixel
# below the label (see README).
set -euo pipefail
program=$1
shift
while IFS='=' read -r name value; do
  [ "$name" = QT_QPA_PLATFORM ] || export "WINE$name=$value"
done < <(env | grep '^QT_' || true)
export WINEQT_QPA_PLATFORM=windows:fontengine=freetype
results=$(mktemp --suffix=.txt)
trap 'rm -f "$results"' EXIT
status=0
wine "$program" "$@" -o "$(winepath --windows "$results"),txt" || status=$?
cat "$results"
exit "$status"
