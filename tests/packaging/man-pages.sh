#!/usr/bin/env bash
# A program's --help and --version follow GNU conventions, and its manual page renders without
# warnings and documents the same options, commands and exit codes as --help.
# Usage: man-pages.sh PROGRAM MANUAL_PAGE LANGUAGE (en or de: the page's language, for --help too)
source "$(dirname "$0")/common.sh"
program=$1
page=$2
export LANGUAGE=$3
name=$(basename "$program")

warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man --warnings $page:"$'\n'"$warnings"

stderr_file=$(mktemp)
trap 'rm -f "$stderr_file"' EXIT
# Both must work without a display, print to standard output only, and exit with 0.
for option in --help --version; do
    out=$("$program" "$option" 2>"$stderr_file") || fail "$name $option exited with $?"
    [ -s "$stderr_file" ] && fail "$name $option wrote to standard error: $(cat "$stderr_file")"
    [ -n "$out" ] || fail "$name $option printed nothing"
done
help=$("$program" --help 2>/dev/null)
version=$("$program" --version 2>/dev/null)
first_line=$(head -1 <<<"$version")
[[ $first_line =~ ^$name(" (tamsel)")?" "[0-9]+\.[0-9]+ ]] || fail "$name --version begins '$first_line'"
grep -q -E "GNU GPL (version 3 or later|Version 3 oder neuer)" <<<"$version" ||
    fail "$name --version does not name the license"

# The roff source as plain words: no font changes, "\-" as "-".
plain_page=$(sed -e 's/\\f[BIRP]//g' -e 's/\\-/-/g' -e 's/\\(em/--/g' "$page")

# The terms of the tagged paragraphs (.TP) of one section, or of all sections.
tagged_terms() {
    awk -v section="$1" '
        /^\.SH / { current = substr($0, 5); gsub(/"/, "", current); next }
        /^\.TP/ { term = 1; next }
        term { term = 0; if (section == "" || current == section) { sub(/^\.[A-Z]+ /, ""); gsub(/"/, ""); print } }
    ' <<<"$plain_page"
}

help_options=$(options_in <<<"$help")
page_options=$(tagged_terms "" | options_in)
expect_subset "options in '$name --help' that $page does not describe" "$help_options" "$page_options"
expect_subset "options described in $page that '$name --help' does not show" "$page_options" "$help_options"

help_commands=$(sed -n -E "s/^ +$name ([a-z]+)( .*)?$/\1/p" <<<"$help" | LC_ALL=C sort -u)
if [ -n "$help_commands" ]; then
    page_commands=$( (tagged_terms COMMANDS; tagged_terms BEFEHLE) | LC_ALL=C sort -u)
    expect_subset "commands of '$name --help' that $page does not describe" "$help_commands" "$page_commands"
    expect_subset "commands described in $page that '$name --help' does not show" "$page_commands" "$help_commands"
fi

# "Exit codes: 0 done; 1 problems found, …; 2 …" up to the next empty line.
help_codes=$(awk '/^(Exit codes|Rückgabewerte):/ { on = 1 } on && /^$/ { exit } on' <<<"$help" | tr '\n' ' ' |
    grep -o -E '(^[^:]+:|;) *[0-9]+ ' | grep -o -E '[0-9]+' | LC_ALL=C sort -u)
if [ -n "$help_codes" ]; then
    page_codes=$( (tagged_terms "EXIT STATUS"; tagged_terms RÜCKGABEWERT) | LC_ALL=C sort -u)
    expect_subset "exit codes of '$name --help' that $page does not describe" "$help_codes" "$page_codes"
    expect_subset "exit codes described in $page that '$name --help' does not show" "$page_codes" "$help_codes"
fi

finish
