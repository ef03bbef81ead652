#!/bin/sh
# Numbers off their refresh over many flashed numbers (default 10 000: 667
# questions of 十段, 15 numbers in 2 s), as a Wayland client of a private
# Weston, quiet and with one busy process per core.
#
#   bench/wayland/presented-flash-bench.sh [--build BUILD] [NUMBERS]
set -eu
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
BUILD="$SOURCE/build"
if [ "${1:-}" = --build ]; then BUILD=$(cd "$2" && pwd); shift 2; fi
NUMBERS=${1:-10000}
QUESTIONS=$(( (NUMBERS + 14) / 15 ))
"$SOURCE/tests/wayland/presented-flash.sh" --build "$BUILD" -- "2000 15 $QUESTIONS 3|2000 15 $QUESTIONS 3 --loaded" || true
