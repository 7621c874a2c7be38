#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package: its files are the installed ones under /usr, its fields
# are a game's, its licence is given, its dependencies were worked out from the
# libraries it links, and the distribution's package checker finds no fault.
set -u
package=$1
expected=$2
fail() { echo "FAIL: $*"; exit 1; }
[ -f "$package" ] || fail "no package at $package"

listing=$(dpkg-deb -c "$package") || fail "dpkg-deb cannot read $package"
echo "$listing"
awk '$1 !~ /^d/ { print $6 }' <<< "$listing" | sed 's|^\./usr/||' | LC_ALL=C sort | diff -u "$expected" - ||
    fail "the package's files are not the expected ones"
field() { dpkg-deb -f "$package" "$1"; }
[ "$(field Package)" = zandrel ] || fail "the package is not named zandrel"
[ "$(field Section)" = games ] || fail "the package is not in the section games"
depends=$(field Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6 libqt6sql6 libqt6sql6-sqlite libqt6charts6 libstdc++6 libc6 \
    qt6-qpa-plugins fonts-dejavu-core; do
    [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] || fail "it does not depend on $library: $depends"
done
[[ "$depends" != *libasan* ]] || fail "it was built with the sanitizers"
[ "$(field Description | wc -l)" -ge 3 ] || fail "its description has no long part"
shipped() { dpkg-deb --fsys-tarfile "$package" | tar -xO "./usr/$1"; }
shipped share/doc/zandrel/copyright | grep -qx 'License: GPL-3.0-or-later' ||
    fail "its copyright file does not give the licence GPL-3.0-or-later"
shipped share/metainfo/org.zandrel.zandrel.metainfo.xml | grep -q '<project_license>GPL-3.0-or-later<' ||
    fail "its metadata does not give the licence GPL-3.0-or-later"
# the distribution's own checks of a package: any error or warning fails it
findings=$(lintian --fail-on error,warning "$package" 2>&1) || fail "lintian finds faults in the package: $findings"
# and its pedantic ones, down to the notes of information, find nothing either
findings=$(lintian --pedantic -I -E "$package" 2>&1 | grep -v '^N: \|root privileges')
[ -z "$findings" ] || fail "lintian's pedantic run finds: $findings"
echo "$(basename "$package"): files, section, description and dependencies ($depends) as expected"
