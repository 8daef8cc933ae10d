#!/usr/bin/env bash
# Without a display, the program and the start command each say so in one line, say how to start
# them under xvfb-run and which package brings it, and fail without a core dump; the program names
# itself, not a script of the source tree, and speaks German like its windows. Other hostile
# environments (a display that cannot be reached or never answers, no screen, an unusable scale
# factor, the display going away) end the program with status 1 and one line, never a core, a hang
# or an idle process. A platform chosen on the command line or in QT_QPA_PLATFORM needs no display,
# nor do the program's --help and --version, which end with a non-zero status where their text
# cannot be written (a full disk); the program creates no runtime folder where the session has
# none, and shows Qt's messages held while the platform starts once it has started.
# Usage: no-display.sh PROGRAM RUN_SCRIPT VERSION
set -u
program=$1 run_script=$2 version=$3
status=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/home" "$work/runtime"

# check WHAT HINT COMMAND...: leaves the command's output in $output.
check() {
  local what=$1 hint=$2; shift 2
  local rc
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" 2>&1 </dev/null)
  rc=$?
  if [ "$rc" -eq 0 ] || [ "$rc" -ge 128 ]; then
    echo "FAIL: $what exited with $rc"; status=1
  fi
  if ! grep -qF "$hint" <<<"$output" || ! grep -qi 'display' <<<"$output"; then
    echo "FAIL: $what did not explain the missing display with \"$hint\": $output"; status=1
  fi
  if [ "$(wc -l <<<"$output")" -ne 1 ]; then
    echo "FAIL: $what printed more than one line: $output"; status=1
  fi
  if ! grep -qE '(^|[^-[:alnum:]])xvfb([^-[:alnum:]]|$)' <<<"$output"; then
    echo "FAIL: $what does not name the package xvfb, which brings xvfb-run: $output"; status=1
  fi
  echo "$what: $output"
}

check "the start command" "xvfb-run -a ./scripts/run.sh" "$run_script"
check "the program" "xvfb-run -a zwinkerbuch" "$program"
grep -q 'Desktop-Sitzung' <<<"$output" || {
  echo "FAIL: the program's message does not say to start it in a desktop session"; status=1; }
if grep -q 'scripts/' <<<"$output"; then
  echo "FAIL: the program's message names a script of the source tree"; status=1
fi

# ended_with_one_line WHAT PATTERN STATUS OUTPUT: the program ended with status 1 and exactly one
# line, which matches the pattern.
ended_with_one_line() {
  local what=$1 pattern=$2 rc=$3 output=$4
  if [ "$rc" -ne 1 ]; then
    echo "FAIL: $what: the program ended with $rc, not 1: $output"; status=1
  elif [ "$(wc -l <<<"$output")" -ne 1 ] || ! grep -qE "$pattern" <<<"$output"; then
    echo "FAIL: $what: not exactly one line matching \"$pattern\": $output"; status=1
  else
    echo "$what: $output"
  fi
}

# refused WHAT PATTERN VARIABLE=VALUE... -- ARGUMENT...: the program ends within a minute with
# status 1 and exactly one line, which matches the pattern.
refused() {
  local what=$1 pattern=$2; shift 2
  local variables=() output rc started=$EPOCHREALTIME
  while [ "$1" != -- ]; do variables+=("$1"); shift; done
  shift
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" \
    XDG_RUNTIME_DIR="$work/runtime" "${variables[@]}" timeout 60 "$program" "$@" 2>&1 </dev/null)
  rc=$?
  [ "$rc" -eq 1 ] || what+=" (after $(awk "BEGIN { print $EPOCHREALTIME - $started }") s, load \
$(cut -d ' ' -f 1-3 /proc/loadavg))"
  ended_with_one_line "$what" "$pattern" "$rc" "$output"
}

