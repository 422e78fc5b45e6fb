#!/bin/sh
# The picture of the Pass tab in docs/: the example two-hour decoder log with
# faults of reception (frames lost, received twice, damaged, two reboots),
# opened at 1366 x 768 and the Pass tab clicked.
# Usage: tools/pass_screenshot.sh [BUILD_DIR] [OUT.png]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-docs/window-pass.png}
# The Pass tab's caption, fifth of the tab bar, at the window's first size.
RECORDING=examples/pass-faults.log CLICK="359 75" tools/window_screenshot.sh "$build" 1366x768 "$out"
