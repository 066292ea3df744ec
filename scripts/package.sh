#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the release build and the Debian package;
# prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh >&2
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j "$(nproc)" >&2
rm -f build-release/valtrin_*.deb
(cd build-release && cpack -G DEB >/dev/null)
ls "$PWD"/build-release/valtrin_*_amd64.deb
