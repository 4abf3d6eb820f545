#!/usr/bin/env bash
# The shell completions of tamsel-cli: what bash and fish offer for commands, options, option values
# and saved presets, zsh's file parses, and all three know every command and option of --help.
# Usage: completions.sh TAMSEL_CLI SOURCE_DIR
source "$(dirname "$0")/common.sh"
cli=$1
completions=$(realpath "$2")/packaging/completions
bash_file=$completions/tamsel-cli.bash
zsh_file=$completions/_tamsel-cli
fish_file=$completions/tamsel-cli.fish

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The completions run `tamsel-cli` as the user typed it: the one under test, with presets of its own.
mkdir -p "$work/bin" "$work/config/tamsel" "$work/files"
ln -s "$(realpath "$cli")" "$work/bin/tamsel-cli"
export PATH=$work/bin:$PATH XDG_CONFIG_HOME=$work/config LANGUAGE=de
cat >"$work/config/tamsel/tamsel.conf" <<'INI'
[General]
presets="@ByteArray([{\"id\":\"5A0E3F1C-1A2B-4C3D-8E9F-0123456789AB\",\"name\":\"Photos\",\"steps\":[{\"type\":\"insert\"}]},{\"id\":\"6A0E3F1C-1A2B-4C3D-8E9F-0123456789AB\",\"name\":\"Urlaub (2024)\",\"steps\":[{\"type\":\"insert\"},{\"type\":\"number\"}]}])"
INI
touch "$work/files/a b.txt" "$work/files/notes.md"
[ "$(tamsel-cli presets | wc -l)" = 2 ] || fail "the test's presets do not load: $(tamsel-cli presets 2>&1)"

# What a shell offers for a command line typed up to its end. For bash, the words are split at spaces
# and at "=", as its default COMP_WORDBREAKS does.
offers() {  # shell typed
    cd "$work/files" || return
    case $1 in
        bash)
            bash -c '
                source "$1"
                line=$2
                read -r -a COMP_WORDS <<<"${line//=/ = }"
                [[ $line == *" " || $line == *= ]] && COMP_WORDS+=("")
                COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
                _tamsel_cli 2>/dev/null
                printf "%s\n" "${COMPREPLY[@]}"' _ "$bash_file" "tamsel-cli $2"
            ;;
        fish) fish --no-config -c 'source $argv[1]; complete -C"$argv[2]"' "$fish_file" "tamsel-cli $2" | cut -f1 ;;
    esac | LC_ALL=C sort
}

expect_offers() {  # shell typed expected (one per line)
    local offered
    offered=$(offers "$1" "$2")
    [ "$offered" = "$3" ] || fail "$1 offers for 'tamsel-cli $2':"$'\n'"$offered"$'\n'"expected:"$'\n'"$3"
}

for shell in bash fish; do
    expect_offers $shell "pre" $'presets\npreview'
    expect_offers $shell "preview --folders " $'files\nitself\nrecursive'
    expect_offers $shell "preview a" "a b.txt"
done
expect_offers bash "" $'--help\n--version\npresets\npreview\nrecover\nrename\nundo'
expect_offers bash "rename --folders=re" "recursive"
expect_offers bash "preview --preset " $'Photos\nUrlaub\\ \\(2024\\)'
expect_offers bash "rename --preset Url" 'Urlaub\ \(2024\)'
expect_offers bash "rename --preset=P" "Photos"
expect_offers bash "undo --j" $'--journal\n--json'
expect_offers bash "preview -- --" ""
expect_offers bash "presets " ""
expect_offers fish "" $'presets\npreview\nrecover\nrename\nundo'
expect_offers fish "rename --preset " $'Photos\nUrlaub (2024)'

must zsh -n "$zsh_file"
# zsh's matching needs its completion system; the preset lookup is checked with stand-ins for it.
zsh_presets=$(zsh -f -c '
    _arguments() { return 1; }
    _call_program() { shift; eval "$@"; }
    _wanted() { shift 3; "$@"; }
    compadd() { [[ $1 == -a ]] && print -rl -- ${(P)2}; }
    source $1
    tamsel_cli_program=tamsel-cli _tamsel-cli_presets' _ "$zsh_file" | LC_ALL=C sort)
[ "$zsh_presets" = $'Photos\nUrlaub (2024)' ] || fail "zsh offers as presets:"$'\n'"$zsh_presets"

# Every command and option of --help is known to each completion; per command, bash and fish offer
# exactly the options of that command's usage line, SOURCE standing for --steps and --preset.
help=$(LANGUAGE=en tamsel-cli --help)
usage=$(sed -n -E 's/^ +tamsel-cli ([a-z]+) +(.*)$/\1 \2/p' <<<"$help")
commands=$(cut -d' ' -f1 <<<"$usage")
all_options=$(options_in <<<"$help")
for file in "$bash_file" "$zsh_file" "$fish_file"; do
    for word in $commands $all_options; do
        option_form=$word
        case $file in *.fish) option_form=$(sed -E 's/^--(.+)$/-l \1/; s/^-([^-])$/-s \1/' <<<"$word") ;; esac
        grep -q -F -e "$option_form" "$file" || fail "$(basename "$file") does not know '$word' of tamsel-cli --help"
    done
done
while read -r command rest; do
    expected=$( (options_in <<<"$rest"
        [[ $rest == *SOURCE* ]] && printf '%s\n' --steps --preset
        printf '%s\n' -h --help --version) | LC_ALL=C sort -u)
    expect_offers bash "$command -" "$expected"
    expect_offers fish "$command -" "$expected"
done <<<"$usage"

finish
