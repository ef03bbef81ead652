#!/bin/bash
# Runs every fuzz target for SECONDS seconds on a corpus seeded from the demo
# station and the test fixtures, and prints executions and findings per target.
#   scripts/fuzz.sh FUZZ_BUILD SECONDS [STATION_BUILD] [TARGET...]
# Findings (crashing, leaking or hanging inputs) land in FUZZ_BUILD/findings/.
set -u
cd "$(dirname "$0")/.."
FUZZ_BUILD=$1
SECONDS_PER_TARGET=$2
STATION_BUILD=${3:-build}
shift $(( $# < 3 ? $# : 3 ))
DEMO=$STATION_BUILD/demo-station
[ -d "$DEMO" ] || DEMO=demo/station
TARGETS=${*:-"record_file set_list set_file designated profile_form settings ini system_dat init_dat autotimer bead_moves record_book pending entry_list record_index layout manifest command_line png wav"}

seeds() {
  case $1 in
    record_file) ls "$DEMO"/初期設定/*.dat "$DEMO"/指定問題/QZSPFORM.DAT ;;
    set_list) ls "$DEMO"/初期設定/SKFORM00.dat ;;
    set_file) ls "$DEMO"/初期設定/*.dat | grep -v SKFORM00 ;;
    designated) ls "$DEMO"/指定問題/Md*.dat | head -20 ;;
    profile_form) ls "$DEMO"/指定問題/QZSPFORM.DAT tests/data/rules/QZSPFORM.txt ;;
    settings) ls "$DEMO"/Registration.dat ;;
    ini) ls "$DEMO"/初期設定/KENTEICONFIG.ini demo/station/初期設定/KENTEICONFIG.ini ;;
    system_dat) ls demo/station/初期設定/SYSTEM.DAT ;;
    init_dat) ls "$DEMO"/初期設定/INIT.DAT ;;
    autotimer) ls demo/station/初期設定/AUTOTIMER.DAT ;;
    bead_moves) ls demo/station/初期設定/TVSRRUL.DAT ;;
    record_book) ls demo/station/DATABASE/*.dat tests/data/store/merge-book-*.dat ;;
    pending) ls tests/data/store/merge-pending-*.dat ;;
    entry_list) ls demo/station/DATANAME/NMDC*.dat tests/data/store/entrylist-*.dat ;;
    record_index) ls demo/station/DATANAME/NMDB*.dat ;;
    layout) ls demo/station/初期設定/SSFORM*.DAT tests/data/print/*.DAT ;;
    manifest) ls tests/data/backup/MANIFEST.txt ;;
    png) find "$DEMO"/PNG -name '*.png' -size -64k | head -20 ;;
    wav) find "$DEMO"/SOUND -name '*.wav' -size -64k | head -20 ;;
  esac 2>/dev/null
}

status=0
printf '%-14s %12s %9s\n' target executions findings
for t in $TARGETS; do
  bin=$FUZZ_BUILD/fuzz/fuzz_$t
  corpus=$FUZZ_BUILD/corpus/$t
  findings=$FUZZ_BUILD/findings/$t
  mkdir -p "$corpus" "$findings"
  seeds "$t" | while read -r f; do [ -f "$f" ] && cp -n "$f" "$corpus/"; done
  if [ "$t" = command_line ]; then
    printf 'CNVFILE' >"$corpus/cnv"; printf -- '--station\0/tmp/x' >"$corpus/station"
    printf -- '--station=/tmp\0CNVFILE' >"$corpus/both"
  fi
  log=$FUZZ_BUILD/findings/$t.log
  before=$(ls "$findings" | wc -l)
  nice -n 19 "$bin" -max_total_time="$SECONDS_PER_TARGET" -timeout=20 -rss_limit_mb=2560 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  found=$(( $(ls "$findings" | wc -l) - before ))
  printf '%-14s %12s %9s\n' "$t" "${runs:-?}" "$found"
  if [ "$found" -gt 0 ] || [ -z "$runs" ]; then status=1; tail -30 "$log"; fi
done
exit $status
