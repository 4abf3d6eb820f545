# Shared by the packaging checks: collects failures, reports them all, and sets the exit status.
set -uo pipefail

failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Runs a command that must succeed; its output is shown when it does not.
must() {
    local output
    if ! output=$("$@" 2>&1); then
        fail "$* exited with $?:"$'\n'"$output"
    fi
}

finish() {
    if ((failures > 0)); then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "all checks passed"
}

# The sorted, unique lines of a command's output, for comparing sets with `comm`.
sorted() {
    "$@" | LC_ALL=C sort -u
}

# Prints the lines of the first set missing from the second, prefixed, and fails when there are any.
expect_subset() {
    local what=$1 first=$2 second=$3 missing
    missing=$(LC_ALL=C comm -23 <(printf '%s\n' "$first") <(printf '%s\n' "$second"))
    [ -z "$missing" ] || fail "$what:"$'\n'"$missing"
}

# The options (-x, --name) a text names, one per line, sorted.
options_in() {
    grep -o -E '(^|[][ (,|])--?[A-Za-z0-9][A-Za-z0-9-]*' | sed -E 's/^[^-]//' | LC_ALL=C sort -u
}
