#!/bin/sh
# Starts the station on the demo station folder of the build tree.
STATION="$1"
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ]; then
  echo "No display: the station needs a screen to show its window."
  echo "Run it on a desktop, or under a virtual display:  xvfb-run -a make run"
  exit 1
fi
cd "$STATION" && exec ./kalvora
