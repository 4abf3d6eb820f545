# Sourced by the whole-process benchmarks: a command and its reference, timed alternately with
# bash's `time`, their ratio taken pair by pair so that the machine's changing load cancels out.
# CPU is user + system time of the command and its children.

# The median of the numbers on standard input.
median() { sort -g | awk '{ value[NR] = $1 } END { print value[int((NR + 1) / 2)] }'; }

# "CPU WALL" seconds of one run of the shell command line $1, its output discarded. A failing
# command ends the benchmark: its time would be a figure of nothing.
timed() {
  local TIMEFORMAT='%U %S %R' timing
  if ! timing=$( { time sh -c "$1" >/dev/null 2>&1; } 2>&1); then
    echo "failed: $1" >&2
    return 1
  fi
  awk '{ printf "%.4f %.4f\n", $1 + $2, $3 }' <<<"$timing"
}

# compare LABEL REFERENCE COMMAND [RUNS]: one warm-up pair, then RUNS pairs (default 5), each the
# reference then the command; prints the medians of both and of the ratio command / reference.
# With BENCH_PAUSE set, each run starts that many seconds after the one before it (untimed).
compare() {
  local label=$1 reference=$2 command=$3 runs=${4:-5} pairs run theirs ours
  pairs=$(mktemp)
  for ((run = 0; run <= runs; run++)); do
    sleep "${BENCH_PAUSE:-0}"
    theirs=$(timed "$reference") || { rm -f "$pairs"; return 1; }
    sleep "${BENCH_PAUSE:-0}"
    ours=$(timed "$command") || { rm -f "$pairs"; return 1; }
    [ "$run" -eq 0 ] || echo "$ours $theirs" >>"$pairs"
  done
  printf '%s: %.3f s CPU (%.3f wall) against %.3f s CPU (%.3f wall): ratio %.3f CPU, %.3f wall\n' "$label" \
    "$(awk '{ print $1 }' "$pairs" | median)" "$(awk '{ print $2 }' "$pairs" | median)" \
    "$(awk '{ print $3 }' "$pairs" | median)" "$(awk '{ print $4 }' "$pairs" | median)" \
    "$(awk '{ print $1 / $3 }' "$pairs" | median)" "$(awk '{ print $2 / $4 }' "$pairs" | median)"
  rm -f "$pairs"
}
