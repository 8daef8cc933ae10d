# Sourced by the run and test scripts: installs missing Debian packages.
# need_packages PKG...: installs those not yet installed, with apt-get as root, with sudo
# otherwise; without either, names them and fails.

BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins libgl-dev fonts-liberation
  xdg-utils qt6-translations-l10n qt6-wayland librsvg2-bin dpkg-dev libxcb1-dev)
# The fuzz preset's compiler and libFuzzer (with the sanitizers' runtimes).
FUZZ_PACKAGES=(clang libclang-rt-dev)

need_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
      || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  echo "Installing the missing Debian packages: ${missing[*]}"
  local runner=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "These Debian packages are missing: ${missing[*]}" >&2
      echo "Install them as root: apt-get install ${missing[*]}" >&2
      return 1
    fi
    runner=(sudo)
  fi
  "${runner[@]}" apt-get update -qq \
    && DEBIAN_FRONTEND=noninteractive "${runner[@]}" apt-get install -y -qq --no-install-recommends \
      "${missing[@]}" >/dev/null \
    || { echo "Could not install: ${missing[*]}" >&2; return 1; }
}
