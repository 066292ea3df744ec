#!/usr/bin/env bash
# Installs what is missing, builds, and starts Valtrin-Chiffre.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release --target valtrin
exec build-release/src/valtrin
