#!/usr/bin/env bash
# The start-up gate the test command runs on the default build: it fails where the program starts
# slower than a bound against the text floor started in the same run. The time from start to the
# first window mapped may be at most 1.3 times the floor's (times on the clock scatter with the
# machine's load; each round's own ratio, their median), the instructions to the first events at
# most 1.10 times (callgrind's count is the same whatever else the machine does).
# Usage: bench/gate.sh [BUILD_FOLDER], build/default unless given.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
programs=(--program "$build/app/zwinkerbuch" --bare "$build/bench/bare_window"
  --text-floor "$build/bench/text_floor")
status=0
/usr/bin/python3 bench/startup.py "${programs[@]}" --runs 9 --most-first-map 1.3 || status=1
/usr/bin/python3 bench/instructions.py "${programs[@]}" --most 1.10 || status=1
if [ "$status" -eq 0 ]; then
  echo "start-up gate: passed"
else
  echo "start-up gate: FAILED"
fi
exit "$status"
