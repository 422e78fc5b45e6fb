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

# Each row: figure | target ratio | programs it needs (the row says "not
# built" while one is missing) | command printing the result line
# "ratio=R ... [maxrss_kib=K] [command_ms=M baseline_ms=M] [exit=S]" (the
# milliseconds, where given, follow the peak memory). `pair PROGRAM... --
# BASELINE...` times a program against its baseline; a program that pairs its
# own rounds prints the line itself.
ROWS=(
  "binary decode|4|vantrel-decode|pair $BUILD/vantrel-decode --format binary $BIN -- cat $BIN"
  "log decode|10|vantrel-decode|pair $BUILD/vantrel-decode --format log $LOG -- cat $LOG"
  "SatNOGS decode|10|vantrel-decode|pair $BUILD/vantrel-decode --format satnogs $CSV -- cat $CSV"
  "quality report|1.5|vantrel-decode|pair $BUILD/vantrel-decode --quality --format binary $BIN -- $BUILD/vantrel-decode --format binary $BIN"
  "telemetry CSV|5|csv_export_bench|$BUILD/csv_export_bench"
  "chart, bars|3|chart_bench|$BUILD/chart_bench bars"
  "chart, lines|3|chart_bench|$BUILD/chart_bench lines"
  "window load|3|window_load_bench|$BUILD/window_load_bench $BIN $PAIRS"
  "overlay redraw|2|overlay_bench|$BUILD/overlay_bench redraw"
  "overlay pan|2|overlay_bench|$BUILD/overlay_bench pan"
  "statistics|3|chart_stats_bench|$BUILD/chart_stats_bench"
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
  result=$(awk -v r="$ratio" -v t="$target" 'BEGIN { print (r <= t) ? "pass" : "MISS" }')
  [ "$result" = pass ] || missed=$((missed + 1))
  memory=$([ -n "$rss" ] && awk -v k="$rss" 'BEGIN { printf "%.1f MiB", k / 1024 }' || echo -)
  ms=$(field command_ms "$line")
  [ -z "$ms" ] || memory="$memory  ($ms ms against $(field baseline_ms "$line") ms)"
  printf '%-16s %8.2fx %8s  %-10s %s\n' "$figure" "$ratio" "<= ${target}x" "$result" "$memory"
done

# The peak memory (max RSS) of the headless load of the binary recording,
# with every record and every WOD and HRD set of it in the store.
MEMORY_LIMIT_MIB=80
echo
sets=$("$BUILD/vantrel-decode" --format binary "$BIN" 2>/dev/null | sed -n 's/^[0-9]* frames, \(.*\)$/\1/p')
line=$(cd "$tmp" && "$BUILD/pair_timed" 1 "$BUILD/vantrel-decode" --format binary "$BIN" -- cat "$BIN" 2>"$tmp/stderr") || true
rss=$(field maxrss_kib "$line")
if [ -z "$rss" ] || [ "$(field exit "$line")" != 0 ]; then
  echo "peak memory of the headless load: failed $(head -c 200 "$tmp/stderr" | tr '\n' ' ')"
  missed=$((missed + 1))
else
  result=$(awk -v k="$rss" -v l="$MEMORY_LIMIT_MIB" 'BEGIN { print (k <= l * 1024) ? "pass" : "MISS" }')
  [ "$result" = pass ] || missed=$((missed + 1))
  awk -v k="$rss" -v l="$MEMORY_LIMIT_MIB" -v r="$result" -v n="$FRAMES" -v s="$sets" \
    'BEGIN { printf "peak memory of the headless load: %.1f MiB (<= %d MiB, %s); %d frames, %s\n", k / 1024, l, r, n, s }'
fi

echo
echo "median of $PAIRS pairs; $FRAMES frames of each format ($(($(stat -c %s "$BIN") / 1024)) KiB binary," \
  "$(($(stat -c %s "$LOG") / 1024)) KiB log, $(($(stat -c %s "$CSV") / 1024)) KiB SatNOGS)"
if [ "$missed" -gt 0 ]; then
  echo "bench: $missed target(s) missed or failed"
else
  echo "bench: all measured targets met"
fi
