#!/usr/bin/env bash
# The AppStream metainfo: valid offline, and agreeing with the license, the version and the desktop entry.
# Usage: metainfo.sh SOURCE_DIR PROJECT_VERSION
source "$(dirname "$0")/common.sh"
src=$1
version=$2
metainfo=$src/tamsel/resources/app.tamsel.tamsel.metainfo.xml

must appstreamcli validate --no-net "$metainfo"

grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
    fail "the metainfo does not name GPL-3.0-or-later as the project license"
head -2 "$src/LICENSE" | tr -s ' \n' ' ' | grep -q '^ GNU GENERAL PUBLIC LICENSE Version 3, 29 June 2007 $' ||
    fail "LICENSE is not the GNU GPL version 3"
grep -q '^License: GPL-3.0-or-later$' "$src/packaging/copyright" ||
    fail "the package's copyright file does not name GPL-3.0-or-later"

latest_release=$(grep -o -m1 '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
[ "$latest_release" = "$version" ] || fail "the metainfo's latest release is '$latest_release', the project's version $version"
changelog_version=$(head -1 "$src/packaging/changelog" | sed -n 's/^tamsel (\([^)]*\)).*/\1/p')
[ "$changelog_version" = "$version" ] || fail "the changelog's latest version is '$changelog_version', the project's $version"

launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
[ -f "$src/tamsel/resources/$launchable" ] || fail "the metainfo launches '$launchable', which is not the desktop entry"

finish
