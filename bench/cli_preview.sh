#!/usr/bin/env bash
# Whole-process cost of `tamsel-cli preview --virtual --stdin --json` over 10,000 and 100,000 names
# in 100 folders with the five-step chain of NameEngineBench, beside that in-process figure.
# Start-up, reading and output should add no more than the engine itself (ratio at most 2).
# Usage: bench/cli_preview.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: bench/cli_preview.sh BUILD_DIR}
cli="$build/cli/tamsel-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/steps.json" <<'JSON'
[{"type":"replace","useRegex":true,"find":"img_(\\d+)","replacement":"Photo $1"},
 {"type":"number","perFolder":true,"digits":4},
 {"type":"date","dateFormat":"yyyy-MM-dd HH.mm","customDateFormat":true,"separator":" "},
 {"type":"changeCase","caseStyle":"title"},
 {"type":"clean","transliterate":true}]
JSON

# The names of NameEngineBench: camera and scanner names with a few umlauts, in 100 folders.
names() {
  awk -v count="$1" 'BEGIN {
    split("beach|Mountain view|family dinner|  old   town |Straßenfest|sunset|birthday party|harbour|München Zentrum|garden", subject, "|")
    for (i = 0; i < count; i++) {
      name = (i % 4 != 0) ? "IMG_" (1000 + i) " " : "DSC" i "_"
      printf "/home/user/Pictures/Trip %d/%s%s%s\n", i % 100, name, subject[i % 10 + 1], (i % 3 == 0) ? ".jpeg" : ".JPG"
    }
  }'
}

median() { sort -n | awk '{ value[NR] = $1 } END { print value[int((NR + 1) / 2)] }'; }

# Wall-clock and CPU (user + system) milliseconds of one run, on one line.
measure() {
  local TIMEFORMAT='%R %U %S' timing status=0
  timing=$( { time "$cli" preview --virtual --stdin --json --steps "$work/steps.json" <"$work/names" >"$work/out" || status=$?; } 2>&1)
  [ "$status" -le 1 ] || { echo "tamsel-cli failed with exit code $status" >&2; exit 1; }
  awk '{ printf "%.1f %.1f\n", $1 * 1000, ($2 + $3) * 1000 }' <<<"$timing"
}

for count in 10000 100000; do
  names "$count" >"$work/names"
  for run in 1 2 3 4 5; do measure; done >"$work/runs"
  printf 'tamsel-cli preview --virtual --stdin --json, %6d names: %7.1f ms wall, %7.1f ms CPU (medians of 5 runs)\n' \
    "$count" "$(cut -d' ' -f1 "$work/runs" | median)" "$(cut -d' ' -f2 "$work/runs" | median)"
done

if [ -x "$build/bench/NameEngineBench" ]; then
  echo "in-process newNames + problems, same names and steps (NameEngineBench; wall, CPU):"
  "$build/bench/NameEngineBench" --benchmark_filter='NameEngine/' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>/dev/null | grep -E '_median'
fi
