#!/bin/sh
# Starts the station on the demo station folder of the build tree.
STATION="$1"
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ]; then
  echo "No display: the station needs a screen to show its window."
  echo "Run it on a desktop, or under a virtual display:  xvfb-run -a make run"
  exit 1
fi
# Qt wants a private runtime folder; root sessions often have none.
if [ -z "$XDG_RUNTIME_DIR" ]; then
  XDG_RUNTIME_DIR="/tmp/runtime-$(id -u)"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
fi
cd "$STATION" && exec ./kalvora
