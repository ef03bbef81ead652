#!/bin/sh
# Pictures of the teacher's screens and of the standard dialogs they open
# (message boxes, print dialog, folder and font choosers), from the real station
# under a virtual display, to look at them for English or cut-off text:
#
#   tools/screenshots/take-teacher-screenshots.sh [BUILD] [PICTURES] [SCREEN] [DISPLAY-MODE]
#
# (defaults: build, build/teacher-screenshots, 1280x1024, H600). Needs a built
# tree (make build), xvfb-run, xdotool and ImageMagick's import.
#
# The station is a fresh copy of the demo station whose prints go to the print
# dialog instead of PDF files, so that the dialog can be seen.
set -eu

BUILD=$(cd "${1:-build}" && pwd)
OUT=${2:-$BUILD/teacher-screenshots}
SCREEN=${3:-1280x1024}
MODE=${4:-H600}
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)

if [ -z "${KALVORA_SHOTS_DISPLAY:-}" ]; then
  exec env KALVORA_SHOTS_DISPLAY=1 xvfb-run -a -s "-screen 0 ${SCREEN}x24" "$0" "$BUILD" "$OUT" "$SCREEN" "$MODE"
fi

. "$SOURCE/tools/screenshots/fresh-station.sh"
# Prints go to the print dialog, not to PDF files.
INI="$STATION/初期設定/KENTEICONFIG.ini"
sed -i -e '/PdfFolder=/d' -e "s/^DisplayMode=.*/DisplayMode=$MODE/" "$INI"

# The station's screens are 800 × 600; "full" scales them to the screen.
SCREEN_W=${SCREEN%x*}
SCREEN_H=${SCREEN#*x}
SCALE=100
if [ "$MODE" = full ]; then
  SCALE=$((SCREEN_W * 100 / 800))
  if [ $((SCREEN_H * 100 / 600)) -lt $SCALE ]; then SCALE=$((SCREEN_H * 100 / 600)); fi
fi

n=0
shot() {
  n=$((n + 1))
  name=$(printf '%02d-%s' "$n" "$1")
  import -window root -depth 8 "$OUT/$name.png"
  echo "  $name.png"
}
key() { xdotool key --delay 80 "$@"; sleep 1; }
type_text() { xdotool type --delay 80 "$1"; sleep 0.4; }
# Kanji one at a time and slowly: xdotool lends each one a spare key and takes
# it back after the keystroke, and a busy station may read the key too late.
type_kanji() { for c in "$@"; do xdotool type --delay 400 "$c"; sleep 0.3; done; }
# Without a window manager the keys go to the window under the pointer: the
# pointer stays at the middle of the screen, over the screen on top.
centre() { xdotool mousemove $((SCREEN_W / 2)) $((SCREEN_H / 2)); }
# Clicks at (x, y) of the screen on top, in the station's own pixels.
click() {
  centre
  eval "$(xdotool getmouselocation --shell)"
  eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
  [ -z "${KALVORA_SHOTS_DEBUG:-}" ] || echo "click $1 $2 in window $WINDOW at $X,$Y ${WIDTH}x$HEIGHT" >&2
  xdotool mousemove $((X + $1 * SCALE / 100)) $((Y + $2 * SCALE / 100)) click 1
  sleep 0.8
  centre
}

(cd "$STATION" && exec ./kalvora 2>>"$WORK/stderr.txt") &
PID=$!
xdotool search --sync --onlyvisible --class kalvora >/dev/null
centre
sleep 2.5

echo "Pictures into $OUT:"
key shift+F12
type_text 0000
key Return
shot teacher-menu

# Results browsing: a student, the list print's dialog, the USB request and its retry.
key F5
key Next
shot results-browsing
key F4
shot print-dialog
key alt+o
shot print-dialog-options
key alt+r
shot print-properties
key ctrl+Tab
shot print-properties-job
key Escape
key Escape
key F5
shot usb-request
key Return
sleep 1
shot usb-retry
key Escape
key F7
shot certificate-print-dialog
key Escape
key Escape

# The list-type menu and its three lists.
key F6
shot list-types
for list in F2 F3 F4; do
  key "$list"
  shot "list-$list"
  key Escape
done
key Escape

key F7
shot batch-certificates
key Escape

# Registration: a known student searched by name and birth date, a new one, a future date.
key F8
shot registration
type_kanji 加 藤 大 輝
key Return
type_text 20131123
shot registration-typed
click 558 192        # the date field's calendar
shot calendar
key Escape
key F4
shot skip-question
key Return
shot skip-grade
key F7
shot skip-change-request
key Return
key Escape
key F8
type_kanji 新 入 生 花 子
key Return
type_text 20150505
key F4
shot registration-new-student
key Escape
key F8
type_kanji 未 来 花 子
key Return
type_text 20300101
key F4
shot registration-future-date
key Escape

# Information editing: roster editing, result-data deletion and moving, result lines.
key F9
shot information-editing
key F6
shot roster-editing
click 120 136
shot roster-editing-selected
key Escape
key F7
shot result-data
click 120 146
key F6
shot delete-confirmation
key Escape
click 120 146
key F7
shot folder-chooser
key Escape
key Escape
key F8
key Next
shot result-line-deletion
key Escape
key Escape

# Environment settings: print settings with positions, fonts, the font chooser and the test print.
key F12
shot environment-settings
key F9
shot print-settings
click 400 188
shot print-positions
key Escape
click 400 268
shot print-fonts
click 435 36
shot font-dialog
key Escape
key Escape
click 400 348
shot test-print-dialog
key Escape
key Escape
key Escape
shot teacher-menu-again
