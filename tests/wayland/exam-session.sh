#!/bin/sh
# The exam-day session as the display manager starts it (kalvora-exam-session
# with the package's weston.ini), on Weston's X11 back end in a private Xvfb so
# that its seat gets a keyboard: the station comes up full screen, the keys a
# student might try (Alt+Tab, Super, Alt+F4, Ctrl+Alt+F2, Ctrl+Alt+Backspace)
# are sent in through the X server and leave the station and the session
# running and full screen, no mouse pointer shows over it, after a message box
# closes over a screen the keys reach that screen, a birth date typed in
# reaches the identification screen, a student of the demo station goes into
# an abacus grade exam, types the answer into the exam view after the
# question's title screen and gets the pass on the result screen, and when the
# station ends the session ends.
#
#   tests/wayland/exam-session.sh [--build BUILD] [--shots FOLDER] [--size WxH]
# KALVORA_SESSION_KEEP=FILE keeps the last screen read when a check fails.
set -eu

SIZE=1280x1024
SHOTS=""
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
BUILD="$SOURCE/build"
while [ $# -gt 0 ]; do
  case "$1" in
    --build) BUILD=$(cd "$2" && pwd); shift 2 ;;
    --shots) SHOTS=$(mkdir -p "$2" && cd "$2" && pwd); shift 2 ;;
    --size) SIZE=$2; shift 2 ;;
    *) echo "exam-session: unknown argument $1" >&2; exit 2 ;;
  esac
done
if [ -z "${KALVORA_WL_INSIDE:-}" ]; then
  for p in weston xvfb-run xdotool weston-screenshooter import convert; do
    command -v "$p" >/dev/null 2>&1 || { echo "exam-session: $p is missing (scripts/setup.sh installs it)" >&2; exit 1; }
  done
  exec env KALVORA_WL_INSIDE=1 xvfb-run -a -s "-screen 0 ${SIZE}x24" "$0" --build "$BUILD" \
    ${SHOTS:+--shots "$SHOTS"} --size "$SIZE"
