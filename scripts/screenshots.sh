#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the main window (an owner's albums listed, a download under way with every
# row selected, after a run with a failure, the preview pane, a dark palette, and the
# list at scale factor 2), the failure list, the settings dialogs and the Weibo login
# dialog offscreen, in Chinese and (as NAME-en.png) in English, against loopback
# stand-ins of the services, into
# docs/screenshots/ for the README and the AppStream metadata. Rerun it when the
# window changes, and look at the pictures before committing them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Release -DPICTROVE_BUILD_TESTS=ON >/dev/null
cmake --build build/test --target pictrove_screenshots
QT_QPA_PLATFORM=offscreen build/test/tests/ui/pictrove_screenshots docs/screenshots
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 build/test/tests/ui/pictrove_screenshots docs/screenshots scale2
QT_QPA_PLATFORM=offscreen build/test/tests/ui/pictrove_screenshots docs/screenshots en
