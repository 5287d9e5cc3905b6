#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a tracked source file (C++, CMake, shell, Python) does not name its
# licence in one of its first three lines. With --add, writes the line into the
# files that lack it instead: after a shebang, else at the top.
set -euo pipefail
cd "$(dirname "$0")/.."
id="SPDX-License-Identifier: GPL-3.0-or-later"

add=0
[ "${1:-}" = "--add" ] && add=1

missing=0
while IFS= read -r file; do
    head -n 3 "$file" | grep -q "$id" && continue
    if [ "$add" -eq 0 ]; then
        echo "no licence line: $file" >&2
        missing=$((missing + 1))
        continue
    fi
    case "$file" in
        *.cpp|*.h) line="// $id" ;;
        *) line="# $id" ;;
    esac
    tmp=$(mktemp)
    if head -n 1 "$file" | grep -q '^#!'; then
        { head -n 1 "$file"; echo "$line"; tail -n +2 "$file"; } >"$tmp"
    else
        { echo "$line"; cat "$file"; } >"$tmp"
    fi
    chmod --reference="$file" "$tmp"
    mv "$tmp" "$file"
done < <(git ls-files '*.cpp' '*.h' '*.sh' '*.py' '*CMakeLists.txt' '*.cmake' '.ci/run' run.sh test.sh)

if [ "$missing" -gt 0 ]; then
    echo "$missing file(s) without \"$id\"; scripts/check-licence-headers.sh --add writes it" >&2
    exit 1
fi
