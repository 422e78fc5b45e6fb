#!/usr/bin/env bash
# Every benchmark of the project in one run, as one table: the figure, the
# measured ratio (median of paired runs: the program and its baseline back to
# back), the target, pass or miss, and the peak memory where measured.
# Misses are reported, not failed: the exit status is 0 whenever the table
# could be made.
#
#   bench/run.sh BUILD_DIR
#
# Environment: FRAMES (default 50000 first-satellite frames), PAIRS (default 7).
set -euo pipefail

BUILD=${1:?usage: bench/run.sh BUILD_DIR}
if [ ! -d "$BUILD" ]; then
  echo "bench: no build directory $BUILD; build first (make build)" >&2
  exit 1
fi
BUILD=$(cd "$BUILD" && pwd)
FRAMES=${FRAMES:-50000}
PAIRS=${PAIRS:-7}
for tool in vantrel-gen pair_timed; do
  if [ ! -x "$BUILD/$tool" ]; then
    echo "bench: $BUILD/$tool is missing; build first (make build)" >&2
    exit 1
  fi
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-bench.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
BIN=$tmp/pass.vantrelbin LOG=$tmp/pass.log CSV=$tmp/pass.csv
echo "generating $FRAMES first-satellite frames as binary, log and SatNOGS files ..." >&2
"$BUILD/vantrel-gen" --frames "$FRAMES" --binary "$BIN" --log "$LOG" --satnogs "$CSV" >/dev/null
cat "$BIN" "$LOG" "$CSV" >/dev/null  # in the page cache for both sides of each pair
# An archive of 20 times the binary recording, for the streamed decode, and
# the 20 decodes of the recording that it is measured against.
ARCHIVE=$tmp/archive.vantrelbin
for _ in $(seq 20); do cat "$BIN"; done >"$ARCHIVE"
printf '#!/bin/sh\nfor _ in $(seq 20); do "$@" >/dev/null || exit; done\n' >"$tmp/twenty.sh"

# Each row: figure | target ratio ("-" for a figure without a target, such as
# the floor beside the binary decode: reading the file and writing its records
# into the store, nothing decoded) | programs it needs (the row says "not
# built" while one is missing) | command printing the result line
# "ratio=R ... [maxrss_kib=K] [command_ms=M baseline_ms=M] [exit=S]" (the
# milliseconds, where given, follow the peak memory). `pair PROGRAM... --
# BASELINE...` times a program against its baseline; a program that pairs its
# own rounds prints the line itself.
ROWS=(
  "binary decode|3|vantrel-decode|pair $BUILD/vantrel-decode --format binary $BIN -- cat $BIN"
  "binary floor|-|store_floor|pair $BUILD/store_floor $BIN -- cat $BIN"
  "log decode|5|vantrel-decode|pair $BUILD/vantrel-decode --format log $LOG -- cat $LOG"
  "SatNOGS decode|5|vantrel-decode|pair $BUILD/vantrel-decode --format satnogs $CSV -- cat $CSV"
  "JSON output|2.5|vantrel-decode|pair $BUILD/vantrel-decode --json --format binary $BIN -- $BUILD/vantrel-decode --format binary $BIN"
  "streamed JSON|1.1|vantrel-decode|pair $BUILD/vantrel-decode --stream --json $ARCHIVE -- sh $tmp/twenty.sh $BUILD/vantrel-decode --json $BIN"
  "quality report|1.5|vantrel-decode|pair $BUILD/vantrel-decode --quality --format binary $BIN -- $BUILD/vantrel-decode --format binary $BIN"
  "telemetry CSV|3|csv_export_bench|$BUILD/csv_export_bench"
  "chart, bars|1.5|chart_bench|$BUILD/chart_bench bars"
  "chart, lines|1.5|chart_bench|$BUILD/chart_bench lines"
  "window load|3|window_load_bench|$BUILD/window_load_bench $BIN $PAIRS"
  "overlay redraw|2|overlay_bench|$BUILD/overlay_bench redraw"
  "overlay pan|2|overlay_bench|$BUILD/overlay_bench pan"
  "statistics|3|chart_stats_bench|$BUILD/chart_stats_bench"
  "follow, watcher|1|follow_bench|$BUILD/follow_bench watcher"
  "follow, polling|1|follow_bench|$BUILD/follow_bench poll"
  "follow, idle CPU|1|follow_bench|$BUILD/follow_bench idle"
)

pair() { "$BUILD/pair_timed" "$PAIRS" "$@"; }
field() { sed -n "s/.*\b$1=\([^ ]*\).*/\1/p" <<<"$2"; }