# A display that cannot be reached: Qt's platform failure ends the program with a message.
refused "an unreachable display" 'xvfb-run.*zwinkerbuch' DISPLAY=:9876 --
# A framebuffer platform without a framebuffer: no screen.
refused "linuxfb without a framebuffer" 'Bildschirm' QT_QPA_PLATFORM=linuxfb --
# until_ready FILE: waits for a stand-in server started here to write its first line into the
# file once it listens, for as long as a loaded machine takes to start Python.
until_ready() {
  for _ in $(seq 600); do [ -s "$1" ] && return; sleep 0.1; done
  echo "FAIL: a stand-in X server did not start within 60 s"; status=1
}

# An X server that takes the connection and never answers: the wait is bounded.
port=$(/usr/bin/python3 -c 'import socket
for port in range(6100, 6400):
    try:
        socket.socket().bind(("127.0.0.1", port)); print(port); break
    except OSError:
        pass')
/usr/bin/python3 -c 'import socket, sys, time
listener = socket.socket(); listener.bind(("127.0.0.1", int(sys.argv[1]))); listener.listen(4)
print("ready", flush=True)
connections = []
while True:
    connections.append(listener.accept())' "$port" >"$work/silent.ready" &
silent=$!
until_ready "$work/silent.ready"
refused "an X server that never answers" 'antwortet nicht' DISPLAY="127.0.0.1:$((port - 6000))" --
kill "$silent"
# An X server that refuses the connection with a reason of its own wording, terminal escape
# sequences in it: the program's one line, and nothing of the reason (Xlib would print it as is).
/usr/bin/python3 -c 'import socket, struct, sys
listener = socket.socket(); listener.bind(("127.0.0.1", int(sys.argv[1]))); listener.listen(4)
reason = b"\x1b]0;Titel\x07\x1b[2J abgelehnt"
print("ready", flush=True)
while True:
    connection, _ = listener.accept()
    connection.recv(4096)
    padded = reason + b"\0" * (-len(reason) % 4)
    connection.sendall(struct.pack("<BBHHH", 0, len(reason), 11, 0, len(padded) // 4) + padded)
    connection.close()' "$port" >"$work/refusing.ready" &
refusing=$!
until_ready "$work/refusing.ready"
refused "an X server that refuses" 'lässt sich nicht öffnen' DISPLAY="127.0.0.1:$((port - 6000))" --
kill "$refusing"
# Process limits below what the libraries need to start (GLib traps without descriptors, threads
# and libraries fail to map without address space, the C++ library aborts where no thread can be
# started, Qt's start overflows a small stack): one line naming the limit. A sanitizer build
# maps terabytes of shadow memory and cannot start under any address-space limit.
least_files=64 least_address_space=$((512 * 1024 * 1024)) least_processes=64
least_stack=$((1024 * 1024))
sanitized=$(ldd "$program" | grep -c libasan)
limits=("--nofile=$((least_files - 1))" --nofile=14 "--nproc=$((least_processes - 1))"
  --nproc=1 "--stack=$((least_stack - 4096))" --stack=65536)
[ "$sanitized" -eq 0 ] && limits+=("--as=$((least_address_space - 4096))" --as=153600000)
for limit in "${limits[@]}"; do
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" \
    XDG_RUNTIME_DIR="$work/runtime" prlimit "$limit" timeout 60 "$program" -platform offscreen \
    2>&1 </dev/null)
  ended_with_one_line "prlimit $limit" 'ulimit -[nvus]' "$?" "$output"
done
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -nolisten tcp 3>"$work/displayfd" >/dev/null 2>&1 &
xvfb=$!
if read -r -t 60 number <"$work/displayfd"; then
  # At those limits the program opens its windows on a display and runs.
  limits=("--nofile=$least_files" "--stack=$least_stack")
  [ "$sanitized" -eq 0 ] && limits+=("--as=$least_address_space")
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
    DISPLAY=":$number" prlimit "${limits[@]}" timeout 15 "$program" >"$work/limits.log" 2>&1 \
    </dev/null &
  limited=$!
  shown=0 started=$EPOCHREALTIME
  for _ in $(seq 100); do
    if xwininfo -root -tree -display ":$number" 2>/dev/null | grep -q '"ZORVANO - Zwinkerbuch"'
    then
      shown=1; break
    fi
    sleep 0.1
  done
  kill "$limited" 2>/dev/null
  wait "$limited" 2>/dev/null
  if [ "$shown" -ne 1 ] || [ -s "$work/limits.log" ]; then
    echo "FAIL: at ${limits[*]} the program showed no lexicon window within 10 s (after" \
      "$(awk "BEGIN { print $EPOCHREALTIME - $started }") s, load" \
      "$(cut -d ' ' -f 1-3 /proc/loadavg)): $(cat "$work/limits.log")"
    status=1
  else
    echo "at ${limits[*]}: the lexicon window is shown"
  fi
  # The display going away while the program runs (its X server ends): one German line, status 1.
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
    DISPLAY=":$number" timeout 60 "$program" >"$work/gone.log" 2>&1 </dev/null &
  running=$!
  # Gone once the program has its window there, however long a loaded machine takes to start it.
  for _ in $(seq 600); do
    xwininfo -root -tree -display ":$number" 2>/dev/null | grep -q '"ZORVANO - Zwinkerbuch"' &&
      break
    sleep 0.1
  done
  kill "$xvfb"
  wait "$running"
  ended_with_one_line "the display gone" 'Verbindung zur Anzeige' "$?" "$(cat "$work/gone.log")"
else
  echo "FAIL: Xvfb gave no display"; status=1
  kill "$xvfb"
fi
wait "$xvfb" 2>/dev/null
for factor in 0 nan 1e308; do
  refused "QT_SCALE_FACTOR=$factor" 'QT_SCALE_FACTOR' QT_SCALE_FACTOR="$factor" -- \
    -platform offscreen
done
# A screen's factor, and the dots per inch Qt derives a factor from.
for setting in QT_SCREEN_SCALE_FACTORS=inf QT_SCREEN_SCALE_FACTORS=1e-300 \
  QT_SCREEN_SCALE_FACTORS=1000 QT_SCREEN_SCALE_FACTORS=150 QT_FONT_DPI=100000; do
  refused "$setting" "${setting%%=*}=" "$setting" -- -platform offscreen
done
# Factors usable alone that Qt multiplies: the windows 2,500 times or a hundredth of their size,
# the text 2,500 times.
refused "QT_SCALE_FACTOR=50 QT_SCREEN_SCALE_FACTORS=50" \
  'QT_SCALE_FACTOR=50 und QT_SCREEN_SCALE_FACTORS=50' QT_SCALE_FACTOR=50 \
  QT_SCREEN_SCALE_FACTORS=50 -- -platform offscreen
refused "QT_SCALE_FACTOR=0.1 QT_SCREEN_SCALE_FACTORS=0.1" \
  'QT_SCALE_FACTOR=0.1 und QT_SCREEN_SCALE_FACTORS=0.1' QT_SCALE_FACTOR=0.1 \
  QT_SCREEN_SCALE_FACTORS=0.1 -- -platform offscreen
refused "QT_SCALE_FACTOR=50 QT_FONT_DPI=4800" 'QT_SCALE_FACTOR=50 und QT_FONT_DPI=4800' \
  QT_SCALE_FACTOR=50 QT_FONT_DPI=4800 -- -platform offscreen

# With a platform chosen, the program starts without a display: still running when stopped
# (timeout's status 124).
starts() {
  local what=$1; shift
  local output rc
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" \
    XDG_RUNTIME_DIR="$work/runtime" "$@" 2>&1 </dev/null)
  rc=$?
  if [ "$rc" -ne 124 ]; then
    echo "FAIL: $what: the program ended with $rc instead of running: $output"; status=1
  else
    echo "$what: the program runs"
  fi
}
starts "-platform offscreen" timeout 3 "$program" -platform offscreen
starts "--platform offscreen" timeout 3 "$program" --platform offscreen
starts "QT_QPA_PLATFORM=offscreen" QT_QPA_PLATFORM=offscreen timeout 3 "$program"

# Qt's messages, held while the platform starts, are shown once it has started, as Qt gave them:
# a style that does not exist is named, and the program runs on.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" \
  XDG_RUNTIME_DIR="$work/runtime" "$program" -platform offscreen -style zw-no-such-style \
  >"$work/style.log" 2>&1 </dev/null &
shown=$!
for _ in $(seq 600); do
  grep -q "zw-no-such-style" "$work/style.log" && break
  kill -0 "$shown" 2>/dev/null || break
  sleep 0.1
done
if ! kill -0 "$shown" 2>/dev/null; then
  echo "FAIL: with a style that does not exist the program ended: $(cat "$work/style.log")"
  status=1
elif ! grep -q "style override 'zw-no-such-style'" "$work/style.log"; then
  echo "FAIL: Qt's message on a style that does not exist was not shown: $(cat "$work/style.log")"
  status=1
else
  echo "a style that does not exist: Qt's message shown, the program runs"
fi
kill "$shown" 2>/dev/null
wait "$shown" 2>/dev/null

# Without a runtime folder of the session's (xvfb-run, ssh, cron), or naming one that does not
# exist, the program creates none, neither in its temporary folder nor where the variable points.
mkdir -m 700 "$work/tmp"
for runtime in unset "$work/gone"; do
  if [ "$runtime" = unset ]; then
    runtime_variable=(-u XDG_RUNTIME_DIR)
  else
    runtime_variable=(XDG_RUNTIME_DIR="$runtime")
  fi
  # env takes -u before any assignment.
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${runtime_variable[@]}" \
    HOME="$work/home" TMPDIR="$work/tmp" timeout 3 "$program" -platform offscreen \
    >/dev/null 2>&1 </dev/null
  left=$(ls -A "$work/tmp"; [ -e "$work/gone" ] && echo "$work/gone")
  if [ -n "$left" ]; then
    echo "FAIL: with XDG_RUNTIME_DIR $runtime the program created: $left"; status=1
    rm -rf "$work/tmp"/* "$work/gone"
  else
    echo "XDG_RUNTIME_DIR $runtime: no runtime folder created"
  fi
done

# Asked for help or the version, the program answers on standard output and ends well.
for option in --help -h --version -V -v; do
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$option" \
    2>/dev/null </dev/null)
  rc=$?
  [ "$rc" -eq 0 ] || { echo "FAIL: $option exited with $rc: $output"; status=1; }
  if [ "$option" != --help ] && [ "$option" != -h ]; then
    [ "$output" = "zwinkerbuch $version" ] || { echo "FAIL: $option printed: $output"; status=1; }
  elif ! grep -q -- '--help' <<<"$output" || ! grep -q -- '--version' <<<"$output"; then
    echo "FAIL: $option does not name both options: $output"; status=1
  fi
  echo "$option: $(head -n 1 <<<"$output")"
done
# Where the answer cannot be written (a full disk), the program says so by its status.
for option in --help --version; do
  if env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$option" >/dev/full \
    2>/dev/null </dev/null; then
    echo "FAIL: $option > /dev/full ended with status 0"; status=1
  else
    echo "$option > /dev/full: status $?"
  fi
done
# After "--" nothing is an option: the program starts as without it, here without a display.
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" -- --help 2>&1 </dev/null)
rc=$?
if [ "$rc" -ne 1 ] || ! grep -q 'DISPLAY' <<<"$output"; then
  echo "FAIL: -- --help was read as an option ($rc): $output"; status=1
fi
exit $status
