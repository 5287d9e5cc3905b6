#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Pictrove (Release) and starts the desktop program. It shares its build tree
# with ./test.sh and scripts/screenshots.sh, building only the two programs in it, so
# running one after the other compiles everything once.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Release -DPICTROVE_BUILD_TESTS=ON >/dev/null
cmake --build build/test --target pictrove pictrove-cli
# Chromium's sandbox refuses to run as root; the login browser needs it off there.
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
exec build/test/src/ui/pictrove "$@"
