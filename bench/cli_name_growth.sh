#!/usr/bin/env bash
# Steps that would make every name grow without bound (forty `{name}{name}` patterns; two hundred
# inserts of 128 KiB, each past the growth limit) over 10,000 and 100,000 names, against nine
# `{name}{name}` patterns, which grow the names to just under the limit (2.8 KB) and no further.
# Names stop growing at the limit, so the runaway steps cost about what the largest names the
# pipeline keeps cost (ratio about 1 at both sizes; peak memory alike). Paths must not hold spaces
# or quotes (the commands are split as a shell splits words).
# Usage: bench/cli_name_growth.sh BUILD_DIR
set -euo pipefail
. "$(dirname "$0")/bench_timing.sh"
build=${1:?usage: bench/cli_name_growth.sh BUILD_DIR}
cli=$(realpath "$build/cli/tamsel-cli")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

steps() {  # COUNT STEP
  local i
  printf '['
  for ((i = 0; i < $1; i++)); do
    [ "$i" -eq 0 ] || printf ','
    printf '%s' "$2"
  done
  printf ']'
}
steps 40 '{"type":"pattern","pattern":"{name}{name}"}' >"$work/doubling.json"
steps 9 '{"type":"pattern","pattern":"{name}{name}"}' >"$work/limit.json"
steps 200 "{\"type\":\"insert\",\"text\":\"$(head -c 131072 /dev/zero | tr '\0' 'x')\"}" >"$work/inserts.json"

preview() {  # STEPS NAMES
  echo "exec $cli preview --virtual --stdin --steps $1 <$2 >/dev/null"
}

for count in 10000 100000; do
  names="$work/names$count"
  awk -v count="$count" 'BEGIN { for (i = 0; i < count; i++) printf "/p/photo_%d.jpg\n", i }' >"$names"
  for bomb in doubling inserts; do
    compare "$bomb, $count names, against nine {name}{name} patterns" \
      "$(preview "$work/limit.json" "$names")" "$(preview "$work/$bomb.json" "$names")" 3
  done
done
