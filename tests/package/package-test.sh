#!/usr/bin/env bash
# The Debian package made and tried as an office would: unpacked into a temporary root and
# run from there, with no source tree around, for its version, a new database, the
# demonstration and a 111 filed from the command line; lintian finds no error in it and its
# menu entry is valid.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
deb="$top/$("$top/scripts/package.sh")"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root/paquete"
tributra="$root/paquete/usr/bin/tributra"
cd "$root"

"$tributra" --version | grep -q "^Tributra 2018"
"$tributra" --init-db "$root/nueva.gdb"
test -s "$root/nueva.gdb"
"$tributra" --demo "$root/demo" --no-window
TRIBUTRA_WINDIR="$root/demo" TRIBUTRA_DRIVE_C="$root/demo" \
    "$tributra" fichero 111 --contribuyente 1 --periodo 1T --captura
test -s "$root/demo/aeat/111_2018/TALLERES DEL SEGURA SL_1T.111"

lintian --fail-on error "$deb" 2> >(grep -v "root privileges" >&2)
desktop-file-validate "$root/paquete/usr/share/applications/tributra.desktop"
echo "$(basename "$deb"): installed program, lintian and menu entry checked"
