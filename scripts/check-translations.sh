#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the texts of the sources into copies of the translation files (lupdate) and
# fails when one has no finished translation, or when a checked-in file is not what
# lupdate makes of the sources. With --update, writes the copies back (new texts then
# show as unfinished in Qt Linguist or any editor of the XML).
#
# The program's texts are Chinese and translations/pictrove_en.ts holds their English.
# The command-line help and the usage errors are written in English (the manual pages
# are made from the same tables); those files, listed below, are translated to Chinese
# in translations/pictrove_zh_CN.ts.
set -euo pipefail
cd "$(dirname "$0")/.."
english_sources=(
    src/text/CommandHelp.cpp
    src/cli/CliHelp.cpp
    src/cli/CliOptions.cpp
    src/settings/OwnersFile.cpp
    src/ui/startup/DesktopHelp.cpp
    src/ui/startup/DesktopArguments.cpp
)
# Tables whose rows hold texts of both languages mark them CHINESE_TEXT_NOOP and
# ENGLISH_TEXT_NOOP; they are read for both files, each marker for its own.
bilingual_sources=(
    src/download/PictureFacts.cpp
)
# Headers first: lupdate learns the classes' namespaces from them.
mapfile -t chinese_sources < <( (find src -type f -name '*.h' | LC_ALL=C sort; find src -type f -name '*.cpp' | LC_ALL=C sort) \
    | grep -vxF -f <(printf '%s\n' "${english_sources[@]}"))

bin=/usr/lib/qt6/bin
[ -x "$bin/lupdate" ] || bin=$(dirname "$(command -v lupdate)")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0

# check TS SOURCE-LANGUAGE TARGET-LANGUAGE FILE...
check() {
    local ts=$1 from=$2 to=$3 marker=$4
    shift 4
    local copy
    copy=$tmp/$(basename "$ts")
    cp "$ts" "$copy"
    "$bin/lupdate" -silent -I src -locations none -no-obsolete -source-language "$from" -target-language "$to" \
        -tr-function-alias "QT_TRANSLATE_NOOP+=$marker" "$@" -ts "$copy"
    local report
    report=$("$bin/lrelease" "$copy" -qm "${copy%.ts}.qm")
    echo "$report" | grep -v '^Updating'
    if [ "$update" = yes ]; then
        cp "$copy" "$ts"
        return
    fi
    local unfinished untranslated
    unfinished=$(echo "$report" | sed -n 's/.*(\([0-9]*\) finished and \([0-9]*\) unfinished).*/\2/p')
    untranslated=$(echo "$report" | sed -n 's/.*Ignored \([0-9]*\) untranslated.*/\1/p')
    if [ "${unfinished:-0}" != 0 ] || [ "${untranslated:-0}" != 0 ]; then
        echo "$ts: texts without a finished translation: ${unfinished:-0} unfinished, ${untranslated:-0} untranslated" >&2
        grep -B3 'type="unfinished"' "$copy" | sed -n 's/.*<source>\(.*\)<\/source>.*/  \1/p' >&2
        status=1
    fi
    if ! cmp -s "$ts" "$copy"; then
        echo "$ts is not what lupdate makes of the sources: run scripts/check-translations.sh --update and translate what is new" >&2
        diff -u "$ts" "$copy" | head -40 >&2 || true
        status=1
    fi
}

update=no
[ "${1:-}" = "--update" ] && update=yes
check translations/pictrove_en.ts zh_CN en CHINESE_TEXT_NOOP "${chinese_sources[@]}"
check translations/pictrove_zh_CN.ts en zh_CN ENGLISH_TEXT_NOOP "${english_sources[@]}" "${bilingual_sources[@]}"
exit $status
