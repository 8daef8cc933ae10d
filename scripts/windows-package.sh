#!/usr/bin/env bash
# Packs the Windows build (build/windows) for users: the program with everything it needs beside
# it (Qt's libraries, the windows platform and the native styles, the compiler's run-time
# libraries) in build/windows/package/zwinkerbuch/, as the portable zwinkerbuch-VERSION.zip and
# the installer zwinkerbuch-VERSION-setup.exe (NSIS, Debian's nsis). ZW_QT_WINDOWS names the Qt
# it was built with.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages nsis zip

build=build/windows
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
out=$build/package
folder=$out/zwinkerbuch
rm -rf "$out"
mkdir -p "$folder/platforms" "$folder/styles"
cp "$build/zwinkerbuch.exe" "$folder/"
x86_64-w64-mingw32-strip "$folder/zwinkerbuch.exe"
cp "$ZW_QT_WINDOWS"/bin/Qt6{Core,Gui,Widgets}.dll "$folder/"
cp "$ZW_QT_WINDOWS/plugins/platforms/qwindows.dll" "$folder/platforms/"
cp "$ZW_QT_WINDOWS/plugins/styles/qmodernwindowsstyle.dll" "$folder/styles/"
for library in libstdc++-6.dll libgcc_s_seh-1.dll libssp-0.dll; do
  cp "$(x86_64-w64-mingw32-g++-posix -print-file-name="$library")" "$folder/"
done
cp /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$folder/"
# Debian's libraries for Windows keep their debugging symbols, over half of their size.
find "$folder" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
cp LICENSE "$folder/LICENSE.txt"

# Every library a file of the folder needs is Windows' own or in the folder.
missing=0
for file in "$folder"/*.exe "$folder"/*.dll "$folder"/*/*.dll; do
  for needed in $(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\tDLL Name: //p'); do
    case "${needed,,}" in
      kernel32.dll | user32.dll | gdi32.dll | shell32.dll | ole32.dll | oleaut32.dll | advapi32.dll \
        | msvcrt.dll | ws2_32.dll | comdlg32.dll | imm32.dll | winmm.dll | uxtheme.dll | dwmapi.dll \
        | shcore.dll | d3d9.dll | d3d11.dll | d3d12.dll | dxgi.dll | dcomp.dll | dwrite.dll | setupapi.dll | version.dll \
        | netapi32.dll | userenv.dll | authz.dll | mpr.dll | wtsapi32.dll | shlwapi.dll | comctl32.dll \
        | api-ms-win-*) ;;
      *) [ -e "$folder/$needed" ] || { echo "$file needs $needed, which is not packed" >&2; missing=1; } ;;
    esac
  done
done
[ "$missing" = 0 ]

(cd "$out" && zip -qr9 "zwinkerbuch-$version.zip" zwinkerbuch)
makensis -V2 -DVERSION="$version" -DSOURCE="$(readlink -f "$folder")" \
  -DOUTPUT="$(readlink -f "$out")/zwinkerbuch-$version-setup.exe" app/share/windows/installer.nsi
ls -l "$out"/zwinkerbuch-"$version"*
