#!/usr/bin/env bash
# Builds an optimised, unsanitized Tributra and makes its Debian package,
# build-release/tributra_<version>_amd64.deb. Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRIBUTRA_SANITIZE=OFF >&2
cmake --build build-release -j"$(nproc)" --target tributra tributra_package_docs >&2
(cd build-release && cpack -G DEB >&2)
ls -t build-release/tributra_*_amd64.deb | head -n 1
