#!/bin/sh
# A screenshot of the window on the example recording, for the README.
# Usage: tools/window_screenshot.sh [BUILD_DIR] [OUT.png]
# Needs xvfb-run and ImageMagick (make deps installs both).
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-docs/window.png}
shot=$(mktemp --suffix=.png)
trap 'rm -f "$shot"' EXIT
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c "
  '$build/vantrel-decoder' examples/pass-vantrel.vantrelbin & pid=\$!
  sleep 3
  import -window root '$shot'
  kill \$pid"
# The virtual screen is black around the window, which has no frame there.
convert "$shot" -trim +repage -colors 64 "$out"
echo "$out"
