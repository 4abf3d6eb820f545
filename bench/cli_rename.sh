#!/usr/bin/env bash
# Whole-process cost of `tamsel-cli rename` (paths on standard input, journal written) and of
# `tamsel-cli undo` over 10,000 and 100,000 files, in one folder and in 100 folders, beside the
# in-process transaction and a minimal stat + renameat2 loop over the same shape (RenamerBench).
# Usage: bench/cli_rename.sh BUILD_DIR [SCRATCH_DIR]   (files are made under SCRATCH_DIR, default /tmp)
set -euo pipefail
build=${1:?usage: bench/cli_rename.sh BUILD_DIR [SCRATCH_DIR]}
cli="$build/cli/tamsel-cli"
work=$(mktemp -d "${2:-${TMPDIR:-/tmp}}/tamsel-cli-rename-XXXXXX")
trap 'rm -rf "$work"' EXIT
echo '[{"type":"insert","text":"renamed-"}]' >"$work/steps.json"

median() { sort -n | awk '{ value[NR] = $1 } END { print value[int((NR + 1) / 2)] }'; }

# Wall-clock and CPU (user + system) milliseconds of one command, on one line.
measure() {
  local TIMEFORMAT='%R %U %S' timing
  timing=$( { time "$@" >/dev/null; } 2>&1)
  awk '{ printf "%.1f %.1f\n", $1 * 1000, ($2 + $3) * 1000 }' <<<"$timing"
}

for count in 10000 100000; do
  for folders in 1 100; do
    rm -rf "$work/files"
    for ((f = 0; f < folders; f++)); do mkdir -p "$work/files/folder$f"; done
    awk -v count="$count" -v folders="$folders" -v root="$work/files" \
      'BEGIN { for (i = 0; i < count; i++) printf "%s/folder%d/IMG_%06d.jpg\n", root, i % folders, i }' >"$work/paths"
    xargs -d '\n' touch <"$work/paths"
    : >"$work/rename" && : >"$work/undo"
    for run in 1 2 3; do
      measure "$cli" rename --stdin --steps "$work/steps.json" --journal "$work/journal.json" <"$work/paths" >>"$work/rename"
      measure "$cli" undo --journal "$work/journal.json" >>"$work/undo"
    done
    printf 'tamsel-cli %6d files in %3d folders: rename %8.1f ms wall %8.1f ms CPU; undo %8.1f ms wall %8.1f ms CPU (medians of 3)\n' \
      "$count" "$folders" "$(cut -d' ' -f1 "$work/rename" | median)" "$(cut -d' ' -f2 "$work/rename" | median)" \
      "$(cut -d' ' -f1 "$work/undo" | median)" "$(cut -d' ' -f2 "$work/undo" | median)"
  done
done
rm -rf "$work/files"

if [ -x "$build/bench/RenamerBench" ]; then
  echo "in-process, same shapes (RenamerBench; wall, CPU per run):"
  "$build/bench/RenamerBench" --benchmark_filter='BM_(StatAndRenameLoop|Perform)/' 2>/dev/null | grep -E '^BM_'
fi
