#!/usr/bin/env bash
# Whole-process cost of `tamsel-cli preview` of files on disk against `rename -n` (the perl rename
# of Debian's rename package) with the same expression on the same files, read from standard input
# by both: 10,000 and 100,000 files in one folder and in 100 folders, run alternately
# (bench_timing.sh). Target: ratio at most 0.33.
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
