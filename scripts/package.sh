#!/usr/bin/env bash
# Builds an optimised, unsanitized Tributra and makes its Debian package,
# build-release/tributra_<version>_amd64.deb. Prints the package's path on standard output,
# and nothing else: whatever the steps print (apt's lines among them) goes to standard error.
set -euo pipefail
cd "$(dirname "$0")/.."
exec 3>&1 1>&2

scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRIBUTRA_SANITIZE=OFF
cmake --build build-release -j"$(nproc)" --target tributra tributra_package_docs
(cd build-release && cpack -G DEB)
ls -t build-release/tributra_*_amd64.deb | head -n 1 >&3
