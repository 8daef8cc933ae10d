#!/usr/bin/env bash
# Checks the C++ files' layout (clang-format, on Debian 12), then builds the program and runs every
# test: once in the default build, then the start-up gate on it (bench/gate.sh), once under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the program's own parsers under libFuzzer
# (built with clang), a fixed number of runs each. Presets named as arguments run alone:
# ./scripts/test.sh default.
set -euo pipefail
cd "$(dirname "$0")/.."

presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(default asan fuzz)
for preset in "${presets[@]}"; do
  case "$preset" in
    default | asan | fuzz) ;;
    *)
      echo "usage: $0 [default] [asan] [fuzz]" >&2
      exit 2
      ;;
  esac
done

source scripts/deps.sh
TEST_PACKAGES=(xvfb xauth xdotool x11-utils wmctrl openbox dbus dbus-x11 strace imagemagick
  python3 python3-xlib desktop-file-utils appstream appstream-compose at-spi2-core python3-pyatspi
  xclip qt6ct weston groff-base orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
  fonts-croscore fonts-urw-base35 x11-xserver-utils xwayland file lintian librsvg2-common
  util-linux valgrind)
# The desktop styles and platform themes the window suites and real-window scenarios run under
# (tests/support/styles/styled.sh): Debian 12 has no Qt 6 build of Breeze nor of KDE's platform
# theme, nor the GNOME platform theme.
STYLE_PACKAGES=(qt6-gtk-platformtheme adwaita-qt6)
# The C++ files are laid out as Debian 12's clang-format (14) lays them out; later versions indent
# continued calls and keep short functions otherwise, so the layout is checked on Debian 12 alone.
FORMAT_PACKAGES=()
if [ "$(. /etc/os-release && echo "${ID:-}-${VERSION_ID:-}")" = debian-12 ]; then
  FORMAT_PACKAGES=(clang-format)
else
  STYLE_PACKAGES+=(kde-style-breeze plasma-integration qgnomeplatform-qt6)
fi
need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${STYLE_PACKAGES[@]}" \
  "${FORMAT_PACKAGES[@]}"
if [[ " ${presets[*]} " == *" fuzz "* ]]; then
  need_packages "${FUZZ_PACKAGES[@]}"
fi

if [ ${#FORMAT_PACKAGES[@]} -gt 0 ]; then
  echo "== layout of the C++ files (clang-format)"
  # A checkout lists its files; a tree without its history (another release's root) is searched.
  if ! sources=$(git ls-files '*.cpp' '*.h' 2>/dev/null); then
    sources=$(find . -path ./build -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort)
  fi
  unformatted=()
  while IFS= read -r source; do
    [ -f "$source" ] || continue
    clang-format "$source" | cmp -s - "$source" || unformatted+=("$source")
  done <<<"$sources"
  if [ ${#unformatted[@]} -gt 0 ]; then
    echo "These files are not laid out as clang-format lays them out:" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    echo "Lay them out with: clang-format -i ${unformatted[*]}" >&2
    exit 1
  fi
fi

for preset in "${presets[@]}"; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
  if [ "$preset" = default ]; then
    echo "== start-up gate"
    ./bench/gate.sh build/default
  fi
done
