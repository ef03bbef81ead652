# Sourced by the screenshot scripts, with BUILD and SOURCE set: a work folder
# (removed at exit unless KALVORA_SHOTS_KEEP is set) holding STATION, a fresh
# demo station: its pictures and sounds, the demo students as the build writes
# them, nothing of earlier runs. PID, when set, is the station to end at exit.
WORK=$(mktemp -d)
STATION="$WORK/station"
PID=""
cleanup() {
  if [ -n "$PID" ]; then kill "$PID" 2>/dev/null || true; wait "$PID" 2>/dev/null || true; fi
  if [ -z "${KALVORA_SHOTS_KEEP:-}" ]; then rm -rf "$WORK"; else echo "kept $WORK"; fi
}
trap cleanup EXIT

export XDG_RUNTIME_DIR="$WORK/runtime" SDL_AUDIODRIVER=dummy
mkdir -m 700 "$XDG_RUNTIME_DIR"

mkdir "$STATION"
for part in PNG SOUND 指定問題 初期設定 QZSPFORM.DAT; do cp -a "$BUILD/demo-station/$part" "$STATION/"; done
rm -f "$STATION/初期設定/INIT.DAT"
"$BUILD/tools/demo-station/kalvora-demo-files" "$SOURCE/demo/station" "$STATION"
ln -s "$BUILD/src/kalvora" "$STATION/kalvora"
