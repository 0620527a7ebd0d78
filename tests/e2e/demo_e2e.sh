#!/usr/bin/env bash
# End-to-end test of the demo window, driven as a person would drive it.
#
#   demo_e2e.sh PLANNER_DEMO MAKEDEMODB
#
# Starts its own Xvfb, makes a sample table with today as its centre day,
# runs the real demo on a fresh copy of it and lets demo_e2e.py click, drag
# and type through the demo's behaviours, checking the table file and
# screenshots after every step. The screenshots go to
# $TEST_ARTIFACTS_DIR/demo_e2e/ (/tmp/demo_e2e/ without it).
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: demo_e2e.sh PLANNER_DEMO MAKEDEMODB" >&2
  exit 2
fi
demo=$1
makedemodb=$2
here=$(cd "$(dirname "$0")" && pwd)

for tool in Xvfb xdotool import python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "demo_e2e: FAILED: '$tool' is missing; scripts/setup installs it" >&2
    exit 1
  fi
done
for program in "$demo" "$makedemodb"; do
  [ -x "$program" ] || { echo "demo_e2e: FAILED: $program is not built" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/demo_e2e.XXXXXX")
xvfb_pid=
cleanup() {
  local status=$?
  # The driver stops the demo itself; this catches a driver that died.
  if [ -s "$work/demo.pid" ]; then
    kill "$(cat "$work/demo.pid")" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

artifacts=${TEST_ARTIFACTS_DIR:-${TMPDIR:-/tmp}}/demo_e2e
mkdir -p "$artifacts"
rm -f "$artifacts"/*.png "$artifacts"/*.log

# A fixed screen size, and a display number the server picks itself, so
# that parallel runs never collide.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "demo_e2e: FAILED: Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
[ -s "$work/display" ] || { echo "demo_e2e: FAILED: Xvfb gave no display number within 10 s" >&2; exit 1; }
display=":$(head -n1 "$work/display")"

# The demo shows "now": the table is made around the same day. A run that
# straddles midnight is started again once (the driver exits with 75).
for attempt in 1 2; do
  day=$(date +%F)
  rm -rf "$work/template" "$work/run"
  mkdir -p "$work/template" "$work/run"
  "$makedemodb" --samples 10 --day "$day" "$work/template/plandb.db" >/dev/null
  cp "$work/template"/plandb.db* "$work/run/"
  status=0
  DISPLAY=$display python3 "$here/demo_e2e.py" \
    --demo "$demo" --dir "$work/run" --day "$day" \
    --artifacts "$artifacts" --pidfile "$work/demo.pid" || status=$?
  [ "$status" -eq 75 ] && [ "$attempt" -eq 1 ] && continue
  break
done
if [ "$status" -ne 0 ]; then
  echo "demo_e2e: screenshots of the run are in $artifacts" >&2
fi
exit "$status"
