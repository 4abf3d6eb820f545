# fish completion for tamsel-cli

# The saved presets' names, as `tamsel-cli presets` lists them without their step counts.
function __tamsel_cli_presets
    set -l program (commandline -opc)[1]
    LANGUAGE=en $program presets 2>/dev/null | string replace -r -f '  \(\d+ steps?\)$' ''
end

set -l commands preview rename undo recover presets

complete -c tamsel-cli -f
complete -c tamsel-cli -n "not __fish_seen_subcommand_from $commands" -a preview -d 'Show the new names, rename nothing'
complete -c tamsel-cli -n "not __fish_seen_subcommand_from $commands" -a rename -d 'Rename the items'
complete -c tamsel-cli -n "not __fish_seen_subcommand_from $commands" -a undo -d 'Turn back the moves recorded in a journal'
complete -c tamsel-cli -n "not __fish_seen_subcommand_from $commands" -a recover -d 'Put back the entries of an interrupted renaming'
complete -c tamsel-cli -n "not __fish_seen_subcommand_from $commands" -a presets -d 'List the presets saved in tamsel'

complete -c tamsel-cli -n "__fish_seen_subcommand_from preview rename" -l steps -r -F -d 'Apply the steps in a JSON file (- reads standard input)'
complete -c tamsel-cli -n "__fish_seen_subcommand_from preview rename" -l preset -x -a '(__tamsel_cli_presets)' -d 'Apply a preset saved in tamsel'
complete -c tamsel-cli -n "__fish_seen_subcommand_from preview rename" -l folders -x -a 'itself\t"The folder itself" files\t"The files in it" recursive\t"The files in it and in all its subfolders"' -d 'What a folder argument stands for'
complete -c tamsel-cli -n "__fish_seen_subcommand_from preview" -l virtual -d 'Compute names only, never read the disk'
complete -c tamsel-cli -n "__fish_seen_subcommand_from preview rename" -l stdin -d 'Also read paths from standard input'
complete -c tamsel-cli -n "__fish_seen_subcommand_from preview rename" -s 0 -d 'Paths on standard input are separated by NUL'
complete -c tamsel-cli -n "__fish_seen_subcommand_from rename undo" -l journal -r -F -d 'The journal of the moves, for undo'
complete -c tamsel-cli -n "__fish_seen_subcommand_from $commands" -l json -d 'Machine-readable output'
complete -c tamsel-cli -n "__fish_seen_subcommand_from rename undo recover" -l quiet -d 'No progress line on a terminal'
complete -c tamsel-cli -s h -l help -d 'Show the help and exit'
complete -c tamsel-cli -l version -d 'Show the version and license and exit'
complete -c tamsel-cli -n "__fish_seen_subcommand_from preview rename" -F
