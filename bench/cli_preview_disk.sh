#!/usr/bin/env bash
# Whole-process cost of `tamsel-cli preview` of files on disk against `rename -n` (the perl rename
# of Debian's rename package) with the same expression on the same files, read from standard input
# by both: 10,000 and 100,000 files in one folder and in 100 folders. The two run alternately,
# five times each after a warm-up; the ratio is taken pair by pair (CPU: user + system) and its
# median printed with the medians of both. Target: ratio at most 0.33.
# Usage: bench/cli_preview_disk.sh BUILD_DIR [SCRATCH_DIR] [COUNTS]   (default counts: "10000 100000")
set -euo pipefail
. "$(dirname "$0")/bench_files.sh"
build=${1:?usage: bench/cli_preview_disk.sh BUILD_DIR [SCRATCH_DIR] [COUNTS]}
cli=$(realpath "$build/cli/tamsel-cli")
command -v rename >/dev/null || { echo "rename (Debian package rename) is missing" >&2; exit 1; }
work=$(mktemp -d "${2:-${TMPDIR:-/tmp}}/tamsel-cli-preview-XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME="$work/state"
echo '[{"type":"replace","useRegex":true,"find":"IMG_(\\d+)","replacement":"photo-$1"}]' >"$work/steps.json"
expression='s/IMG_(\d+)/photo-$1/'

median() { sort -g | awk '{ value[NR] = $1 } END { print value[int((NR + 1) / 2)] }'; }

# CPU and wall seconds of one run of the command in "$@", reading the paths, output discarded.
measure() {
  local TIMEFORMAT='%U %S %R' timing
  timing=$( { time "$@" <"$work/paths" >/dev/null 2>&1; } 2>&1) || true
  awk '{ printf "%.4f %.4f\n", $1 + $2, $3 }' <<<"$timing"
}

for count in ${3:-10000 100000}; do
  for folders in 1 100; do
    make_files "$count" "$folders" "$work/files" "$work/paths"
    : >"$work/pairs"
    for run in 0 1 2 3 4 5; do
      tamsel=$(measure "$cli" preview --stdin --steps "$work/steps.json")
      perl=$(measure rename -n -d "$expression")
      [ "$run" -eq 0 ] || echo "$tamsel $perl" >>"$work/pairs"
    done
    printf '%6d files in %3d folders: tamsel-cli %.3f s CPU (%.3f wall), rename -n %.3f s CPU (%.3f wall), ratio %.3f CPU %.3f wall\n' \
      "$count" "$folders" \
      "$(awk '{ print $1 }' "$work/pairs" | median)" "$(awk '{ print $2 }' "$work/pairs" | median)" \
      "$(awk '{ print $3 }' "$work/pairs" | median)" "$(awk '{ print $4 }' "$work/pairs" | median)" \
      "$(awk '{ print $1 / $3 }' "$work/pairs" | median)" "$(awk '{ print $2 / $4 }' "$work/pairs" | median)"
  done
done
