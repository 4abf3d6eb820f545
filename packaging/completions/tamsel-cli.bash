# bash completion for tamsel-cli                                    -*- shell-script -*-

# The saved presets' names, one per line, as `tamsel-cli presets` lists them without their step counts.
_tamsel_cli_preset_names() {
    local program=${COMP_WORDS[0]/#\~/$HOME}
    LANGUAGE=en "$program" presets 2>/dev/null | sed -n 's/  ([0-9]* steps\{0,1\})$//p'
}

# Adds the candidates (one per line on stdin) that start with what was typed, quoted for the shell.
_tamsel_cli_add_matching() {
    local typed=$1 candidate
    typed=${typed//\\/}
    typed=${typed#[\"\']}
    while IFS= read -r candidate; do
        [[ $candidate == "$typed"* ]] && COMPREPLY+=("$(printf '%q' "$candidate")")
    done
}

# The options each command takes, one per line.
_tamsel_cli_options() {
    local -a options
    case $1 in
        preview) options=(--steps --preset --folders --virtual --stdin -0 --json -h --help --version) ;;
        rename) options=(--steps --preset --folders --journal --stdin -0 --json --quiet -h --help --version) ;;
        undo) options=(--journal --json --quiet -h --help --version) ;;
        recover) options=(--json --quiet -h --help --version) ;;
        presets) options=(--json -h --help --version) ;;
    esac
    printf '%s\n' "${options[@]}"
}

_tamsel_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local IFS=$'\n'
    COMPREPLY=()

    if ((COMP_CWORD == 1)); then
        COMPREPLY=($(compgen -W $'preview\nrename\nundo\nrecover\npresets\n--help\n--version' -- "$cur"))
        return
    fi
    local command=${COMP_WORDS[1]} i
    # "--name=value" arrives as three words: "--name", "=", "value".
    if [[ $cur == = ]]; then
        cur=
    elif [[ $prev == = ]]; then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi

    case $prev in
        --folders)
            COMPREPLY=($(compgen -W $'itself\nfiles\nrecursive' -- "$cur"))
            return
            ;;
        --preset)
            _tamsel_cli_add_matching "$cur" < <(_tamsel_cli_preset_names)
            return
            ;;
        --steps | --journal)
            compopt -o filenames
            COMPREPLY=($(compgen -f -- "$cur"))
            return
            ;;
    esac

    for ((i = 2; i < COMP_CWORD; i++)); do
        if [[ ${COMP_WORDS[i]} == -- ]]; then
            compopt -o filenames
            COMPREPLY=($(compgen -f -- "$cur"))
            return
        fi
    done
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(_tamsel_cli_options "$command")" -- "$cur"))
        return
    fi
    case $command in
        preview | rename)
            compopt -o filenames
            COMPREPLY=($(compgen -f -- "$cur"))
            ;;
    esac
}

complete -F _tamsel_cli tamsel-cli
