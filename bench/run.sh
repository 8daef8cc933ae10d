#!/usr/bin/env bash
# Builds the default preset and prints the benchmark figures: start-up time and memory against a
# bare Qt window and a window that shows text, the splash's duration, and the cost of one question
# and one shown meaning.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}" xvfb python3 python3-xlib valgrind
cmake --preset default >/dev/null
cmake --build --preset default
/usr/bin/python3 bench/startup.py --program build/default/app/zwinkerbuch \
  --bare build/default/bench/bare_window --text-floor build/default/bench/text_floor "$@"
/usr/bin/python3 bench/instructions.py --program build/default/app/zwinkerbuch \
  --bare build/default/bench/bare_window --text-floor build/default/bench/text_floor
QT_QPA_PLATFORM=offscreen build/default/bench/bench_calls 2>/dev/null \
  | grep -A1 '^RESULT' | grep -v '^--'
