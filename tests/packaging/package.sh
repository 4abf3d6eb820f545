#!/usr/bin/env bash
# The Debian package holds exactly what the install rules install, with everything a desktop system
# expects and nothing of the tests or benchmarks; its dependencies come from the binaries.
# Usage: package.sh BUILD_DIR PROJECT_VERSION
source "$(dirname "$0")/common.sh"
build=$1
version=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! cpack_output=$(cpack -G DEB -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip -B "$work/package" --config "$build/CPackConfig.cmake" 2>&1); then
    fail "cpack failed:"$'\n'"$cpack_output"
    finish
fi
deb=$work/package/tamsel_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { fail "no $(basename "$deb"); cpack made: $(ls "$work/package")"; finish; }

# Files and links only: directories follow from them.
packaged=$(dpkg-deb --fsys-tarfile "$deb" | tar -t -v | awk '$1 !~ /^d/ { print $6 }' | sed 's:^\./:/:' | LC_ALL=C sort)
DESTDIR=$work/root cmake --install "$build" --prefix /usr >/dev/null
installed=$(cd "$work/root" && find . ! -type d | sed 's:^\./:/:' | LC_ALL=C sort)
expect_subset "installed by the install rules but not in the package" "$installed" "$packaged"
expect_subset "in the package but not installed by the install rules" "$packaged" "$installed"

required="/usr/bin/tamsel
/usr/bin/tamsel-cli
/usr/share/applications/tamsel.desktop
/usr/share/metainfo/app.tamsel.tamsel.metainfo.xml
/usr/share/icons/hicolor/scalable/apps/tamsel.svg
/usr/share/man/man1/tamsel.1.gz
/usr/share/man/man1/tamsel-cli.1.gz
/usr/share/man/de/man1/tamsel.1.gz
/usr/share/man/de/man1/tamsel-cli.1.gz
/usr/share/bash-completion/completions/tamsel-cli
/usr/share/zsh/vendor-completions/_tamsel-cli
/usr/share/fish/vendor_completions.d/tamsel-cli.fish
/usr/share/kio/servicemenus/tamsel-rename.desktop
/usr/share/nemo/actions/tamsel-rename.nemo_action
/usr/share/doc/tamsel/copyright
/usr/share/doc/tamsel/changelog.gz"
expect_subset "missing from the package" "$(LC_ALL=C sort <<<"$required")" "$packaged"
# The EXIF reader, loaded by the programs from their private library folder.
grep -q -E '^/usr/lib/([^/]+/)?tamsel/tamsel-exif\.so$' <<<"$packaged" || fail "the EXIF module is missing from the package"
# The settings reader of the command line, loaded alike.
grep -q -E '^/usr/lib/([^/]+/)?tamsel/tamsel-settings\.so$' <<<"$packaged" || fail "the settings module is missing from the package"
strays=$(grep -i -E 'test|bench|gtest|gmock|/include/|\.a$|\.cmake$' <<<"$packaged")
[ -z "$strays" ] || fail "test, benchmark or development files in the package:"$'\n'"$strays"

[ "$(dpkg-deb -f "$deb" Package)" = tamsel ] || fail "package name $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed -E 's/^ +//; s/ .*//')
for library in libc6 'libstdc\+\+6' libqt6core6 libqt6widgets6 libqt6svg6 'libicu[0-9]+' 'libexiv2-[0-9]+' 'libheif[0-9]+' libuuid1 'libsodium[0-9]+'; do
    grep -q -x -E "$library" <<<"$depends" || fail "the dependencies lack $library: $(dpkg-deb -f "$deb" Depends)"
done
dev_packages=$(grep -E -e '-dev$' <<<"$depends")
[ -z "$dev_packages" ] || fail "development packages among the dependencies: $dev_packages"

mkdir -p "$work/unpacked"
dpkg-deb -x "$deb" "$work/unpacked"
for program in tamsel tamsel-cli; do
    file -b "$work/unpacked/usr/bin/$program" | grep -q ', stripped' || fail "$program is not stripped"
done
for compressed in $(grep '\.gz$' <<<"$packaged"); do
    gzip -t "$work/unpacked$compressed" || fail "$compressed is not a gzip file"
done

finish
