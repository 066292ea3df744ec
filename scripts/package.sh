#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the release build and the Debian package;
# prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh >&2
# Debian's hardening flags (fortify, stack protector, format checks, relro,
# now; the compiler makes PIE by default), without its -g and -O2, so that
# the release keeps its own optimisation and no debug information.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1" | sed -E 's/(^| )-(g|O2)\b//g'; }
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build build-release -j "$(nproc)" >&2
rm -f build-release/valtrin_*.deb
(cd build-release && cpack -G DEB >/dev/null)
ls "$PWD"/build-release/valtrin_*_amd64.deb
