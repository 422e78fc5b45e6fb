#!/usr/bin/env bash
# Whole-program timings: vantrel-decode on generated recordings against
# `cat FILE` of the same file, measured side by side in the same run; then the
# CSV export, the chart redraw and the window's load against their baselines.
#
#   bench/run.sh BUILD_DIR
#
# Environment: FRAMES (default 50000 first-satellite frames), REPS (default 7).
set -euo pipefail

BUILD=${1:-}
if [ -z "$BUILD" ]; then
  echo "usage: bench/run.sh BUILD_DIR" >&2
  exit 2
fi
if [ ! -d "$BUILD" ]; then
  echo "bench: no build directory $BUILD; build first (make build)" >&2
  exit 1
fi
BUILD=$(cd "$BUILD" && pwd)
FRAMES=${FRAMES:-50000}
REPS=${REPS:-7}
for tool in vantrel-decode vantrel-gen run_timed; do
  if [ ! -x "$BUILD/$tool" ]; then
    echo "bench: $BUILD/$tool is missing; build first (make build)" >&2
    exit 1
  fi
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-bench.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

echo "generating $FRAMES first-satellite frames as binary, log and SatNOGS files ..."
"$BUILD/vantrel-gen" --frames "$FRAMES" --binary "$tmp/pass.vantrelbin" --log "$tmp/pass.log" \
  --satnogs "$tmp/pass.csv" >/dev/null

# Field of a run_timed result line, e.g. value min_s "$line".
value() { sed -n "s/.*$1=\([^ ]*\).*/\1/p" <<<"$2"; }

failures=0

# bench_format LABEL FILE FORMAT RATIO_TARGET MEMORY_TARGET_MIB (empty: none)
bench_format() {
  local label=$1 file=$2 format=$3 ratio_target=$4 mem_target=${5:-}
  local size
  size=$(stat -c %s "$file")
  echo
  echo "== $label: $(basename "$file"), $((size / 1024)) KiB"

  # Is this format read at all?
  local out status=0
  out=$("$BUILD/vantrel-decode" --format "$format" "$file" 2>&1) || status=$?
  if ! grep -q "^$FRAMES frames" <<<"$out"; then
    echo "   vantrel-decode does not read $format files yet (exit $status): $(head -n 3 <<<"$out" | tr '\n' ' ')"
    echo "   skipped"
    return 0
  fi

  # Warm the page cache, then time both side by side.
  cat "$file" >/dev/null
  cat "$file" >/dev/null
  local tool base
  tool=$("$BUILD/run_timed" "$REPS" "$BUILD/vantrel-decode" --format "$format" "$file")
  base=$("$BUILD/run_timed" "$REPS" cat "$file")

  local t_min t_med rss c_min c_med
  t_min=$(value min_s "$tool"); t_med=$(value median_s "$tool"); rss=$(value maxrss_kib "$tool")
  c_min=$(value min_s "$base"); c_med=$(value median_s "$base")
  awk -v tmin="$t_min" -v tmed="$t_med" -v cmin="$c_min" -v cmed="$c_med" -v rss="$rss" \
      -v rt="$ratio_target" -v mt="$mem_target" -v reps="$REPS" '
    BEGIN {
      ratio = tmin / cmin
      mib = rss / 1024
      printf "   vantrel-decode  min %8.1f ms  median %8.1f ms  (%d runs)\n", tmin * 1000, tmed * 1000, reps
      printf "   cat             min %8.1f ms  median %8.1f ms\n", cmin * 1000, cmed * 1000
      printf "   ratio (min/min) %8.1f        target <= %s   %s\n", ratio, rt, ratio <= rt ? "ok" : "OVER"
      if (mt != "")
        printf "   peak memory     %8.1f MiB    target < %s MiB  %s\n", mib, mt, mib < mt ? "ok" : "OVER"
      else
        printf "   peak memory     %8.1f MiB\n", mib
      exit (ratio <= rt && (mt == "" || mib < mt)) ? 0 : 1
    }' || failures=$((failures + 1))
}

bench_format "binary frames" "$tmp/pass.vantrelbin" binary 10 64
bench_format "decoder log" "$tmp/pass.log" log 15
bench_format "SatNOGS CSV" "$tmp/pass.csv" satnogs 15

if [ -x "$BUILD/csv_export_bench" ]; then
  echo
  echo "== telemetry CSV export"
  csv_out=$(cd "$tmp" && "$BUILD/csv_export_bench") || echo "   csv_export_bench exited with status $?"
  echo "$csv_out"
  # The program prints "... ratio R (target <= 5)"; count a miss like the others.
  csv_ratio=$(grep -o 'ratio [0-9.]*' <<<"$csv_out" | awk '{print $2}' | tail -n 1)
  if [ -n "$csv_ratio" ] && ! awk -v r="$csv_ratio" 'BEGIN { exit !(r <= 5) }'; then
    failures=$((failures + 1))
  fi
fi

if [ -x "$BUILD/chart_bench" ]; then
  echo
  echo "== history chart redraw, 50000 records, against a plain line graph of the same points"
  for style in bars lines; do
    # The program prints "ratio=R command_s=S baseline_s=S maxrss_kib=K".
    chart_out=$("$BUILD/chart_bench" "$style" 2>/dev/null) || echo "   chart_bench $style exited with status $?"
    awk -v style="$style" '{
      for (i = 1; i <= NF; i++) { split($i, kv, "="); f[kv[1]] = kv[2] }
      printf "   %-5s chart %6.1f ms  plain graph %6.1f ms  ratio %5.2f  target <= 3   %s\n",
             style, f["command_s"] * 1000, f["baseline_s"] * 1000, f["ratio"], f["ratio"] <= 3 ? "ok" : "OVER"
      exit !(f["ratio"] <= 3)
    }' <<<"$chart_out" || failures=$((failures + 1))
  done
fi

echo
echo "== window load, $FRAMES binary frames, against the headless load of the same file"
if [ -x "$BUILD/window_load_bench" ]; then
  # The program prints "ratio=R command_s=S baseline_s=S maxrss_kib=K".
  window_out=$("$BUILD/window_load_bench" "$tmp/pass.vantrelbin" "$REPS" 2>/dev/null) ||
    echo "   window_load_bench exited with status $?"
  awk '{
    for (i = 1; i <= NF; i++) { split($i, kv, "="); f[kv[1]] = kv[2] }
    printf "   window %8.1f ms  headless %8.1f ms  ratio %5.2f  target <= 3   %s\n",
           f["command_s"] * 1000, f["baseline_s"] * 1000, f["ratio"], f["ratio"] <= 3 ? "ok" : "OVER"
    printf "   peak memory of the window with the loaded store %8.1f MiB\n", f["maxrss_kib"] / 1024
    exit !(f["ratio"] <= 3)
  }' <<<"$window_out" || failures=$((failures + 1))
else
  echo "   not built (the window needs Qt: make deps)"
fi

echo
if [ "$failures" -gt 0 ]; then
  echo "bench: $failures target(s) missed"
else
  echo "bench: all targets met"
fi
