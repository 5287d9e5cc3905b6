#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the texts of the sources into a copy of translations/pictrove_en.ts (lupdate)
# and fails when one has no finished English translation, or when the checked-in
# file is not what lupdate makes of the sources. With --update, writes the copy back
# (new texts then show as unfinished in Qt Linguist or any editor of the XML).
set -euo pipefail
cd "$(dirname "$0")/.."
ts=translations/pictrove_en.ts
bin=/usr/lib/qt6/bin
[ -x "$bin/lupdate" ] || bin=$(dirname "$(command -v lupdate)")

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp "$ts" "$tmp/pictrove_en.ts"
"$bin/lupdate" -silent -locations none -no-obsolete -source-language zh_CN -target-language en \
    src -ts "$tmp/pictrove_en.ts"
report=$("$bin/lrelease" "$tmp/pictrove_en.ts" -qm "$tmp/pictrove_en.qm")
echo "$report" | grep -v '^Updating'

if [ "${1:-}" = "--update" ]; then
    cp "$tmp/pictrove_en.ts" "$ts"
    exit 0
fi
unfinished=$(echo "$report" | sed -n 's/.*(\([0-9]*\) finished and \([0-9]*\) unfinished).*/\2/p')
untranslated=$(echo "$report" | sed -n 's/.*Ignored \([0-9]*\) untranslated.*/\1/p')
status=0
if [ "${unfinished:-0}" != 0 ] || [ "${untranslated:-0}" != 0 ]; then
    echo "texts without a finished English translation: ${unfinished:-0} unfinished, ${untranslated:-0} untranslated" >&2
    grep -B3 'type="unfinished"' "$tmp/pictrove_en.ts" | sed -n 's/.*<source>\(.*\)<\/source>.*/  \1/p' >&2
    status=1
fi
if ! cmp -s "$ts" "$tmp/pictrove_en.ts"; then
    echo "$ts is not what lupdate makes of the sources: run scripts/check-translations.sh --update and translate what is new" >&2
    diff -u "$ts" "$tmp/pictrove_en.ts" | head -40 >&2 || true
    status=1
fi
exit $status