printf '%-16s %9s %8s  %-10s %s\n' figure ratio target result "peak memory"
missed=0
for row in "${ROWS[@]}"; do
  IFS='|' read -r figure target needs command <<<"$row"
  missing=""
  for program in $needs; do [ -x "$BUILD/$program" ] || missing=$program; done
  if [ -n "$missing" ]; then
    printf '%-16s %9s %8s  %-10s\n' "$figure" - "<= ${target}x" "not built"
    continue
  fi
  # The commands hold no quoted words: plain word splitting runs them.
  status=0
  # shellcheck disable=SC2086
  line=$(cd "$tmp" && $command 2>"$tmp/stderr") || status=$?
  ratio=$(field ratio "$line")
  exit_status=$(field exit "$line")
  if [ "$status" -ne 0 ] || [ -z "$ratio" ] || [ "${exit_status:-0}" != 0 ]; then
    printf '%-16s %9s %8s  %-10s %s\n' "$figure" - "<= ${target}x" failed "$(head -c 200 "$tmp/stderr" | tr '\n' ' ')"
    missed=$((missed + 1))
    continue
  fi
  rss=$(field maxrss_kib "$line")
  if [ "$target" = - ]; then
    result=floor
  else
    result=$(awk -v r="$ratio" -v t="$target" 'BEGIN { print (r <= t) ? "pass" : "MISS" }')
    [ "$result" = pass ] || missed=$((missed + 1))
  fi
  [ "$figure" != "window load" ] || window_own_ms=$(field own_ms "$line")
  memory=$([ -n "$rss" ] && awk -v k="$rss" 'BEGIN { printf "%.1f MiB", k / 1024 }' || echo -)
  ms=$(field command_ms "$line")
  [ -z "$ms" ] || memory="$memory  ($ms ms against $(field baseline_ms "$line") ms)"
  shown_target=$([ "$target" = - ] && echo - || echo "<= ${target}x")
  printf '%-16s %8.2fx %8s  %-10s %s\n' "$figure" "$ratio" "$shown_target" "$result" "$memory"
done

# The window's own cost of a load (window load minus headless load, the
# median of the rounds of the window load row) against the cost it had when
# the target was set.
WINDOW_OWN_MS=${WINDOW_OWN_MS:-25}
if [ -n "${window_own_ms:-}" ]; then
  result=$(awk -v m="$window_own_ms" -v l="$WINDOW_OWN_MS" 'BEGIN { print (m <= l) ? "pass" : "MISS" }')
  [ "$result" = pass ] || missed=$((missed + 1))
  echo
  echo "the window's own cost of a load (window minus headless): $window_own_ms ms (<= $WINDOW_OWN_MS ms, $result)"
fi

# Peak memory (max RSS) of a whole run against its limit: peak_memory
# DESCRIPTION LIMIT_MIB COMMAND...
peak_memory() {
  local what=$1 limit=$2 line rss result
  shift 2
  line=$(cd "$tmp" && "$BUILD/pair_timed" 1 "$@" -- true 2>"$tmp/stderr") || true
  rss=$(field maxrss_kib "$line")
  if [ -z "$rss" ] || [ "$(field exit "$line")" != 0 ]; then
    echo "peak memory of $what: failed $(head -c 200 "$tmp/stderr" | tr '\n' ' ')"
    missed=$((missed + 1))
    return
  fi
  result=$(awk -v k="$rss" -v l="$limit" 'BEGIN { print (k <= l * 1024) ? "pass" : "MISS" }')
  [ "$result" = pass ] || missed=$((missed + 1))
  awk -v k="$rss" -v l="$limit" -v r="$result" -v w="$what" 'BEGIN { printf "peak memory of %s: %.1f MiB (<= %d MiB, %s)\n", w, k / 1024, l, r }'
}

# The headless load of the binary recording, with every record and every WOD
# and HRD set of it in the store; the streamed JSON of the archive, which
# keeps a few thousand records at a time; its streamed quality report, which
# keeps what the report reads of each frame (about 40 bytes).
echo
sets=$("$BUILD/vantrel-decode" --format binary "$BIN" 2>/dev/null | sed -n 's/^[0-9]* frames, \(.*\)$/\1/p')
peak_memory "the headless load ($FRAMES frames, $sets)" 40 "$BUILD/vantrel-decode" --format binary "$BIN"
peak_memory "--stream --json of the archive ($((FRAMES * 20)) frames)" 64 "$BUILD/vantrel-decode" --stream --json "$ARCHIVE"
peak_memory "--stream --quality of the archive" 96 "$BUILD/vantrel-decode" --stream --quality "$ARCHIVE"

echo
echo "median of $PAIRS pairs; $FRAMES frames of each format ($(($(stat -c %s "$BIN") / 1024)) KiB binary," \
  "$(($(stat -c %s "$LOG") / 1024)) KiB log, $(($(stat -c %s "$CSV") / 1024)) KiB SatNOGS)"
if [ "$missed" -gt 0 ]; then
  echo "bench: $missed target(s) missed or failed"
else
  echo "bench: all measured targets met"
fi
