#!/usr/bin/env bash
# The installer under wine, as a user would run it: installer-test.sh SETUP.exe. A silent install
# (/S) puts the program, its uninstaller and a Start-menu entry in the user's own folders and
# lists it in "Apps" (HKCU's Uninstall key); the program starts from there with only the
# libraries beside it and shows its splash; the uninstaller leaves no file or key behind. Needs a
# wine prefix (WINEPREFIX) on an X display; ZW_SCREENSHOTS names a folder for what was shown.
set -euo pipefail
setup=$(readlink -f "$1")
unset WINEPATH # the installed program finds its libraries beside it, or not at all
drive=$WINEPREFIX/drive_c
user=$(id -un)
installed=$drive/users/$user/AppData/Local/Programs/Zwinkerbuch
entry="$drive/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Zwinkerbuch.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zwinkerbuch'
fail() {
  echo "installer: $*" >&2
  exit 1
}
files() { (cd "$drive" && find . -path ./windows -prune -o -path './users/*/Temp' -prune -o -print | sort); }

before=$(files)
wine "$setup" /S
[ -x "$installed/zwinkerbuch.exe" ] || fail "no program in $installed"
for file in uninstall.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
  styles/qmodernwindowsstyle.dll libstdc++-6.dll libwinpthread-1.dll; do
  [ -e "$installed/$file" ] || fail "$file is not installed"
done
[ -e "$entry" ] || fail "no Start-menu entry"
wine reg query "$key" /v UninstallString | grep -q 'uninstall.exe' || fail "not listed in Apps"
echo "installer: installed for the user, with a Start-menu entry and an uninstaller in Apps"

# The installed program, started as the Start-menu entry starts it.
(cd "$installed" && wine ./zwinkerbuch.exe) &
program=$!
shown=
for _ in $(seq 60); do
  if xdotool search --onlyvisible --name 'Zwinkerbuch' >/dev/null 2>&1; then
    shown=yes
    break
  fi
  sleep 0.5
done
if [ -n "${ZW_SCREENSHOTS:-}" ]; then
  mkdir -p "$ZW_SCREENSHOTS"
  sleep 3
  import -window root "$ZW_SCREENSHOTS/installed-program.png" || true
fi
wineserver --kill || true
wait "$program" 2>/dev/null || true
[ -n "$shown" ] || fail "the installed program showed no window"
echo "installer: the installed program starts and shows its window"

wine "$installed/uninstall.exe" /S
# The uninstaller runs on from a copy of itself in the temporary folder.
for _ in $(seq 60); do
  [ -e "$installed" ] || break
  sleep 0.5
done
wineserver --wait || true
[ ! -e "$installed" ] || fail "the uninstaller left $installed"
[ ! -e "$entry" ] || fail "the uninstaller left the Start-menu entry"
if wine reg query "$key" >/dev/null 2>&1; then fail "the uninstaller left $key"; fi
after=$(files)
left=$(comm -13 <(echo "$before") <(echo "$after"))
[ -z "$left" ] || fail "the uninstaller left: $left"
echo "installer: the uninstaller removed every file and key it made"
