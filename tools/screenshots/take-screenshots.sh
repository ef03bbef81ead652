#!/bin/sh
# Takes the README's pictures from the real station under a virtual display:
#
#   tools/screenshots/take-screenshots.sh [BUILD-FOLDER] [PICTURE-FOLDER]
#
# (defaults: build and docs/screenshots). Needs a built tree (make build) and
# xvfb-run, xdotool, ImageMagick's import and pdftoppm.
#
# The station is a fresh copy of the demo station. One change makes the run
# repeatable: the demo student 加藤大輝 challenges ９級, and in the copy that
# grade's ten questions are all the same designated question (3 5 8 2), so the
# script knows the answer; and one right answer passes, so that a busy machine
# that misses an answer box still gets the pass and the certificate.
set -eu

BUILD=$(cd "${1:-build}" && pwd)
OUT=${2:-docs/screenshots}
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)

if [ -z "${KALVORA_SHOTS_DISPLAY:-}" ]; then
  exec env KALVORA_SHOTS_DISPLAY=1 xvfb-run -a -s "-screen 0 800x600x24" "$0" "$BUILD" "$OUT"
fi

. "$SOURCE/tools/screenshots/fresh-station.sh"
printf '5000\t800\t' > "$STATION/初期設定/AUTOTIMER.DAT"   # short question titles

TOOL="$BUILD/tools/kalvora-tool/kalvora-tool"
SET="$STATION/初期設定/SKFORM03.dat"
"$TOOL" unpack --utf8 "$SET" "$WORK/set.txt"
awk -F'\t' 'BEGIN { OFS = "\t" } $1 == "$3" { $3 = 1 } $1 == "12" { $2 = 1; $3 = 4; $4 = 8000; $5 = 1; $6 = 10 } { print }' \
  "$WORK/set.txt" > "$WORK/set9.txt"
"$TOOL" pack --utf8 "$WORK/set9.txt" "$SET"
{
  printf 'screenshots\r\n'
  for i in 1 2 3 4 5 6 7 8 9 10; do printf '3\t5\t8\t2\r\n'; done
} > "$STATION/指定問題/Md03012.dat"

shot() {
  import -window root -depth 8 "$OUT/$1.png"
  echo "  $1.png"
}

key() { xdotool key --delay 80 "$@"; sleep 0.6; }
type_text() { xdotool type --delay 80 "$1"; }

# The exam's screens differ plainly in how much they show: a black page, a
# question title, one flashed number, the answer box. A picture's size tells them apart.
poll() {
  nice -n 19 import -window root -depth 8 "$WORK/poll.png"
  stat -c %s "$WORK/poll.png"
}

# Waits until the screen's picture has a size in [$1, $2).
wait_screen() {
  n=0
  while :; do
    size=$(poll)
    if [ "$size" -ge "$1" ] && [ "$size" -lt "$2" ]; then return 0; fi
    n=$((n + 1))
    if [ $n -gt 150 ]; then echo "the station did not show the expected screen ($1-$2)" >&2; exit 1; fi
    sleep 0.4
  done
}

start_station() {
  (cd "$STATION" && exec ./kalvora 2>>"$WORK/stderr.txt") &
  PID=$!
  xdotool search --sync --onlyvisible --class kalvora >/dev/null
  xdotool mousemove 400 300
  sleep 2.5
}

stop_station() {
  kill "$PID" 2>/dev/null || true
  wait "$PID" 2>/dev/null || true
  PID=""
}

identify() {  # year month day
  key Return
  sleep 1
  for part in "$@"; do type_text "$part"; key Return; done
  sleep 1
}

echo "Pictures into $OUT:"
start_station
shot menu
identify 2013 11 23
shot identification
key Return           # this is me
sleep 2.5
key Return           # start the test
wait_screen 5000 15000
cp "$WORK/poll.png" "$OUT/flash.png"
echo "  flash.png"
# Each answer box gets the sum; the end of the test shows a full picture.
q=0
while [ $q -lt 12 ]; do
  q=$((q + 1))
  sleep 6                     # no pictures taken while the numbers flash
  wait_screen 15000 1000000
  if [ "$size" -ge 60000 ]; then break; fi
  type_text 18
  xdotool key Return
  while :; do
    sleep 0.4
    size=$(poll)
    if [ "$size" -lt 15000 ] || [ "$size" -ge 60000 ]; then break; fi
  done
  if [ "$size" -ge 60000 ]; then break; fi
done
sleep 2             # the end of the test: 合格発表(Enter)
key Return
sleep 2
shot result
key Return           # print the certificate (to PDF in the demo station)
sleep 4
stop_station

PDF=$(ls "$STATION"/賞状PDF/*.pdf 2>/dev/null | head -1 || true)
if [ -n "$PDF" ]; then
  pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$PDF" "$OUT/certificate"
  echo "  certificate.png"
else
  echo "no certificate was written" >&2
  exit 1
fi

# The lowest grades: numbers on an animated abacus with spoken numbers.
start_station
identify 2015 12 25
key Return           # this is me
sleep 2.5
key Return           # start the test
wait_screen 5000 1000000    # the abacus after the question's title
sleep 1
shot abacus
stop_station
