#!/usr/bin/env bash
# Checks the installed tree (cmake --install) and the Debian package (cpack) put every file where
# the desktop looks for it, that the desktop entry and the AppStream file validate and compose
# into a software centre's catalogue, and that the packaged program passes the real-window test.
# Both the build-tree and the installed program carry only the library search path they need.
# Usage: install-tree.sh install|package|release-package BUILD_DIR DESKTOP_ID E2E_ARGS...
# DESKTOP_ID names the desktop entry, the icons and the AppStream file. A release package, made
# from a build with Debian's hardening flags, is also held to lintian.
set -u
mode=$1 build=$2 id=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

# search_path_ok WHAT BINARY: every RPATH or RUNPATH entry is a folder holding a library the
# binary needs. An empty entry means the working directory, which no program needs.
search_path_ok() {
  local what=$1 binary=$2 dynamic needed entries entry folder library found
  dynamic=$(readelf -d "$binary") || { fail "readelf -d on $what"; return; }
  needed=$(sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' <<<"$dynamic")
  entries=$(sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]/\2/p' <<<"$dynamic")
  echo "$what: library search path [$entries]"
  [ -n "$entries" ] || return 0
  [[ ":$entries:" == *::* ]] && fail "$what: an empty search path entry (the working directory)"
  local IFS=:
  for entry in $entries; do
    [ -n "$entry" ] || continue
    folder=${entry//\$\{ORIGIN\}/$(dirname "$binary")}
    folder=${folder//\$ORIGIN/$(dirname "$binary")}
    found=
    for library in ${needed//$'\n'/:}; do
      [ -e "$folder/$library" ] && found=$library
    done
    [ -n "$found" ] || fail "$what: a search path entry that holds none of its libraries: $entry"
  done
}

if [ "$mode" = install ]; then
  root=$work/root
  cmake --install "$build" --prefix "$root/usr" >/dev/null || fail "cmake --install"
else
  (cd "$build" && cpack -G DEB -B "$work/package" >/dev/null) || fail "cpack"
  deb=$(ls "$work"/package/*.deb 2>/dev/null | head -n 1)
  [ -n "$deb" ] || { fail "no .deb was built"; exit 1; }
  root=$work/root
  dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
  depends=$(dpkg-deb -f "$deb" Depends)
  # What dpkg-shlibdeps finds, with the versions the binary needs, and the run-time extras. From
  # Debian 13 on, Qt's core library package carries the 64-bit time suffix (libqt6core6t64).
  for package in 'libc6 \(>= ' 'libstdc\+\+6 \(>= ' 'libgcc-s1 \(>= ' 'libqt6core6(t64)? \(>= 6\.' \
    'libqt6gui6 \(>= 6\.' 'libqt6widgets6 \(>= 6\.' 'qt6-qpa-plugins( |,|$)' \
    'fonts-liberation( |,|$)' 'xdg-utils( |,|$)'; do
    grep -qE "(^|, )$package" <<<"$depends" \
      || fail "the package does not depend on $package: $depends"
  done
  [ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] || fail "qt6-wayland is not recommended"
  [ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "the section is not education"
  echo "package: $(basename "$deb"), depends: $depends"
fi
if [ "$mode" = release-package ]; then
  # Debian's own checker: no error and no warning, and the hardening it reports only as infos.
  report=$(lintian --pedantic --display-info "$deb" 2>&1 | grep -E '^[A-Z]: ')
  echo "lintian, $(grep -c . <<<"$report") tags:"
  echo "$report"
  if grep -qE '^[EW]: |: hardening-no-' <<<"$report"; then
    fail "lintian: $(grep -E '^[EW]: |: hardening-no-' <<<"$report")"
  fi
  # Nor a section that a stripped program does without (the compilers' notes in .comment).
  if grep -q ': binary-has-unneeded-section' <<<"$report"; then
    fail "lintian: $(grep ': binary-has-unneeded-section' <<<"$report")"
  fi
fi

desktop=usr/share/applications/$id.desktop
metainfo=usr/share/metainfo/$id.metainfo.xml
for file in usr/bin/zwinkerbuch usr/share/man/man1/zwinkerbuch.1.gz "$desktop" "$metainfo" \
  usr/share/icons/hicolor/scalable/apps/$id.svg; do
  [ -f "$root/$file" ] || fail "missing $file"
done
for size in 16 32 48 64 128 256; do
  icon=usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ "$(identify -format '%wx%h' "$root/$icon" 2>&1)" = "${size}x${size}" ] \
    || fail "$icon is not a ${size}-pixel picture"
done
[ -x "$root/usr/bin/zwinkerbuch" ] || fail "the program is not executable"
search_path_ok "the build-tree program" "$build/app/zwinkerbuch"
search_path_ok "the installed program" "$root/usr/bin/zwinkerbuch"
grep -qx 'Name=ZORVANO - Zwinkerbuch' "$root/$desktop" \
  || fail "the desktop entry's Name is not the application title"
grep -qx "Icon=$id" "$root/$desktop" || fail "the desktop entry does not name the icon $id"
desktop-file-validate "$root/$desktop" || fail "desktop entry"
# The manual page is German: at no terminal width does it break a word where the text has no
# hyphen, as groff's English hyphenation rules would ("Kontak-tanzeigen").
manual=$root/usr/share/man/man1/zwinkerbuch.1.gz
broken=$(/usr/bin/python3 - "$manual" <<'PY'
import gzip, re, subprocess, sys
source = gzip.open(sys.argv[1]).read()
def render(width):
    return subprocess.run(["groff", "-man", "-Tutf8", "-P", "-cbou", f"-rLL={width}n"],
                          input=source, capture_output=True, check=True).stdout.decode()
whole = render(1000)
for width in range(40, 101, 3):
    lines = render(width).splitlines()
    for line, following in zip(lines, lines[1:]):
        match = re.search(r"(\w+)[-\u2010]$", line)
        rest = following.split()
        if match and rest and match.group(1) + "-" + rest[0] not in whole \
                and match.group(1) + "\u2010" + rest[0] not in whole:
            print(f"{width} columns: {line.split()[-1]}{rest[0]}")
PY
)
[ -z "$broken" ] || fail "the manual page hyphenates German words: $(sort -u <<<"$broken" | head -5)"
grep -q "<id>$id</id>" "$root/$metainfo" || fail "the AppStream file is not for $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$root/$metainfo" \
  || fail "the AppStream file does not launch $id.desktop"

# AppStream's checks fail on any error, warning or info except these, each for its reason:
#   cid-maybe-not-rdns: the id's domain is the publisher's; the default one is under the reserved
#     .example, which AppStream does not know.
#   url-not-secure: the homepage is the publisher's page, the http: address the banner opens.
#   unknown-tag developer: AppStream before 1.0 knows <developer_name> only, which 1.0 deprecates
#     for <developer>; the file names the developer the newer way.
accepted='cid-maybe-not-rdns|url-not-secure'
plain() { sed 's/\x1b\[[0-9;]*m//g'; }
report=$(appstreamcli validate --pedantic --no-net "$root/$metainfo" 2>&1) \
  || fail "AppStream metadata: $report"
unexpected=$(grep -E '^[EWI]: ' <<<"$report" | grep -v -E ": ($accepted)( |\$)|: unknown-tag developer\$")
[ -z "$unexpected" ] || fail "AppStream metadata: $unexpected"
echo "appstreamcli validate: $(tail -n 1 <<<"$report")"

# What software centres are given: the catalogue composed from the tree holds the component and
# its icon.
compose=$work/compose
report=$(appstreamcli compose --no-net --origin=zwinkerbuch --result-root="$compose" \
  --print-report=short "$root" 2>&1) || fail "appstreamcli compose: $(plain <<<"$report")"
report=$(plain <<<"$report")
unexpected=$(grep -E '^ *[EWI]: ' <<<"$report" | grep -v -E "^ *I: asv-($accepted|unknown-tag)\$")
[ -z "$unexpected" ] || fail "appstreamcli compose: $unexpected"
zcat "$compose"/usr/share/swcatalog/xml/zwinkerbuch.xml.gz 2>/dev/null | grep -q "<id>$id</id>" \
  || fail "the composed catalogue lacks $id: $report"
# The 64-pixel icon the catalogue names (a PNG file, from AppStream 1.2 on a JPEG XL one) is there.
icon=$(zcat "$compose"/usr/share/swcatalog/xml/zwinkerbuch.xml.gz 2>/dev/null \
  | sed -n 's|.*<icon type="cached" width="64" height="64">\(.*\)</icon>.*|\1|p')
[ "${icon%.*}" = "$id" ] && [ -f "$compose/usr/share/swcatalog/icons/zwinkerbuch/64x64/$icon" ] \
  || fail "the composed catalogue has no 64-pixel icon for $id: ${icon:-none named}"
echo "appstreamcli compose: $(tail -n 1 <<<"$report")"
# Software centres show the share of the program in the user's language: all of it is German.
catalogue=$(zcat "$compose"/usr/share/swcatalog/xml/zwinkerbuch.xml.gz 2>/dev/null)
grep -q '<lang percentage="100">de</lang>' <<<"$catalogue" \
  || fail "the catalogue does not give German as 100 %: $(grep -A3 '<languages>' <<<"$catalogue")"
# The software centre finds the program by the same words as the desktop's menu.
desktop_keywords=$(sed -n 's/^Keywords=//p' "$root/$desktop" | tr ';' '\n' | sed '/^$/d' | sort)
catalogue_keywords=$(sed -n 's/.*<keyword>\(.*\)<\/keyword>.*/\1/p' <<<"$catalogue" | sort)
[ -n "$desktop_keywords" ] && [ "$desktop_keywords" = "$catalogue_keywords" ] \
  || fail "the catalogue's keywords differ from the desktop entry's:" \
    "$(diff <(echo "$desktop_keywords") <(echo "$catalogue_keywords") | tr '\n' ' ')"

if [ "$mode" != install ]; then
  /usr/bin/python3 "$(dirname "$0")/../realwindow/real_window.py" --program "$root/usr/bin/zwinkerbuch" \
    --desktop-entry "$root/$desktop" --out "$build/e2e-package" "$@" \
    || fail "the real-window test of the packaged program"
fi
[ $status -eq 0 ] && echo "all checks passed"
exit $status
