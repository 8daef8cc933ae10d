#!/usr/bin/env bash
# Builds Qt for Windows from Debian's own qt6-base source, cross-compiled with mingw-w64 against
# the build machine's Qt tools of the same version (qt6-base-dev), and prints the folder it is
# installed in. Only what the program and its tests use: Core, Gui, Widgets, Test, the windows
# platform and the native styles, with their third-party libraries bundled. The build is kept in
# ~/.cache/zwinkerbuch/qt-windows/ under a name made of the source's version, the compiler's
# version and the configure options, so a second run builds nothing; another source, compiler or
# option builds afresh. ZW_JOBS bounds the compile jobs (all processors by default).
set -euo pipefail
self=$(readlink -f "$0")
tree=$(dirname "$self")/..
toolchain=$(readlink -f "$tree/cmake/windows-toolchain.cmake")

source "$tree/scripts/deps.sh"
need_packages qt6-base-dev g++-mingw-w64-x86-64-posix cmake ninja-build dpkg-dev xz-utils >&2

# Debian's tarball leaves out Windows' tablet headers (wintab), so tablet events are off; none of
# the windows reads a tablet. The program decodes its pictures while it is built; the tests read
# the source JPEGs, so of the image plugins only JPEG's is built.
options=(-release -xplatform win32-g++ -qt-host-path /usr -nomake examples -nomake tests
  -no-dbus -no-opengl -no-icu -no-openssl -no-feature-network -no-feature-sql
  -no-feature-printsupport -no-feature-concurrent -no-feature-xml -no-feature-tabletevent
  -no-gif -no-ico
  -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-freetype -qt-harfbuzz -qt-doubleconversion)
cmake_options=(-DCMAKE_TOOLCHAIN_FILE="$toolchain"
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)

source_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
compiler_version=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)
options_sum=$(printf '%s\n' "${options[@]}" "${cmake_options[@]}" | cat - "$toolchain" \
  | sha256sum | cut -c1-12)
cache="${XDG_CACHE_HOME:-$HOME/.cache}/zwinkerbuch/qt-windows"
prefix="$cache/qt-${source_version}_mingw-${compiler_version}_${options_sum}"
mkdir -p "$cache"
# One build at a time; a second run waits for it and takes its result.
exec {lock}>"$prefix.lock"
flock "$lock"
if [ -e "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

echo "== building Qt $source_version for Windows into $prefix" >&2
started=$SECONDS
work="$prefix.build"
rm -rf "$work" "$prefix"
mkdir -p "$work"
# The source of exactly the installed host tools, from the release's own source entries.
if ! apt-cache showsrc qt6-base 2>/dev/null | grep -qxF "Version: $source_version"; then
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >/etc/apt/sources.list.d/zwinkerbuch-src.list
  apt-get update -qq >&2
fi
(cd "$work" && apt-get source -qq "qt6-base=$source_version" >&2)
qtsource=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')
mkdir "$work/build"
cd "$work/build"
"$qtsource/configure" -prefix "$prefix" "${options[@]}" -- "${cmake_options[@]}" >&2
cmake --build . --parallel "${ZW_JOBS:-$(nproc)}" >&2
cmake --install . >&2
cd /
rm -rf "$work"
touch "$prefix/.complete"
echo "== Qt for Windows built in $((SECONDS - started)) s" >&2
echo "$prefix"
