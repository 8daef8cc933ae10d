#!/usr/bin/env bash
# The project's version in CMake is the program's only one: configured with another version,
# everything that names a version names that one.
# Usage: version-source.sh SOURCE_DIR
set -u
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

# Runs right after project(): as if project() had said VERSION 2.5.
printf 'set(PROJECT_VERSION 2.5)\nset(CMAKE_PROJECT_VERSION 2.5)\n' >"$work/version.cmake"
cmake -S "$source" -B "$work/build" -G Ninja -DBUILD_TESTING=OFF \
  -DCMAKE_PROJECT_Zwinkerbuch_INCLUDE="$work/version.cmake" >"$work/configure.log" 2>&1 \
  || { cat "$work/configure.log"; fail "configuring with version 2.5"; exit 1; }

build=$work/build
grep -q 'version() { return QStringLiteral(u"2.5"); }' "$build/settings/Settings.h" \
  || fail "the program's version (about window, --version) is not 2.5"
grep -q '<release version="2.5"' "$build"/app/*.metainfo.xml \
  || fail "the AppStream release is not 2.5"
grep -q 'set(CPACK_PACKAGE_VERSION "2.5")' "$build/CPackConfig.cmake" \
  || fail "the package's version is not 2.5"
grep -q '^\.TH ZWINKERBUCH 1 "[^"]*" "Zwinkerbuch 2.5"' "$build/app/zwinkerbuch.1" \
  || fail "the manual page is not for version 2.5"
grep -q '^zwinkerbuch (2\.5-[0-9]*) ' "$build/app/changelog.Debian" \
  || fail "the package's changelog is not for version 2.5"
[ $status -eq 0 ] && echo "every version is 2.5"
exit $status
