#!/bin/sh
# Whole flashes of a top grade (十段: 3 digits, 15 numbers in 2 s) and of an
# abacus grade (１８級: 1 digit, 4 numbers in 6 s), and the abacus
# presentation of a question of time 0 (4 numbers of 1 digit), as a Wayland
# client of a private Weston (kiosk shell, pixman renderer, its own socket
# and runtime folder), judged on the compositor's presentation feedback.
#
#   tests/wayland/presented-flash.sh [--build BUILD] [--short] [--strict]
#                                    [--realtime] [--wakeups] [--shots DIR]
#                                    [--size WxH] [-- ARGS...]
#
# --short: one question of each, as CI runs it. Without it: 20 questions of
# each flash, 5 of the presentation. -- ARGS: one run of kalvora-presented-flash with those arguments.
# --shots DIR: screenshots of the first flash of each run (Weston's debug
# screenshooter), at --size (default 1280x1024).
# --realtime: the compositor and the X server under it at real-time priority
# (round-robin 10, as the station's flash), as on an exam PC whose session
# grants it.
# --wakeups: beside each run on the compositor, kalvora-wakeup-probe measures
# how late the machine wakes a sleeping real-time thread (as the compositor's
# timers are woken), and the run says how many of its numbers off their
# refresh were on their way while such a wakeup came late.
# A run whose ARGS hold --floor runs on the X server itself, without Weston.
# KALVORA_WL_SOCKET names the compositor's socket, KALVORA_XVFB_SERVER the X
# display number (else the first free one).
# The compositor: tests/wayland/private-weston.sh.
set -eu

if [ -z "${KALVORA_WL_INSIDE:-}" ]; then
  for p in weston xvfb-run; do
    command -v "$p" >/dev/null 2>&1 || { echo "presented-flash: $p is missing (scripts/setup.sh installs it)" >&2; exit 1; }
  done
  size=1280x1024
  prev=""
  for a in "$@"; do [ "$prev" = --size ] && size=$a; prev=$a; done
  server="-a"
  if [ -n "${KALVORA_XVFB_SERVER:-}" ]; then server="-n $KALVORA_XVFB_SERVER"; fi
  # shellcheck disable=SC2086
  exec env KALVORA_WL_INSIDE=1 xvfb-run $server -s "-screen 0 ${size}x24" "$0" "$@"
fi

SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
BUILD="$SOURCE/build"
RUNS="2000 15 20 3|6000 4 20 1|0 4 5 1"
STRICT=""
SHOTS=""
SIZE=1280x1024
REALTIME=""
WAKEUPS=""
while [ $# -gt 0 ]; do
  case "$1" in
    --build) BUILD=$(cd "$2" && pwd); shift 2 ;;
    --short) RUNS="2000 15 1 3|6000 4 1 1|0 4 1 1"; shift ;;
    --strict) STRICT=--strict; shift ;;
    --realtime) REALTIME=1; shift ;;
    --wakeups) WAKEUPS=1; shift ;;
    --shots) SHOTS=$(mkdir -p "$2" && cd "$2" && pwd); shift 2 ;;
    --size) SIZE=$2; shift 2 ;;
    --) shift; RUNS="$*"; break ;;
    *) echo "presented-flash: unknown argument $1" >&2; exit 2 ;;
  esac
done
PROGRAM="$BUILD/tests/kalvora-presented-flash"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/kalvora-wl.XXXXXX")
WESTON=""
PROBE=""
cleanup() {
  if [ -n "$PROBE" ]; then kill "$PROBE" 2>/dev/null || true; fi
  if [ -n "$WESTON" ]; then kill "$WESTON" 2>/dev/null || true; wait "$WESTON" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

export XDG_RUNTIME_DIR="$WORK/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
. "$SOURCE/tests/wayland/private-weston.sh"
# shellcheck disable=SC2086
start_private_weston "$WORK/weston.log" "$SIZE" "$REALTIME" ${SHOTS:+--debug} || exit 1

status=0
IFS='|'
for run in $RUNS; do
  IFS=' '
  echo "presented-flash: $run (load average $(cut -d' ' -f1-3 /proc/loadavg))"
  platform=wayland
  case " $run " in *" --floor "*) platform=xcb ;; esac
  spikes=""
  if [ -n "$WAKEUPS" ] && [ $platform = wayland ]; then
    spikes="$WORK/spikes"
    "$BUILD/tests/kalvora-wakeup-probe" "$spikes" > "$WORK/wakeups" &
    PROBE=$!
  fi
  # shellcheck disable=SC2086
  env WAYLAND_DISPLAY="$SOCKET" QT_QPA_PLATFORM=$platform SDL_AUDIODRIVER=dummy \
    ${spikes:+KALVORA_WAKEUP_SPIKES=$spikes} "$PROGRAM" $run $STRICT &
  flash=$!
  if [ -n "$SHOTS" ]; then
    # Half a second to map and paint, a second of start-cue pause: then the
    # flash. A few shots; the largest file is the one with a number on it.
    sleep 2.2
    for _ in 1 2 3 4 5 6; do
      (cd "$WORK" && WAYLAND_DISPLAY="$SOCKET" weston-screenshooter > /dev/null 2>&1) || true
      sleep 0.05
    done
    f=$(ls -S "$WORK"/wayland-screenshot-*.png 2>/dev/null | head -n 1)
    if [ -n "$f" ]; then mv "$f" "$SHOTS/flash-$(echo "$run" | tr ' ' _)-$SIZE.png"; fi
    rm -f "$WORK"/wayland-screenshot-*.png
  fi
  wait "$flash" || status=1
  if [ -n "$PROBE" ]; then
    kill "$PROBE"; wait "$PROBE" || true; PROBE=""
    cat "$WORK/wakeups"
  fi
  IFS='|'
done
exit $status
