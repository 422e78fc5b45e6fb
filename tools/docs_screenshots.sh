#!/bin/sh
# Every picture of the window in docs/, made again from the recordings of
# examples/ (fixed bytes, so the pictures change only when the window does):
#   docs/window-1366.png   the example log at the window's first size on a 1366 x 768 screen
#   docs/window-1920.png   the same, maximised on a 1920 x 1080 screen
#   docs/window-1366-max.png  the same, maximised on a 1366 x 768 screen
#   docs/window-pass.png   the Pass tab of the example pass with faults, 1366 x 768
#   docs/window-guide.png  Help > User guide (F1) over the window, 1366 x 768
# The recordings are opened by paths relative to the source tree, so that no
# folder of the machine shows in the status line or on the Pass tab.
# Usage: tools/docs_screenshots.sh [BUILD_DIR]
# Needs xvfb-run, openbox, xdotool and ImageMagick (make deps installs them).
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
shot=tools/window_screenshot.sh
"$shot" "$build" 1366x768 docs/window-1366.png
"$shot" "$build" 1920x1080 docs/window-1920.png max
"$shot" "$build" 1366x768 docs/window-1366-max.png max
tools/pass_screenshot.sh "$build" docs/window-pass.png
# The user guide shows the pictures built into the program: build it again
# with the new ones first.
cmake --build "$build" --target vantrel-decoder >/dev/null
KEYS=F1 "$shot" "$build" 1366x768 docs/window-guide.png
