#!/usr/bin/env bash
# Builds the program and runs every test: once in the default build, then the start-up gate on it
# (bench/gate.sh), once under AddressSanitizer and UndefinedBehaviorSanitizer, then the program's
# own parsers under libFuzzer (built with clang), a fixed number of runs each. Presets named as
# arguments run alone: ./scripts/test.sh default.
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
need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
if [[ " ${presets[*]} " == *" fuzz "* ]]; then
  need_packages "${FUZZ_PACKAGES[@]}"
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
