#!/usr/bin/env bash
# Whole-process cost of `tamsel-cli rename` and `undo` against the least a never-replacing renaming
# costs (rename_loop: one existence test and one renameat2 per file, there and back), measured
# alternately, pair by pair (bench_timing.sh): 10,000 and 100,000 files in one folder and in 100
# folders; renaming there and back without and with --journal, renaming with --journal followed by
# undo, and renaming followed by the recovery of it as if it had been killed after its last move.
# Every run leaves the files as it found them. Target: ratio at most 1.3.
# Usage: bench/cli_rename.sh BUILD_DIR [SCRATCH_DIR] [COUNTS]   (default counts: "10000 100000")
set -euo pipefail
. "$(dirname "$0")/bench_files.sh"
. "$(dirname "$0")/bench_timing.sh"
build=${1:?usage: bench/cli_rename.sh BUILD_DIR [SCRATCH_DIR] [COUNTS]}
cli=$(realpath "$build/cli/tamsel-cli")
loop=$(realpath "$build/bench/rename_loop")
work=$(mktemp -d "${2:-${TMPDIR:-/tmp}}/tamsel-cli-rename-XXXXXX")
trap 'rm -rf "$work"' EXIT
# In-flight journals of their own, so that no interrupted renaming elsewhere blocks the runs.
export XDG_STATE_HOME="$work/state"
echo '[{"type":"insert","text":"renamed-"}]' >"$work/there.json"
echo '[{"type":"remove","removeCount":8}]' >"$work/back.json"
journal="--journal $work/journal.json"

against_loop() {  # LABEL COMMAND
  compare "$1" "exec $loop $work/paths renamed-" "$2"
}

for count in ${3:-10000 100000}; do
  for folders in 1 100; do
    make_files "$count" "$folders" "$work/files" "$work/paths"
    sed 's|/IMG_|/renamed-IMG_|' "$work/paths" >"$work/renamed"
    there="$cli rename --stdin --steps $work/there.json"
    back="$cli rename --stdin --steps $work/back.json"
    against_loop "rename there and back, $count files in $folders folders" \
      "$there <$work/paths >/dev/null && exec $back <$work/renamed >/dev/null"
    # A journal that holds a renaming is refused: each rename starts with an empty one, emptied by
    # the shell itself, since an rm process would be timed along with tamsel-cli.
    against_loop "rename there and back with --journal, $count files in $folders folders" \
      ": >$work/journal.json && $there $journal <$work/paths >/dev/null &&
       : >$work/journal.json && exec $back $journal <$work/renamed >/dev/null"
    against_loop "rename with --journal and undo, $count files in $folders folders" \
      ": >$work/journal.json && $there $journal <$work/paths >/dev/null && exec $cli undo $journal >/dev/null"
    # A process killed after its last move leaves its in-flight journal: that of a finished renaming
    # of the same files marked as still in progress is linked into the state folder before each
    # recovery, which removes the link (the ln process, a millisecond, is timed along).
    : >$work/journal.json && $there $journal <$work/paths >/dev/null && $back <$work/renamed >/dev/null
    sed 's/"state":"done"/"state":"inProgress"/' $work/journal.json >$work/interrupted
    against_loop "rename and recover, $count files in $folders folders" \
      "$there <$work/paths >/dev/null && ln $work/interrupted $XDG_STATE_HOME/tamsel/interrupted.journal &&
       exec $cli recover >/dev/null"
  done
done