fi
W=${SIZE%x*}
H=${SIZE#*x}

WORK=$(mktemp -d "${TMPDIR:-/tmp}/kalvora-session.XXXXXX")
SESSION=""
cleanup() {
  if [ -n "$SESSION" ]; then
    # The session script's Weston and station first: a killed script leaves them.
    for child in $(pgrep -P "$SESSION" 2>/dev/null); do kill "$child" 2>/dev/null || true; done
    kill "$SESSION" 2>/dev/null || true
    wait "$SESSION" 2>/dev/null || true
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run" XDG_CONFIG_HOME="$WORK/home/.config"
mkdir -p "$HOME" "$WORK/share/kiosk"
mkdir -m 700 "$XDG_RUNTIME_DIR"
cp "$SOURCE/packaging/kiosk/weston.ini" "$WORK/share/kiosk/"
cp -r "$BUILD/demo-station" "$HOME/Kalvora"  # its students are registered
TOOL="$BUILD/tools/kalvora-tool/kalvora-tool"
"$TOOL" setup "$HOME/Kalvora" --school-name 試験教室 --school-number 1 --body 504 > /dev/null
# The abacus grade ２０級 as one designated question (1 2 1), one right answer passing:
# a whole exam, to its result, stays short.
SET="$HOME/Kalvora/初期設定/SKFORM03.dat"
"$TOOL" unpack --utf8 "$SET" "$WORK/set.txt"
awk -F'\t' 'BEGIN { OFS = "\t" } $1 == "$3" { $2 = 1; $3 = 1 } $1 == "1" { $6 = 1 } { print }' \
  "$WORK/set.txt" > "$WORK/short.txt"
"$TOOL" pack --utf8 "$WORK/short.txt" "$SET"
printf 'session\r\n1\t2\t1\r\n' > "$HOME/Kalvora/指定問題/Md03001.dat"

KALVORA_SHARE="$WORK/share" KALVORA_PROGRAM="$BUILD/src/kalvora" SDL_AUDIODRIVER=dummy \
  KALVORA_WESTON_ARGS="--backend=x11-backend.so --use-pixman --width=$W --height=$H${SHOTS:+ --debug}" \
  "$SOURCE/packaging/kiosk/kalvora-exam-session" > "$WORK/session.log" 2>&1 &
SESSION=$!

fail() {
  [ -z "${KALVORA_SESSION_KEEP:-}" ] || cp "$WORK/screen.png" "$KALVORA_SESSION_KEEP" 2>/dev/null || true
  echo "exam-session: $*" >&2
  cat "$WORK/session.log" >&2
  exit 1
}
socket() { ls "$XDG_RUNTIME_DIR" | grep -m1 '^kalvora-exam-[0-9]*$' || true; }
station_pid() { pgrep -f -n -- "^$BUILD/src/kalvora --station" || true; }
tries=150
while [ -z "$(station_pid)" ] || [ -z "$(socket)" ]; do
  tries=$((tries - 1)); [ $tries -gt 0 ] || fail "the station did not start"
  sleep 0.1
done
sleep 3  # the main menu is up
shot() {  # name
  [ -n "$SHOTS" ] || return 0
  (cd "$WORK" && WAYLAND_DISPLAY=$(socket) weston-screenshooter > /dev/null 2>&1) || return 0
  f=$(ls -t "$WORK"/wayland-screenshot-*.png 2>/dev/null | head -n 1)
  [ -n "$f" ] && mv "$f" "$SHOTS/$1-$SIZE.png"
}
shot menu
# The X window of Weston's output.
WINDOW=""
for w in $(xdotool search --name '' 2>/dev/null); do
  case "$(xdotool getwindowname "$w" 2>/dev/null)" in *Weston*) WINDOW=$w; break ;; esac
done
[ -n "$WINDOW" ] || fail "no Weston window on the X server"
# Keys go in as a keyboard's would (XTEST): the X server's own modifier state
# changes with them, which is what Weston's X11 back end reads. Without a window
# manager they reach the window under the pointer, Weston's, which covers the
# screen. The X focus is left alone: Weston's X11 back end pairs a focus-in
# with the keymap note the server sends after it and can lose it when the two
# are read apart (likely with the compositor at real-time priority), and then
# every Wayland window stays without the keyboard.
press() { xdotool key --clearmodifiers "$@"; }
type_text() { xdotool type --delay 50 "$1"; }
for keys in alt+Tab super alt+F4 ctrl+alt+F2 ctrl+alt+BackSpace; do
  press "$keys"
  sleep 0.5
  kill -0 "$SESSION" 2>/dev/null || fail "$keys ended the session"
  [ -n "$(station_pid)" ] || fail "$keys ended the station"
done
shot after-keys
xwininfo -id "$WINDOW" | grep -q "Width: $W" || fail "the output is not ${W} wide"
# The station keeps the whole output: its backdrop reaches every corner (the
# kiosk shell shows black around a window that does not fill it). The pointer,
# moved over the backdrop, does not show there.
BACKDROP='srgb(16,21,241)'
xdotool mousemove 30 30
sleep 0.5
import -window root "$WORK/screen.png"
for corner in 1,1 $((W - 2)),1 1,$((H - 2)) $((W - 2)),$((H - 2)); do
  [ "$(convert "$WORK/screen.png" -format "%[pixel:p{$corner}]" info:)" = "$BACKDROP" ] ||
    fail "the station does not fill the screen (corner $corner)"
done
[ "$(convert "$WORK/screen.png" -crop 64x64+6+6 -unique-colors -format '%w' info:)" = 1 ] ||
  fail "the mouse pointer shows over the station"
# A message box over a screen gives the keys back to it when it closes: a
# wrong access code on the teacher's access screen (Shift+F12), the box closed
# with Enter, then Esc must reach the access screen and close it.
light() {  # share of the screen in the grey of Qt's dialogs, in per mille
  import -window root "$WORK/screen.png"
  convert "$WORK/screen.png" -fuzz 3% -fill black +opaque 'rgb(239,239,239)' \
    -fill white -opaque 'rgb(239,239,239)' -format '%[fx:int(mean*1000)]' info:
}
# Waits up to 10 s for the light share to pass a bound: "-gt 20", "-lt 5".
light_until() {  # test bound
  for _ in $(seq 1 20); do
    [ "$(light)" "$1" "$2" ] && return 0
    sleep 0.5
  done
  return 1
}
press shift+F12
light_until -gt 20 || fail "Shift+F12 did not open the access-code screen"
type_text "999"
press Return
sleep 1
shot wrong-code
press Return  # closes the message box
sleep 0.5
press Escape
light_until -lt 5 || fail "after the message box closed, Esc did not reach the access-code screen"
# A student reaches the identification screen and types a birth date into it.
# What is on screen is read from the X server that shows Weston's output: the
# screens' yellow buttons (one on the identification screen, a second, "他の人",
# once a typed date was looked up) tell which screen and state is up.
yellow() {  # share of the screen in the buttons' yellow, in per mille
  import -window root "$WORK/screen.png"
  convert "$WORK/screen.png" -fuzz 8% -fill black +opaque 'rgb(248,226,52)' \
    -fill white -opaque 'rgb(248,226,52)' -format '%[fx:int(mean*1000)]' info:
}
menu=$(yellow)
press Return
sleep 1.5
identification=$(yellow)
shot identification
[ $((identification * 10)) -lt $((menu * 6)) ] ||
  fail "Enter on the menu did not open the identification screen ($menu, $identification)"
type_birth_date() {  # YEAR MONTH DAY, each closed with Enter
  for part in "$@"; do
    type_text "$part"
    press Return
    sleep 0.3
  done
}
type_birth_date 2001 2 3
sleep 1
answered=$(yellow)
shot identification-answered
[ $((answered * 2)) -gt $((identification * 3)) ] ||
  fail "the identification screen did not look up the typed birth date ($identification, $answered)"
press Escape  # back to the menu
sleep 1
[ $(($(yellow) * 10)) -gt $((menu * 8)) ] || fail "Esc on the identification screen did not return to the menu"
# The menu has the keyboard again (the compositor gives it to no window when a
# nested screen closes). A registered student starts an exam: after the start
# screen and the question's title screen close, the exam view must have the
# keyboard for the answer.
share() {  # COLOUR: share of the last screen in that colour, in per mille
  convert "$WORK/screen.png" -fuzz 6% -fill black +opaque "$1" -fill white -opaque "$1" \
    -format '%[fx:int(mean*1000)]' info:
}
until_screen() {  # WHAT TEST...: polls the screen until TEST holds
  what=$1; shift
  tries=60
  while :; do
    import -window root "$WORK/screen.png"
    "$@" && return 0
    tries=$((tries - 1)); [ $tries -gt 0 ] || fail "$what did not come"
    sleep 0.3
  done
}
YELLOW='rgb(248,226,52)'    # the screens' buttons
GREEN='rgb(83,169,133)'     # the teacher's button, once a student was found
ANSWER='rgb(120,170,255)'   # the exam view's answer frame
go_up() { [ "$(share "$GREEN")" -lt 2 ] && [ "$(share "$YELLOW")" -gt 5 ]; }
answer_up() { [ "$(share "$ANSWER")" -gt 1 ]; }
menu_up() { [ "$(share "$YELLOW")" -gt $((menu * 8 / 10)) ]; }
press Return
sleep 1.5
type_birth_date 2015 12 25
sleep 1
import -window root "$WORK/screen.png"
[ "$(share "$GREEN")" -gt 3 ] || fail "the registered student was not found"
shot student-found
press Return  # the exam's start screen
until_screen "the exam's start screen" go_up
shot start
press Return  # the title screen, the flash, the answer
until_screen "the answer of the first question" answer_up
cp "$WORK/screen.png" "$WORK/before.png"
type_text "4"
sleep 0.5
import -window root "$WORK/screen.png"
if [ -n "$SHOTS" ]; then cp "$WORK/screen.png" "$SHOTS/answer-typed-$SIZE.png"; fi
# The typed digits, in the middle of the answer frame (its seconds left, at the
# top, change by themselves).
typed=$(compare -metric AE -fuzz 10% -extract "$((W * 3 / 4))x$((H / 4))+$((W / 4))+$((H * 3 / 8))" \
  "$WORK/before.png" "$WORK/screen.png" null: 2>&1 || true)
[ "${typed%%.*}" -gt 200 ] 2>/dev/null || fail "the answer typed did not reach the exam view ($typed pixels changed)"
# Enter hands the answer in: the exam's end screen, Enter there the result
# (合格: the answer was right), Esc there the menu.
PINK='rgb(190,90,110)'      # the end screen
ORANGE='rgb(220,120,60)'    # the pass
warm() {  # COLOUR: share of the last screen near that colour, in per mille
  convert "$WORK/screen.png" -fuzz 14% -fill black +opaque "$1" -fill white -opaque "$1" \
    -format '%[fx:int(mean*1000)]' info:
}
end_up() { [ "$(warm "$PINK")" -gt 150 ]; }
pass_up() { [ "$(warm "$ORANGE")" -gt 150 ] && [ "$(warm "$PINK")" -lt 120 ]; }
press Return
until_screen "the exam's end screen after the answer" end_up
shot end
press Return
until_screen "the pass (合格) for the right answer" pass_up
shot result
press Escape
until_screen "the menu after the result" menu_up
# The menu has the keyboard again and the station still has it: its own key
# for the menu's end (Esc) ends it, and with it the session.
press Escape
tries=100
while kill -0 "$SESSION" 2>/dev/null; do
  tries=$((tries - 1))
  if [ $tries -le 0 ]; then
    [ -n "$(station_pid)" ] && fail "Esc did not reach the station"
    fail "the session outlived the station"
  fi
  sleep 0.1
done
wait "$SESSION" || true
SESSION=""
echo "exam-session: $SIZE: keys kept the station, no pointer, keys back after a box, a typed birth date was looked up, a whole ２０級 exam passed, Esc ended it and the session"
