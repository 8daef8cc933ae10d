#!/usr/bin/env bash
# Runs every test on another Debian release: ./scripts/test-on.sh 13 (or trixie, unstable, sid, 12,
# bookworm). The first run makes a minimal root of that release (apt and the essential set only,
# so the test command must install everything else itself, as on a fresh machine) and keeps it
# under ${XDG_CACHE_HOME:-~/.cache}/zwinkerbuch/roots, where later runs find it and its packages.
# Each run puts the committed tree (HEAD) into the root and runs ./scripts/test.sh there, with any
# further arguments. Needs root (chroot, mounts) and mmdebstrap, which it installs where missing.
# ZW_DEBIAN_MIRROR names another mirror than mmdebstrap's default.
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
  12 | bookworm) suite=bookworm ;;
  13 | trixie) suite=trixie ;;
  unstable | sid) suite=unstable ;;
  *)
    echo "usage: $0 12|13|unstable [test.sh options]" >&2
    exit 2
    ;;
esac
shift

if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Making and entering a root of Debian $suite needs root: run this as root" >&2
    exit 1
  fi
  exec sudo --preserve-env=XDG_CACHE_HOME,ZW_DEBIAN_MIRROR "$0" "$suite" "$@"
fi

source scripts/deps.sh
need_packages mmdebstrap git

roots="${XDG_CACHE_HOME:-$HOME/.cache}/zwinkerbuch/roots"
root="$roots/$suite"
if [ ! -e "$root/.complete" ]; then
  echo "== making a minimal Debian $suite root in $root"
  rm -rf "$root"
  mkdir -p "$roots"
  options=(--variant=apt --include=ca-certificates)
  # Unstable's release file on a mirror may be older than the date it claims to be valid until.
  [ "$suite" = unstable ] && options+=(--aptopt='Acquire::Check-Valid-Until "false"')
  mmdebstrap "${options[@]}" "$suite" "$root" ${ZW_DEBIAN_MIRROR:+"$ZW_DEBIAN_MIRROR"}
  touch "$root/.complete"
fi

tree=/zwinkerbuch
rm -rf "${root:?}$tree"
mkdir -p "$root$tree"
git archive HEAD | tar -x -C "$root$tree"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"

echo "== Debian $suite: ./scripts/test.sh $*"
# A mount and process namespace of its own: the mounts and every process the tests leave behind
# end with the run.
exec unshare --mount --propagation private --pid --fork -- /bin/bash -euc '
  root=$1 tree=$2
  shift 2
  mount -t proc proc "$root/proc"
  mount --rbind /sys "$root/sys"
  mount --rbind /dev "$root/dev"
  mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
  mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
  exec chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "cd $tree && exec ./scripts/test.sh \"\$@\"" test.sh "$@"
' bash "$root" "$tree" "$@"
