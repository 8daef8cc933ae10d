#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): run this in a desktop" \
    "session, or under a virtual X server (Debian package xvfb): xvfb-run -a ./scripts/run.sh" >&2
  exit 1
fi

source scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}"
cmake --preset default >/dev/null
cmake --build --preset default
exec build/default/app/zwinkerbuch
