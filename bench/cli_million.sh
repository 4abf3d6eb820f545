#!/usr/bin/env bash
# Whether `tamsel-cli` stays linear up to a million files in one folder: the whole-process cost of
# `preview`, of `rename` there and back, and of `rename --journal` with its `undo` of 1,000,000
# files against ten runs of the same at 100,000 files, measured alternately (bench_timing.sh), so
# that the ratio is the cost per item at a million against that at 100,000 (target at most 1.1);
# beside it the same ratio of the least any renaming costs (rename_loop), which the file system's
# own growth with the folder sets. On a virtual machine whose host takes back memory freed for a
# few seconds (free page reporting), a run's first touch of such memory costs far more than of
# memory a run just before it freed: ten runs at 100,000 pass their memory on, a run at a million
# touches most of its own afresh. The preview is therefore measured twice more: with each command
# started after a pause that lets the host take back what the one before freed (the ten runs then
# pass their memory on among themselves), and with every single run started after such a pause;
# beside them what the first touch of the million-file preview's peak memory costs after a pause
# against right after the same was freed (touch_memory).
# Then the peak resident memory of each command at a million, with and without --journal, and of
# undo and of recover after a renaming killed half way (/usr/bin/time; target at most 1 GiB).
# Needs about 1 GB of disk and minutes per pair. Every run leaves the files as it found them.
# Usage: bench/cli_million.sh BUILD_DIR [SCRATCH_DIR] [RUNS]   (default runs: 1, after a warm-up)
set -euo pipefail
. "$(dirname "$0")/bench_files.sh"
. "$(dirname "$0")/bench_timing.sh"
build=${1:?usage: bench/cli_million.sh BUILD_DIR [SCRATCH_DIR] [RUNS]}
runs=${3:-1}
cli=$(realpath "$build/cli/tamsel-cli")
loop=$(realpath "$build/bench/rename_loop")
touch_memory=$(realpath "$build/bench/touch_memory")
work=$(mktemp -d "${2:-${TMPDIR:-/tmp}}/tamsel-cli-million-XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME="$work/state"
echo '[{"type":"insert","text":"renamed-"}]' >"$work/there.json"
echo '[{"type":"remove","removeCount":8}]' >"$work/back.json"

for count in 100000 1000000; do
  make_files "$count" 1 "$work/files$count" "$work/paths$count"
  sed 's|/IMG_|/renamed-IMG_|' "$work/paths$count" >"$work/renamed$count"
done
preview() { echo "$cli preview --stdin --steps $work/there.json <$work/paths$1 >/dev/null"; }
there_and_back() {
  echo "$cli rename --stdin --steps $work/there.json ${2:-} <$work/paths$1 >/dev/null && rm -f $work/journal.json &&
        $cli rename --stdin --steps $work/back.json ${2:-} <$work/renamed$1 >/dev/null && rm -f $work/journal.json"
}
rename_and_undo() {
  echo "$cli rename --stdin --steps $work/there.json --journal $work/journal.json <$work/paths$1 >/dev/null &&
        $cli undo --journal $work/journal.json >/dev/null"
}
ten_times() { echo "for run in 1 2 3 4 5 6 7 8 9 10; do $1 || exit 1; done"; }

compare "preview per item, 1,000,000 against 100,000 files" "$(ten_times "$(preview 100000)")" \
  "$(preview 1000000)" "$runs"
BENCH_PAUSE=4 compare "preview per item after a pause, 1,000,000 against 100,000 files" \
  "$(ten_times "$(preview 100000)")" "$(preview 1000000)" "$runs"

# CPU seconds of RUNS runs of the shell command line COMMAND, each after a pause (untimed).
after_pauses() {  # RUNS COMMAND
  local run total=0 one
  for ((run = 0; run < $1; run++)); do
    sleep 4
    one=$(timed "$2") || return 1
    total=$(awk -v total="$total" -v one="$one" 'BEGIN { split(one, t, " "); print total + t[1] }')
  done
  echo "$total"
}
pairs=$(mktemp)
for ((run = 0; run <= runs; run++)); do
  theirs=$(after_pauses 10 "$(preview 100000)") && ours=$(after_pauses 1 "$(preview 1000000)")
  [ "$run" -eq 0 ] || echo "$ours $theirs" >>"$pairs"
done
printf 'preview per item with every run after a pause, 1,000,000 against 100,000 files: %.3f s CPU against %.3f s CPU: ratio %.3f CPU\n' \
  "$(awk '{ print $1 }' "$pairs" | median)" "$(awk '{ print $2 }' "$pairs" | median)" \
  "$(awk '{ print $1 / $2 }' "$pairs" | median)"
rm -f "$pairs"
/usr/bin/time -f "%M" -o "$work/peak" sh -c "$(preview 1000000)"
mib=$(awk '{ printf "%d", $1 / 1024 }' "$work/peak")
# Each reference run follows the touch before it at once; the sleep takes a millisecond of CPU.
compare "first touch of $mib MiB (the preview's peak) after a pause, against right after the same was freed" \
  "exec $touch_memory $mib" "sleep 4 && exec $touch_memory $mib" "$runs"
compare "the least renaming there and back per item (rename_loop), 1,000,000 against 100,000 files" \
  "$(ten_times "$loop $work/paths100000 renamed-")" "$loop $work/paths1000000 renamed-" "$runs"
compare "rename there and back per item, 1,000,000 against 100,000 files" \
  "$(ten_times "$(there_and_back 100000)")" "$(there_and_back 1000000)" "$runs"
compare "rename with --journal and its undo per item, 1,000,000 against 100,000 files" \
  "$(ten_times "$(rename_and_undo 100000)")" "$(rename_and_undo 1000000)" "$runs"

peak() {  # LABEL COMMAND
  /usr/bin/time -f "%M" -o "$work/peak" sh -c "$2" || { echo "failed: $2" >&2; return 1; }
  awk -v label="$1" '{ printf "%s: peak %.0f MiB\n", label, $1 / 1024 }' "$work/peak"
}
peak "preview of 1,000,000 files" "$(preview 1000000)"
journal="--journal $work/journal.json"
peak "rename of 1,000,000 files" "$cli rename --stdin --steps $work/there.json <$work/paths1000000 >/dev/null"
peak "rename back with --journal" "$cli rename --stdin --steps $work/back.json $journal <$work/renamed1000000 >/dev/null"
peak "undo of that journal" "$cli undo $journal >/dev/null"
peak "rename back again" "$cli rename --stdin --steps $work/back.json <$work/renamed1000000 >/dev/null"

# A renaming killed once its journal is written leaves an interrupted renaming to recover.
$cli rename --stdin --steps "$work/there.json" <"$work/paths1000000" >/dev/null 2>&1 &
renaming=$!
until compgen -G "$work/state/tamsel/*.journal" >/dev/null || ! kill -0 "$renaming" 2>/dev/null; do sleep 0.2; done
sleep 2
kill -9 "$renaming" 2>/dev/null || true
wait "$renaming" || true
peak "recover of that renaming, killed while it moved files" "$cli recover >/dev/null"
