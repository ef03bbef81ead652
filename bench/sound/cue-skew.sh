#!/bin/sh
# How far from its picture each cue is heard, through a real sound server:
#
#   bench/sound/cue-skew.sh [--build BUILD] [--smoke] [--quiet] [--wayland]
#                           [BODY:GRADE ...]
#
# Starts a private PipeWire (pipewire, wireplumber and pipewire-pulse under
# their own dbus-run-session, in a private XDG_RUNTIME_DIR, with one null sink),
# records the sink's monitor with CLOCK_MONOTONIC time stamps, has the real
# station (a fresh station folder from the build's template) run one whole exam
# with sound on and its timing trace, and reports for each cue how far from the
# flip of its picture it was heard: the number cues against their numbers, the
# start cue against number 1 less its pause, the abacus voices against the
# picture they go with. Per question and per run: p50, p99 and max of |skew|
# and the signed mean, in ms (+: the sound comes late).
#
# Without BODY:GRADE it measures the fastest pace of the demo sets (101:十段,
# 15 numbers in 2 s), 101:九段, 504:３級 and the abacus presentation (504:２０級),
# each quiet and with one CPU-bound process per core (--quiet: quiet only).
# --smoke: one question of 101:十段, quiet, as CI runs it; it fails only when
# the station's sound did not reach the server or no cue could be measured.
# --wayland: the station runs as a Wayland client of a private Weston (on a
# private Xvfb, both at real-time priority where allowed; see
# tests/wayland/private-weston.sh), and each number cue is measured against
# the moment the compositor presented its picture.
# KALVORA_SKEW_KEEP=1 keeps the work folder (recordings, traces, logs).
set -eu

if [ -z "${KALVORA_SKEW_SESSION:-}" ]; then
  for p in pipewire wireplumber pipewire-pulse pactl dbus-run-session; do
    if ! command -v "$p" >/dev/null 2>&1; then
      echo "cue-skew: $p is missing (scripts/setup.sh installs it)" >&2
      exit 1
    fi
  done
  # A session bus of its own, which wireplumber needs; nothing of the desktop's.
  case " $* " in
    *" --wayland "*)
      for p in weston xvfb-run; do
        command -v "$p" >/dev/null 2>&1 || { echo "cue-skew: $p is missing (scripts/setup.sh installs it)" >&2; exit 1; }
      done
      server="-a"
      if [ -n "${KALVORA_XVFB_SERVER:-}" ]; then server="-n $KALVORA_XVFB_SERVER"; fi
      # shellcheck disable=SC2086
      exec env KALVORA_SKEW_SESSION=1 xvfb-run $server -s "-screen 0 1280x1024x24" \
        dbus-run-session -- "$0" "$@" 2>&1 ;;
  esac
  exec env KALVORA_SKEW_SESSION=1 dbus-run-session -- "$0" "$@" 2>&1
fi

SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
BUILD="$SOURCE/build"
SMOKE=""
LOADS="quiet loaded"
RUNS=""
WAYLAND=""
while [ $# -gt 0 ]; do
  case "$1" in
    --build) BUILD=$(cd "$2" && pwd); shift 2 ;;
    --smoke) SMOKE=1; LOADS=quiet; shift ;;
    --quiet) LOADS=quiet; shift ;;
    --wayland) WAYLAND=1; shift ;;
    *:*) RUNS="$RUNS $1"; shift ;;
    *) echo "cue-skew: unknown argument $1" >&2; exit 2 ;;
  esac
done
if [ -z "$RUNS" ]; then
  if [ -n "$SMOKE" ]; then RUNS="101:十段"; else RUNS="101:十段 101:九段 504:３級 504:２０級"; fi
fi
PROBE="$BUILD/bench/sound/kalvora-sound-probe"
TOOL="$BUILD/tools/kalvora-tool/kalvora-tool"
SINK=kalvora-skew

