#!/bin/sh
# Pictures of whole exams in the exam-day session (the package's session
# script and weston.ini, Weston's kiosk shell with the pixman renderer, on its
# X11 back end in a private Xvfb):
#
#   tools/screenshots/take-session-screenshots.sh [BUILD] [PICTURE-FOLDER] [WxH]
#
# (defaults: build, shots, 1280x1024). Two exams of the demo station, made
# short and repeatable in a copy of it: 高橋悠真 challenges 十段 and
# 佐藤陽菜 ２０級 (the abacus), each grade two designated questions, one right
# answer passes. 十段 is answered right (合格), ２０級 wrong (不合格). 十段's
# numbers come at a second each: a screenshot stalls the X server that shows
# Weston's output, and at the real pace (200 ms) the station's own check
# would rightly stop the exam as too slow.
# Pictures: menu, identification, start, title, flash, answer, result of each.
set -eu

BUILD=$(cd "${1:-build}" && pwd)
OUT=${2:-shots}
SIZE=${3:-1280x1024}
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
if [ -z "${KALVORA_SHOTS_DISPLAY:-}" ]; then
  exec env KALVORA_SHOTS_DISPLAY=1 xvfb-run -a ${KALVORA_SHOTS_SERVER:+-n "$KALVORA_SHOTS_SERVER"} \
    -s "-screen 0 ${SIZE}x24" "$0" "$BUILD" "$OUT" "$SIZE"
fi
W=${SIZE%x*}
H=${SIZE#*x}

. "$SOURCE/tools/screenshots/fresh-station.sh"
SESSION=""
end_session() {
  if [ -n "$SESSION" ]; then
    # The session script's Weston and station first: a killed script leaves them.
    for child in $(pgrep -P "$SESSION" 2>/dev/null); do kill "$child" 2>/dev/null || true; done
    kill "$SESSION" 2>/dev/null || true
    wait "$SESSION" 2>/dev/null || true
  fi
  cleanup
}
trap end_session EXIT

TOOL="$BUILD/tools/kalvora-tool/kalvora-tool"
CONF="$STATION/初期設定"
printf '8000\t1500\t' > "$CONF/AUTOTIMER.DAT"   # short question titles
sed -i 's/^DisplayMode=.*/DisplayMode=auto/' "$CONF/KENTEICONFIG.ini"
SET="$CONF/SKFORM03.dat"
"$TOOL" unpack --utf8 "$SET" "$WORK/set.txt"
awk -F'\t' 'BEGIN { OFS = "\t" } $1 == "$3" { $2 = 2; $3 = 1 } ($1 == "1" || $1 == "30") { $6 = 2 } $1 == "30" { $4 = 15000 } { print }' \
  "$WORK/set.txt" > "$WORK/short.txt"
"$TOOL" pack --utf8 "$WORK/short.txt" "$SET"
printf 'screenshots\r\n1\t2\t1\r\n3\t-1\t2\r\n' > "$STATION/指定問題/Md03001.dat"
{
  printf 'screenshots\r\n'
  for q in 1 2; do
    printf '123\t456\t789\t321\t654\t987\t111\t222\t333\t444\t555\t666\t777\t888\t999\r\n'
  done
} > "$STATION/指定問題/Md03030.dat"
# 高橋悠真 challenges 十段 (the entry list is Shift-JIS).
LIST=$(ls "$STATION"/DATANAME/NMDBK*.dat)
python3 - "$LIST" <<'PY'
import sys
p = sys.argv[1]
t = open(p, 'rb').read().decode('cp932')
t = t.replace('高橋悠真\t３級', '高橋悠真\t十段')
open(p, 'wb').write(t.encode('cp932'))
PY

export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config"
mkdir -p "$HOME" "$WORK/share/kiosk"
cp "$SOURCE/packaging/kiosk/weston.ini" "$WORK/share/kiosk/"
"$TOOL" setup "$STATION" --school-name 試験教室 --school-number 1 --body 504 > /dev/null
mkdir -p "$HOME/.config/kalvora"
echo "$STATION" > "$HOME/.config/kalvora/exam-station"
KALVORA_SHARE="$WORK/share" KALVORA_PROGRAM="$BUILD/src/kalvora" SDL_AUDIODRIVER=dummy \
  KALVORA_WESTON_ARGS="--backend=x11-backend.so --use-pixman --width=$W --height=$H" \
  "$SOURCE/packaging/kiosk/kalvora-exam-session" > "$WORK/session.log" 2>&1 &
SESSION=$!
WINDOW=""
n=0
while [ -z "$WINDOW" ]; do
  n=$((n + 1)); [ $n -lt 100 ] || { echo "no Weston window" >&2; cat "$WORK/session.log" >&2; exit 1; }
  sleep 0.1
  WINDOW=$(xwininfo -root -tree | awk '/Weston Compositor/ { print $1; exit }')
done
sleep 3

shot() {
  import -window root -depth 8 "$OUT/$1-$SIZE.png"
  echo "  $1-$SIZE.png"
}
# Keys as a keyboard's (XTEST) to Weston's window under the pointer; the X focus
# is left alone (see tests/wayland/exam-session.sh).
key() { xdotool key "$@"; sleep 0.4; }
type_text() { xdotool type --delay 60 "$1"; }
answer_up() {  # the answer frame's blue on screen
  import -window root "$WORK/poll.png"
  [ "$(convert "$WORK/poll.png" -fuzz 6% -fill black +opaque 'rgb(120,170,255)' -fill white \
    -opaque 'rgb(120,170,255)' -format '%[fx:int(mean*1000)]' info:)" -gt 1 ]
}
wait_answer() {
  n=0
  until answer_up; do
    n=$((n + 1)); [ $n -lt 120 ] || { cp "$WORK/poll.png" "$OUT/failed-$SIZE.png"; echo "no answer frame came" >&2; exit 1; }
    sleep 0.25
  done
}

exam() {  # NAME FLASH-SECONDS YEAR MONTH DAY ANSWER1 ANSWER2
  name=$1
  flash=$2  # no polling while numbers flash: it would stall them
  shift 2
  key Return
  sleep 1
  for part in "$1" "$2" "$3"; do type_text "$part"; key Return; done
  shift 3
  sleep 1
  shot "identification-$name"
  key Return          # this is me: the start screen
  sleep 2.5
  shot "start-$name"
  key Return          # the first question's title, then its numbers
  sleep 2.6
  shot "title-$name"
  sleep 3
  for try in 1 2 3 4; do  # a number, not the dark between two
    import -window root "$WORK/poll.png"
    [ "$(convert "$WORK/poll.png" -format '%[fx:int(mean*1000)]' info:)" -lt 3 ] || break
    sleep 0.4
  done
  cp "$WORK/poll.png" "$OUT/flash-$name-$SIZE.png"
  echo "  flash-$name-$SIZE.png"
  sleep "$flash"
  for a in "$@"; do
    wait_answer
    type_text "$a"
    sleep 0.3
    [ "$a" != "$1" ] || shot "answer-$name"
    key Return
    sleep $((flash + 4))
  done
  sleep 3             # the end of the test: 合格発表(Enter)
  shot "end-$name"
  key Return
  sleep 2.5
  shot "result-$name"
  if [ "$name" = 十段 ]; then
    key Return        # a pass prints its certificate (to PDF here)
    sleep 4
  fi
  key Escape          # back to the menu
  sleep 2
}

echo "Pictures into $OUT:"
shot menu
exam 十段 14 2012 10 30 8325 8325
exam 20級 0 2015 12 25 9 9
key Escape            # the menu ends the station and the session
wait "$SESSION" 2>/dev/null || true
SESSION=""
