#!/usr/bin/env bash
# Runs every fuzz target of a build for a set time each, from a seed corpus
# made by the generator, and fails when any target makes a finding.
#
#   fuzz/run.sh BUILD_DIR [SECONDS]
#
# Corpus (grows from run to run): BUILD_DIR/fuzz-corpus/TARGET
# Findings (crash, leak, timeout inputs): BUILD_DIR/fuzz-findings/TARGET-*
# Replay one: BUILD_DIR/fuzz/TARGET FILE
#
# Before fuzzing, a reader target reads its seeds (and some of its corpus)
# with -check_reuse=1: the session it renews from input to input must read
# each like a newly made one. After fuzzing, it runs its reader-only loop
# (-reader_loop=SECONDS) on the inputs the fuzzing worked from, the seeds and
# the corpus: the rate of its reads alone, printed beside the rate of the
# fuzzing, both in inputs per second of CPU time.
set -euo pipefail

BUILD=${1:?usage: fuzz/run.sh BUILD_DIR [SECONDS]}
SECONDS_EACH=${2:-60}
BUILD=$(cd "$BUILD" && pwd)
GEN="$BUILD/vantrel-gen"
SEEDS="$BUILD/fuzz-seeds"
shopt -s nullglob
targets=("$BUILD"/fuzz/*_fuzz)
if [ ${#targets[@]} -eq 0 ] || [ ! -x "$GEN" ]; then
  echo "fuzz: no fuzz targets or generator in $BUILD; build them first" >&2
  exit 1
fi

# ASan keeps freed memory in a quarantine of 256 MiB before handing it out
# again; until that is full every allocation faults in fresh pages, which is
# most of a short run and a fifth of its time. What an input frees is reused
# no sooner than 16 MiB of later frees, many inputs on: ample for its checks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=16"

# Seeds: small passes of the generator in each format, and command lines.
make_seeds() {
  rm -rf "$SEEDS" && mkdir -p "$SEEDS"/{binary,log,satnogs,cli,conf,follow}
  local n
  for n in 1 4 30; do
    "$GEN" --seed "$n" --frames "$n" --second-satellite-every 3 --binary "$SEEDS/binary/pass$n.vantrelbin" \
      --log "$SEEDS/log/pass$n.log" --satnogs "$SEEDS/satnogs/pass$n.csv" >/dev/null
  done
  # The follower's: a first byte (even: binary, odd: log; the rest: the size
  # of its chunks), then the recording.
  for n in 1 4 30; do
    { printf "\\$(printf '%03o' $((n * 2)))"; cat "$SEEDS/binary/pass$n.vantrelbin"; } >"$SEEDS/follow/binary$n"
    { printf "\\$(printf '%03o' $((n * 2 + 1)))"; cat "$SEEDS/log/pass$n.log"; } >"$SEEDS/follow/log$n"
  done
  # A line of each kind the log reader meets, alone.
  head -n 3 "$SEEDS/log/pass4.log" | tail -n 1 >"$SEEDS/log/one-line.log"
  printf 'pass.log\0--day\0002026-03-14\0--csv' >"$SEEDS/cli/day"
  printf -- '--format\0binary\0--raw\0--json\0--show\0003\0a.vantrelbin\0b.txt' >"$SEEDS/cli/raw"
  printf -- '--tlm\0001\0--wod\0002\0--hrd\0-1\0--\0--x.csv\0y.CSV' >"$SEEDS/cli/exports"
  printf '# settings\r\nIMAGE_PATH = /tmp/shots/\r\nscreenshot = yes\r\n' >"$SEEDS/conf/conf.ini"
  printf 'Screenshot=NO\r\n\r\n #no equals sign\r\nimage_path=a=b\r\n' >"$SEEDS/conf/stops.ini"
}
[ -d "$SEEDS/follow" ] || make_seeds  # also when made before the follower had seeds

seeds_for() {
  case $1 in
    binary_* | raw_*) echo "$SEEDS/binary" ;;
    log_* | day_*) echo "$SEEDS/log" ;;
    follow_*) echo "$SEEDS/follow" ;;
    satnogs_*) echo "$SEEDS/satnogs" ;;
    cli_*) echo "$SEEDS/cli" ;;
    conf_*) echo "$SEEDS/conf" ;;
    *) echo "" ;;
  esac
}

# The targets that read recordings have the reuse check and the reader-only loop.
reads_recordings() {
  case $1 in
    binary_* | raw_* | log_* | day_* | satnogs_* | follow_*) return 0 ;;
    *) return 1 ;;
  esac
}

# Each fuzzing process keeps its files in a scratch folder named after its
# process id, which it removes when it exits normally; one that stopped on a
# finding, or was interrupted, leaves it behind. So the programs run in the
# background, where their ids are known, and their folders are removed here.
child=""
remove_scratch() {
  rm -rf "/dev/shm/vantrel-fuzz-$1" "/tmp/vantrel-fuzz-$1"
}
interrupted() {
  if [ -n "$child" ]; then
    kill "$child" 2>/dev/null || true
    wait "$child" 2>/dev/null || true
    remove_scratch "$child"
  fi
  exit 130
}
trap interrupted INT TERM
# children_cpu: CPU is then the seconds (user and system) that this script's
# finished children have used. `times` runs here, not in a pipe or $(...),
# which would run it in a new process without those children.
children_cpu() {
  times >"$BUILD/fuzz-findings/.times"
  CPU=$(awk 'NR == 2 { split($1 " " $2, t, /[ ms]+/); print t[1] * 60 + t[2] + t[3] * 60 + t[4] }' "$BUILD/fuzz-findings/.times")
}
# run COMMAND...: its exit status.
run() {
  local status=0
  "$@" &
  child=$!
  wait "$child" || status=$?
  remove_scratch "$child"
  child=""
  return "$status"
}

# The reader-only loop runs for a tenth of the fuzzing time, 1 to 10 s.
loop_seconds=$((SECONDS_EACH / 10))
[ "$loop_seconds" -ge 1 ] || loop_seconds=1
[ "$loop_seconds" -le 10 ] || loop_seconds=10

mkdir -p "$BUILD/fuzz-findings"
failed=()
rates=()
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus="$BUILD/fuzz-corpus/$name"
  mkdir -p "$corpus"
  seeds=$(seeds_for "$name")
  log="$BUILD/fuzz-findings/$name.log"
  echo "== $name: ${SECONDS_EACH} s"

  if reads_recordings "$name" && [ -n "$seeds" ]; then
    check=("$seeds"/*)
    while IFS= read -r file; do check+=("$file"); done < <(find "$corpus" -type f | sort | head -n 50)
    if [ ${#check[@]} -gt 0 ] && ! run "$target" -check_reuse=1 "${check[@]}" >"$log.check" 2>&1; then
      echo "   FINDING in the reuse check (log: $log.check)"
      grep -E 'ERROR|SUMMARY|finding:|Running:' "$log.check" | tail -n 8 | sed 's/^/   /'
      failed+=("$name")
      continue
    fi
  fi

  # -timeout: an input that takes this long counts as a finding (a hang).
  # -reload=0: no other process adds to the corpus, and listing and reading
  # it again every second costs a large corpus a tenth of its time.
  children_cpu
  cpu_before=$CPU
  if ! run "$target" -max_total_time="$SECONDS_EACH" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 -reload=0 \
      -artifact_prefix="$BUILD/fuzz-findings/$name-" "$corpus" ${seeds:+"$seeds"} >"$log" 2>&1; then
    echo "   FINDING (log: $log)"
    grep -E 'ERROR|SUMMARY|finding:|Test unit written' "$log" | head -n 8 | sed 's/^/   /'
    failed+=("$name")
    continue
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  rate=${rate:-0}
  # Rates in CPU time compare fairly however busy the machine is.
  children_cpu
  cpu_rate=$(awk -v n="${runs:-0}" -v a="$cpu_before" -v b="$CPU" 'BEGIN { printf "%d", (b > a ? n / (b - a) : 0) }')
  line="$runs inputs, $rate inputs/s, $cpu_rate inputs/CPU s"
  if reads_recordings "$name" && [ -n "$seeds" ]; then
    if run "$target" -reader_loop="$loop_seconds" "$seeds" "$corpus" >"$log.loop" 2>&1 &&
        loop=$(sed -n 's/^reader-only loop: .*: \([0-9]*\) inputs\/CPU s$/\1/p' "$log.loop") && [ "${loop:-0}" -gt 0 ]; then
      line="$line; its reader-only loop on the same inputs $loop inputs/CPU s (fuzzing at $((100 * cpu_rate / loop))% of it)"
    else
      line="$line; its reader-only loop failed (log: $log.loop)"
    fi
  fi
  echo "   $line"
  rates+=("$(printf '%-24s %s' "$name" "$line")")
done

echo
printf '%s\n' "${rates[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]}"
  exit 1
fi
echo "fuzz: ${#targets[@]} targets, no findings"
