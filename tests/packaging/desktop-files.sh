#!/usr/bin/env bash
# The desktop entry, the Dolphin service menu and the Nemo action: valid, and all offering the
# same command in English and German.
# Usage: desktop-files.sh SOURCE_DIR
source "$(dirname "$0")/common.sh"
src=$1
entry=$src/tamsel/resources/tamsel.desktop
service_menu=$src/packaging/file-manager/tamsel-rename.desktop
nemo_action=$src/packaging/file-manager/tamsel-rename.nemo_action

must desktop-file-validate "$entry"

# Dolphin's service menus are KDE's "Type=Service" files, which the freedesktop validator knows
# only as a deprecated type: it rejects their MimeType and Actions keys and nothing else may be wrong.
service_report=$(desktop-file-validate "$service_menu" 2>&1 |
    grep -v -E 'key "(MimeType|Actions)" is present in group "Desktop Entry", but the type is "Service"')
[ -z "$service_report" ] || fail "desktop-file-validate $service_menu:"$'\n'"$service_report"

value() {  # file group key
    awk -v group="[$2]" -v key="$3" '
        /^\[/ { in_group = ($0 == group); next }
        in_group && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }' "$1"
}

expect_value() {  # file group key expected
    local actual
    actual=$(value "$1" "$2" "$3")
    [ "$actual" = "$4" ] || fail "$(basename "$1") [$2] $3 is '$actual', not '$4'"
}

expect_value "$entry" "Desktop Entry" Exec "tamsel %U"
expect_value "$entry" "Desktop Entry" MimeType "application/octet-stream;inode/directory;"

action="Desktop Action renameWithTamsel"
expect_value "$service_menu" "Desktop Entry" Type Service
expect_value "$service_menu" "Desktop Entry" Actions "renameWithTamsel;"
expect_value "$service_menu" "Desktop Entry" MimeType "application/octet-stream;inode/directory;"
expect_value "$service_menu" "$action" Name "Rename with tamsel"
expect_value "$service_menu" "$action" "Name[de]" "Mit tamsel umbenennen"
expect_value "$service_menu" "$action" Exec "tamsel %U"
expect_value "$service_menu" "$action" Icon tamsel

# Nemo reads its actions with GKeyFile; selected files and folders alike, passed as URIs so that no
# name needs quoting, all in one launch.
expect_value "$nemo_action" "Nemo Action" Name "Rename with tamsel"
expect_value "$nemo_action" "Nemo Action" "Name[de]" "Mit tamsel umbenennen"
expect_value "$nemo_action" "Nemo Action" Exec "tamsel %U"
expect_value "$nemo_action" "Nemo Action" Icon-Name tamsel
expect_value "$nemo_action" "Nemo Action" Selection notnone
expect_value "$nemo_action" "Nemo Action" Extensions "any;"
if grep -v -E '^(\[Nemo Action\]|[A-Za-z-]+(\[[a-z_A-Z@]+\])?=.*|)$' "$nemo_action"; then
    fail "$nemo_action has lines that are neither a group, a key nor empty"
fi

finish
