#!/usr/bin/env bash
# Runs a command on a fresh X display with a real window manager, as a student's desktop:
#   with_desktop.sh [--scale N] COMMAND [ARGS...]
# Starts Xvfb (1280 x 1024) on a free display and openbox on it, waits until the window manager
# has taken the screen, runs COMMAND with DISPLAY set and QT_QPA_PLATFORM=xcb (QT_SCALE_FACTOR=N
# with --scale), then stops both. COMMAND's exit code is the script's.
set -u
scale=
if [ "${1:-}" = "--scale" ]; then scale=$2; shift 2; fi
for tool in Xvfb openbox xprop xdotool; do
  command -v "$tool" >/dev/null || { echo "with_desktop.sh: $tool is not installed (scripts/setup installs it)"; exit 1; }
done
work=$(mktemp -d)
xvfb_pid= wm_pid=
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number itself and writes it to the descriptor.
Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp -noreset 9>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "with_desktop.sh: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

# openbox with its default configuration, away from the user's own.
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" ||
  { echo "with_desktop.sh: openbox did not start"; cat "$work/openbox.log"; exit 1; }

export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR
[ -n "$scale" ] && export QT_SCALE_FACTOR=$scale
"$@"
