#!/bin/sh
# A screenshot of the window on the example log under a window manager, for
# docs/: at its first size on a laptop screen, or maximised.
# Usage: tools/window_screenshot.sh [BUILD_DIR] [WIDTHxHEIGHT] [OUT.png] [max]
# Environment: RECORDING, the file to open (default the example log); CLICK,
# "X Y" on the screen to click before the picture is taken (a tab, say);
# KEYS, keys to press then (F1 opens the user guide).
# Needs xvfb-run, openbox, xdotool and ImageMagick (make deps installs them).
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
size=${2:-1366x768}
out=${3:-docs/window-1366.png}
maximise=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A settings folder of its own: no placement or recent files of the user's.
mkdir -p "$work/config/openbox"
if [ -n "$maximise" ]; then
  cat >"$work/config/openbox/rc.xml" <<'XML'
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications><application class="*"><maximized>yes</maximized></application></applications>
</openbox_config>
XML
fi
XDG_CONFIG_HOME="$work/config" xvfb-run -a -s "-screen 0 ${size}x24" sh -c "
  openbox --config-file '$work/config/openbox/rc.xml' >/dev/null 2>&1 &
  sleep 1
  '$build/vantrel-decoder' '${RECORDING:-examples/pass-vantrel.log}' >/dev/null 2>&1 & pid=\$!
  sleep 5
  if [ -n '${CLICK:-}' ]; then xdotool mousemove ${CLICK:-0 0} click 1; sleep 1; fi
  if [ -n '${KEYS:-}' ]; then xdotool key ${KEYS:-}; sleep 2; fi
  import -window root '$work/shot.png'
  kill \$pid"
convert "$work/shot.png" -colors 128 "$out"
echo "$out"
