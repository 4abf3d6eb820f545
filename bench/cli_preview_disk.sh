#!/usr/bin/env bash
# Whole-process cost of `tamsel-cli preview` of files on disk against `rename -n` (the perl rename
# of Debian's rename package) with the same expression on the same files, read from standard input
# by both: 10,000 and 100,000 files in one folder and in 100 folders, run alternately
# (bench_timing.sh). Target: ratio at most 0.33. Then the files of folders given as arguments
# (--folders files and recursive), 100,000 against ten runs at 10,000 (per item, target at most 1.1).
# Usage: bench/cli_preview_disk.sh BUILD_DIR [SCRATCH_DIR] [COUNTS]   (default counts: "10000 100000")
set -euo pipefail
. "$(dirname "$0")/bench_files.sh"
. "$(dirname "$0")/bench_timing.sh"
build=${1:?usage: bench/cli_preview_disk.sh BUILD_DIR [SCRATCH_DIR] [COUNTS]}
cli=$(realpath "$build/cli/tamsel-cli")
command -v rename >/dev/null || { echo "rename (Debian package rename) is missing" >&2; exit 1; }
work=$(mktemp -d "${2:-${TMPDIR:-/tmp}}/tamsel-cli-preview-XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME="$work/state"
echo '[{"type":"replace","useRegex":true,"find":"IMG_(\\d+)","replacement":"photo-$1"}]' >"$work/steps.json"
expression='s/IMG_(\d+)/photo-$1/'

for count in ${3:-10000 100000}; do
  for folders in 1 100; do
    make_files "$count" "$folders" "$work/files" "$work/paths"
    compare "$count files in $folders folders, tamsel-cli preview against rename -n" \
      "exec rename -n -d '$expression' <$work/paths" "exec $cli preview --stdin --steps $work/steps.json <$work/paths"
  done
done

for count in 10000 100000; do
  make_files "$count" 1 "$work/flat$count" "$work/list"
  make_files "$count" 100 "$work/tree$count" "$work/list"
done
folder_preview() { echo "$cli preview --steps $work/steps.json --folders $1 $2 >/dev/null"; }
ten_times() { echo "for run in 1 2 3 4 5 6 7 8 9 10; do $1 || exit 1; done"; }
compare "a folder's files (--folders files), 100,000 against ten runs at 10,000" \
  "$(ten_times "$(folder_preview files "$work/flat10000/folder0")")" \
  "$(folder_preview files "$work/flat100000/folder0")"
compare "100 folders' files (--folders recursive), 100,000 against ten runs at 10,000" \
  "$(ten_times "$(folder_preview recursive "$work/tree10000")")" "$(folder_preview recursive "$work/tree100000")"
