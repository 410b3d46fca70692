#!/usr/bin/env bash
# Writes every file the demonstration office files (each model, each kind of file) into a new
# folder and prints their SHA-256, one file a line, sorted: a change that must leave the files
# as they were is held against the list it printed before.
#   scripts/demo-files.sh PROGRAM FOLDER [--ejercicio AAAA]
# Files that carry the day they were written (the 347, 349, 190, 180, 340 and 390 date their
# return) compare only within the same day.
set -euo pipefail
program="$(realpath "$1")"
folder="$2"
shift 2
rm -rf "$folder"
mkdir -p "$folder"
folder="$(realpath "$folder")"
export TRIBUTRA_WINDIR="$folder" TRIBUTRA_DRIVE_C="$folder/c" QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
"$program" --demo "$folder" --no-window >/dev/null
# The agency's own folder, which its programs install, is there on an office's machine.
mkdir -p "$folder/c/aeat"
cd "$folder"

file() { "$program" fichero "$@" >/dev/null 2>&1 || echo "fichero $* failed" >&2; }
file 111 --contribuyente 1 --periodo 1T --captura "$@"
file 115 --contribuyente 2 --periodo 1T --captura "$@"
file 303 --contribuyente 2 --periodo 3T --captura "$@"
file 303 --contribuyente 1 --periodo 4T --captura "$@"
file 130 --contribuyente 2 --periodo 3 --captura "$@"
file 311 --contribuyente 2 "$@"
file 390 --contribuyente 1 --captura "$@"
file 390 --contribuyente 2 --captura --diseno anterior "$@"
file 347 --contribuyente 1 --captura "$@"
file 349 --contribuyente 1 --periodo 0A --captura "$@"
file 190 --contribuyente 1 --captura "$@"
file 180 --contribuyente 1 --captura "$@"
file 340 --contribuyente 1 --periodo 03 --captura "$@"
"$program" cierre --modelo 111,115,303 --periodo 2T --captura "$@" >/dev/null 2>&1 ||
    echo "cierre failed" >&2

find c -type f ! -name '*.gdb' ! -name '*.fdb' -print0 | sort -z | xargs -0 sha256sum
sha256sum mod*.txt 2>/dev/null | sort -k2
