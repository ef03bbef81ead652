#!/bin/sh
# Numbers off their refresh over many flashed numbers (default 10 000: 667
# questions of 十段, 15 numbers in 2 s), as a Wayland client of a private
# Weston, quiet and with one busy process per core; and after each, in the
# same run and under the same load, this machine's real-time floor: the same
# flashes through the same loop on the X server alone (default 1 005 numbers),
# how late the loop made its slot changes. Beside each run on the compositor,
# how late the machine woke a sleeping real-time thread, as the compositor's
# timers are woken, and how many numbers off their refresh were on their way
# to the screen while such a wakeup came late.
#
#   bench/wayland/presented-flash-bench.sh [--build BUILD] [--as-is]
#                                          [NUMBERS [FLOOR_NUMBERS]]
#
# The compositor and its X server run at real-time priority, as the exam
# session gives Weston; --as-is runs them as they are.
set -eu
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
BUILD="$SOURCE/build"
REALTIME=--realtime
while [ $# -gt 0 ]; do
  case "$1" in
    --build) BUILD=$(cd "$2" && pwd); shift 2 ;;
    --as-is) REALTIME=""; shift ;;
    *) break ;;
  esac
done
NUMBERS=${1:-10000}
FLOOR=${2:-1005}
Q=$(( (NUMBERS + 14) / 15 ))
F=$(( (FLOOR + 14) / 15 ))
# shellcheck disable=SC2086
"$SOURCE/tests/wayland/presented-flash.sh" --build "$BUILD" $REALTIME --wakeups -- \
  "2000 15 $Q 3|2000 15 $F 3 --floor|2000 15 $Q 3 --loaded|2000 15 $F 3 --loaded --floor" || true
