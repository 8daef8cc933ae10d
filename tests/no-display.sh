#!/usr/bin/env bash
# Without a display, the program and the start command each say so in one line, point to
# xvfb-run and fail without a core dump.
set -u
program=$1 run_script=$2
status=0

check() {
  local what=$1; shift
  local output rc
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" 2>&1 </dev/null)
  rc=$?
  if [ "$rc" -eq 0 ] || [ "$rc" -ge 128 ]; then
    echo "FAIL: $what exited with $rc"; status=1
  fi
  if ! grep -q 'xvfb-run' <<<"$output" || ! grep -qi 'display' <<<"$output"; then
    echo "FAIL: $what did not explain the missing display: $output"; status=1
  fi
  if [ "$(wc -l <<<"$output")" -ne 1 ]; then
    echo "FAIL: $what printed more than one line: $output"; status=1
  fi
  echo "$what: $output"
}

check "the program" "$program"
check "the start command" "$run_script"
# A display that cannot be reached: Qt's platform failure ends the program with a message.
output=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:9876 "$program" 2>&1 </dev/null)
rc=$?
if [ "$rc" -eq 0 ] || [ "$rc" -ge 128 ] || ! grep -q 'xvfb-run' <<<"$output"; then
  echo "FAIL: with an unreachable display the program exited with $rc: $output"; status=1
fi
exit $status
