#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test headless: once as
# built for use, once with AddressSanitizer and UndefinedBehaviorSanitizer;
# then builds the Debian package, checks it and runs it from a scratch root.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVALTRIN_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

# Every fuzz target for a few seconds from its seeds, so that a parser that
# breaks its property again fails here (./fuzz.sh SECONDS for a long run).
./fuzz.sh 4

# The Debian package: built from the release build, checked, unpacked into a
# scratch root, and the installed tool run from there.
deb=$(scripts/package.sh)
desktop-file-validate data/valtrin.desktop
appstreamcli validate --no-net data/package/de.valtrin.chiffre.metainfo.xml
lintian --fail-on error "$deb" 2> >(grep -v 'root privileges' >&2)
# Built with Debian's hardening flags: not one hardening tag, even pedantic.
if lintian --pedantic -I "$deb" 2>/dev/null | grep hardening; then
  echo "Das Paket ist nicht mit allen Härtungs-Optionen gebaut." >&2
  exit 1
fi
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
cli="$root/usr/bin/valtrin-cli"
"$cli" --version
if ldd "$root/usr/bin/valtrin" "$cli" | grep -q 'not found'; then
  echo "Das Paket braucht Bibliotheken, die fehlen." >&2
  exit 1
fi
roundtrip=$(echo "Morgen regnet es in der Stadt" | "$cli" chiffrieren -k Zebra -p 3 | "$cli" dechiffrieren -k Zebra -p 3)
if [ "$roundtrip" != "MORGE NREGN ETESI NDERS TADT" ]; then
  echo "Hin und zurück mit dem installierten valtrin-cli: '$roundtrip'" >&2
  exit 1
fi
echo "Paket $deb: gebaut, geprüft, ausgepackt und ausgeführt."
