#!/usr/bin/env bash
# Time and peak memory of zlb check, zlb info and the show loading (zlb render, which
# loads and plays the show as the player does) on the crafted archives of
# make_hostile_shows.py.
#
#   bench/measure_hostile.sh BUILD_DIR ARCHIVE_DIR [ARCHIVE...]
#
# Without archives named, every *.zlb in ARCHIVE_DIR. Prints one line per archive and
# command: seconds of wall clock and of CPU (user + system; the wall clock of a shared
# machine also counts its other work) and peak resident memory in MB (/usr/bin/time -v).
set -euo pipefail

build=${1:?build folder}
folder=${2:?archive folder}
shift 2
zlb="$build/src/tools/zlb/zlb"
[ -x "$zlb" ] || { echo "no $zlb: build the zlb target first" >&2; exit 2; }

archives=("$@")
if [ ${#archives[@]} -eq 0 ]; then
  archives=("$folder"/*.zlb)
else
  archives=("${archives[@]/#/$folder/}")
fi

frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
export QT_QPA_PLATFORM=offscreen

measure() {
  local label=$1
  shift
  local report
  report=$(mktemp)
  local status=0
  /usr/bin/time -v -o "$report" "$@" >/dev/null 2>&1 || status=$?
  local elapsed cpu rss
  elapsed=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$report" |
            awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; printf "%.2f", s }')
  cpu=$(awk -F': ' '/User time|System time/ { s += $2 } END { printf "%.2f", s }' "$report")
  rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$report")
  printf '%-30s %-7s %8s s wall %8s s cpu %6d MB  exit %d\n' "$(basename "$archive")" "$label" \
    "$elapsed" "$cpu" $((rss / 1024)) "$status"
  rm -f "$report"
}

for archive in "${archives[@]}"; do
  measure check "$zlb" check "$archive"
  measure info "$zlb" info "$archive"
  # The whole show, one frame written at the end: loading, every picture decoded once per
  # sheet as the player does, and playing.
  measure render "$zlb" render "$archive" "$frames" --every 1000000
done
