# Sourced by the Wayland harnesses (SOURCE: the source tree): a private Weston
# on the X server of DISPLAY (X11 back end, pixman renderer, kiosk shell, the
# exam session's weston.ini), its socket in XDG_RUNTIME_DIR, which the caller
# made. Weston 10's headless back end stops repainting for a Qt client after
# its first picture and has no seat; the X11 one repaints by the same kind of
# timer and has one.
#
#   start_private_weston LOG WxH REALTIME [WESTON-ARGS...]
#
# Sets SOCKET (KALVORA_WL_SOCKET, else one named after this shell) and WESTON
# (its pid). REALTIME non-empty: the compositor and the X server under it at
# real-time round-robin 10, as the station's flash, as on an exam PC whose
# session grants it; where that is not allowed they run as they are, and it is
# said.
start_private_weston() {
  _log=$1 _size=$2 _realtime=$3
  shift 3
  SOCKET="${KALVORA_WL_SOCKET:-kalvora-wl-$$}"
  _priority=""
  if [ -n "$_realtime" ]; then
    _xserver=$(tr -d ' ' < "/tmp/.X${DISPLAY#:}-lock" 2>/dev/null || true)
    if [ -n "$_xserver" ] && chrt -r -p 10 "$_xserver" > /dev/null 2>&1 && chrt -r 10 true 2>/dev/null; then
      _priority="chrt -r 10"
      echo "private weston: compositor and X server at real-time round-robin 10"
    else
      echo "private weston: real-time priority not allowed here; compositor and X server run as they are"
    fi
  fi
  # shellcheck disable=SC2086
  $_priority weston --backend=x11-backend.so --use-pixman --width="${_size%x*}" --height="${_size#*x}" \
    --shell=kiosk-shell.so --socket="$SOCKET" --config="$SOURCE/packaging/kiosk/weston.ini" "$@" \
    > "$_log" 2>&1 &
  WESTON=$!
  _tries=100
  while [ ! -S "$XDG_RUNTIME_DIR/$SOCKET" ]; do
    _tries=$((_tries - 1))
    if [ $_tries -le 0 ]; then echo "private weston: weston did not start" >&2; cat "$_log" >&2; return 1; fi
    sleep 0.1
  done
}