WORK=$(mktemp -d "${TMPDIR:-/tmp}/kalvora-skew.XXXXXX")
PIDS=""
LOAD_PIDS=""
stop_load() {
  for p in $LOAD_PIDS; do kill "$p" 2>/dev/null || true; done
  for p in $LOAD_PIDS; do wait "$p" 2>/dev/null || true; done
  LOAD_PIDS=""
}
cleanup() {
  stop_load
  for p in $PIDS; do kill "$p" 2>/dev/null || true; done
  for p in $PIDS; do wait "$p" 2>/dev/null || true; done
  if [ -z "${KALVORA_SKEW_KEEP:-}" ]; then rm -rf "$WORK"; else echo "kept $WORK"; fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# Everything of the sound server in the work folder.
export XDG_RUNTIME_DIR="$WORK/run" XDG_CONFIG_HOME="$WORK/config" XDG_STATE_HOME="$WORK/state"
export XDG_DATA_HOME="$WORK/data" HOME="$WORK/home"
unset PIPEWIRE_REMOTE PULSE_SERVER PULSE_RUNTIME_PATH
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$XDG_CONFIG_HOME/pipewire/pipewire.conf.d" "$XDG_STATE_HOME" "$XDG_DATA_HOME" "$HOME"
cat > "$XDG_CONFIG_HOME/pipewire/pipewire.conf.d/kalvora-skew.conf" <<EOF
context.objects = [
  { factory = adapter
    args = {
      factory.name = support.null-audio-sink
      node.name = $SINK
      node.description = "Kalvora skew sink"
      media.class = Audio/Sink
      audio.position = [ FL FR ]
      object.linger = true
      priority.session = 5000
    }
  }
]
EOF

wait_for() {  # seconds command...
  tries=$(( $1 * 10 )); shift
  while ! "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    if [ $tries -le 0 ]; then return 1; fi
    sleep 0.1
  done
}

pipewire > "$WORK/pipewire.log" 2>&1 &
PIDS="$PIDS $!"
wait_for 10 test -S "$XDG_RUNTIME_DIR/pipewire-0" || { echo "cue-skew: pipewire did not start" >&2; exit 1; }
wireplumber > "$WORK/wireplumber.log" 2>&1 &
PIDS="$PIDS $!"
pipewire-pulse > "$WORK/pipewire-pulse.log" 2>&1 &
PIDS="$PIDS $!"
if ! wait_for 15 sh -c "pactl list short sinks | grep -q $SINK"; then
  echo "cue-skew: the null sink did not come up" >&2
  exit 1
fi
if [ -n "$WAYLAND" ]; then
  . "$SOURCE/tests/wayland/private-weston.sh"
  start_private_weston "$WORK/weston.log" 1280x1024 1 || exit 1
  PIDS="$PIDS $WESTON"
fi

# A fresh station of the body; the set's questions cut to one for the smoke run.
make_station() {  # folder body
  "$TOOL" setup "$1" --template "$BUILD/station-template" --school-name 音響測定教室 \
    --school-number 1 --body "$2" > /dev/null
  # Short answer times; titles as long as the demo's, so that their voices are over.
  printf '300\t2000\t' > "$1/初期設定/AUTOTIMER.DAT"
  if [ -n "$SMOKE" ]; then
    case "$2" in
      101) set_file="$1/初期設定/SKFORM01.dat" ;;
      302) set_file="$1/初期設定/SKFORM02.dat" ;;
      *) set_file="$1/初期設定/SKFORM03.dat" ;;
    esac
    "$TOOL" unpack --utf8 "$set_file" "$WORK/set.txt"
    awk -F'\t' 'BEGIN { OFS = "\t" } $1 == "$3" { $2 = 1; $3 = 1 } { print }' "$WORK/set.txt" \
      > "$WORK/set1.txt"
    "$TOOL" pack --utf8 "$WORK/set1.txt" "$set_file"
  fi
}

status=0
n=0
for run in $RUNS; do
  body=${run%%:*}
  grade=${run#*:}
  for load in $LOADS; do
    n=$((n + 1))
    station="$WORK/station$n"
    make_station "$station" "$body"
    "$PROBE" record "$SINK" "$WORK/rec$n" 900 > "$WORK/rec$n.out" 2> "$WORK/rec$n.err" &
    recorder=$!
    PIDS="$PIDS $recorder"
    if ! wait_for 10 grep -q recording "$WORK/rec$n.out"; then
      echo "cue-skew: the sink's monitor gives nothing" >&2
      cat "$WORK/rec$n.err" >&2
      exit 1
    fi
    if [ "$load" = loaded ]; then
      for _ in $(seq "$(nproc)"); do
        sh -c 'while :; do :; done' &
        LOAD_PIDS="$LOAD_PIDS $!"
      done
    fi
    platform=offscreen
    if [ -n "$WAYLAND" ]; then
      platform=wayland
      export WAYLAND_DISPLAY="$SOCKET"
    elif [ -n "${DISPLAY:-}" ]; then
      platform=xcb
    fi
    started=$(date +%s)
    if ! env -u SDL_AUDIODRIVER QT_QPA_PLATFORM=$platform KALVORA_TIMING_TRACE="$WORK/trace$n.txt" \
      "$PROBE" exam "$station" "$grade" > "$WORK/exam$n.log" 2>&1; then
      echo "cue-skew: the exam of $run did not run to its end" >&2
      cat "$WORK/exam$n.log" >&2
      status=1
    fi
    stop_load
    kill -TERM "$recorder"
    wait "$recorder" || true
    echo "== set $body $grade, $load ($(($(date +%s) - started)) s): $(grep -m1 ' sound ' "$WORK/trace$n.txt" 2>/dev/null | sed 's/^question [0-9]* sound //')"
    dropouts=$(sed -n 's/.*dropouts \([0-9]*\)$/\1/p' "$WORK/trace$n.txt" 2>/dev/null | awk '{ s += $1 } END { print s + 0 }')
    if ! "$PROBE" analyse "$WORK/trace$n.txt" "$WORK/rec$n" "$station/SOUND" > "$WORK/skew$n.txt"; then
      status=1
    fi
    if [ -n "$SMOKE" ]; then grep '^ALL' "$WORK/skew$n.txt"; else cat "$WORK/skew$n.txt"; fi
    echo "drop-outs reported in the trace: $dropouts"
    if ! grep -q ' sound PipeWire' "$WORK/trace$n.txt" 2>/dev/null; then
      echo "cue-skew: the station did not play through PipeWire" >&2
      status=1
    fi
  done
done
exit $status
