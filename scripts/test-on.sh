#!/usr/bin/env bash
# Runs every test on another Debian release: ./scripts/test-on.sh 13 (or trixie, unstable, sid, 12,
# bookworm), with the presets to run after it as the test command takes them; ./scripts/test-on.sh
# windows builds and tests the Windows program in the Debian 13 root (./scripts/test-windows.sh),
# with the Qt for Windows it builds kept in root's ~/.cache/zwinkerbuch/qt-windows. The first run
# makes a minimal root of that release (apt and the essential set only, so the test command must
# install everything else itself, as on a fresh machine) and keeps it in root's
# ~/.cache/zwinkerbuch/roots, where later runs find it and its packages: delete it to start again
# from the release's current packages. Each run puts the committed tree (HEAD) into the root and
# runs ./scripts/test.sh there. Needs root (chroot, mounts), through sudo where it is not, and
# mmdebstrap, which it installs where missing. ZW_DEBIAN_MIRROR names another mirror than
# mmdebstrap's default.
set -euo pipefail
self=$(readlink -f "$0")
cd "$(dirname "$self")/.."

command=./scripts/test.sh
release=${1:-}
case "$release" in
  windows) suite=trixie command=./scripts/test-windows.sh ;;
  12 | bookworm) suite=bookworm ;;
  13 | trixie) suite=trixie ;;
  unstable | sid) suite=unstable ;;
  *)
    echo "usage: $0 12|13|unstable [default] [asan] [fuzz] | $0 windows" >&2
    exit 2
    ;;
esac
shift

if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Making and entering a root of Debian $suite needs root: run this as root" >&2
    exit 1
  fi
  exec sudo --preserve-env=ZW_DEBIAN_MIRROR,CI "$self" "$release" "$@"
fi

source scripts/deps.sh
need_packages mmdebstrap git util-linux

cache="${XDG_CACHE_HOME:-$HOME/.cache}/zwinkerbuch"
roots="$cache/roots"
mkdir -p "$cache/qt-windows"
root="$roots/$suite"
mkdir -p "$roots"
# One run a root at a time.
exec {lock}>"$root.lock"
flock "$lock"

if [ ! -e "$root/.complete" ]; then
  echo "== making a minimal Debian $suite root in $root"
  if findmnt --list --noheadings --output TARGET | grep -qF "$root/"; then
    echo "Something is still mounted in $root: unmount it first" >&2
    exit 1
  fi
  rm -rf --one-file-system "$root"
  options=(--variant=apt --include=ca-certificates)
  # A mirror may serve unstable's release file past the date it names as valid until; the option
  # stays in the root's apt settings.
  [ "$suite" = unstable ] && options+=(--aptopt='Acquire::Check-Valid-Until "false"')
  mmdebstrap "${options[@]}" "$suite" "$root" ${ZW_DEBIAN_MIRROR:+"$ZW_DEBIAN_MIRROR"}
  touch "$root/.complete"
fi

if [ -n "$(git -c safe.directory="$PWD" status --porcelain --untracked-files=no)" ]; then
  echo "Note: the uncommitted changes are not tested; the root gets HEAD."
fi
tree=/zwinkerbuch
rm -rf --one-file-system "${root:?}$tree"
mkdir -p "$root$tree"
git -c safe.directory="$PWD" archive HEAD | tar -x -C "$root$tree"
cp -L --remove-destination /etc/resolv.conf "$root/etc/resolv.conf"

echo "== Debian $suite: $command $*"
# A mount and process namespace of its own: the mounts and every process the tests leave behind
# end with the run, also when the run is stopped. A package installation that an earlier run left
# unfinished is finished first.
exec unshare --mount --propagation private --pid --fork --kill-child -- /bin/bash -euc '
  root=$1 tree=$2 command=$3 qt=$4
  shift 4
  mount -t proc proc "$root/proc"
  mount --rbind /sys "$root/sys"
  mount --rbind /dev "$root/dev"
  mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
  mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
  mkdir -p "$root/root/.cache/zwinkerbuch/qt-windows"
  mount --bind "$qt" "$root/root/.cache/zwinkerbuch/qt-windows"
  exec chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin ${CI:+CI="$CI"} \
    /bin/bash -c "dpkg --configure -a && cd $tree && exec $command \"\$@\"" "$command" "$@"
' bash "$root" "$tree" "$command" "$cache/qt-windows" "$@"
