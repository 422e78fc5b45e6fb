#!/bin/sh
# The README's picture of the Pass tab: a two-hour decoder log of the
# generator with faults of reception (frames lost, received twice, damaged,
# two reboots), opened at 1366 x 768 and the Pass tab clicked.
# Usage: tools/pass_screenshot.sh [BUILD_DIR] [OUT.png]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-docs/window-pass.png}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/vantrel-gen" --seed 3 --frames 480 --second-satellite-every 8 --drop 0.03 --duplicate 0.02 --corrupt 0.02 \
  --reset 0.004 --log "$work/pass-faults.log" >/dev/null
# The Pass tab's caption, fifth of the tab bar, at the window's first size.
RECORDING="$work/pass-faults.log" CLICK="359 75" tools/window_screenshot.sh "$build" 1366x768 "$out"
