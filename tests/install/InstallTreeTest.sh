#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a packager and a desktop get from
# it: exactly the expected files, a valid desktop entry and metainfo, manual pages that render
# cleanly and name every option --help names, and programs that run from there.
#   InstallTreeTest.sh BUILD_DIR SOURCE_DIR HELP_FROM_BIN VERSION_TEXT WITH_GUI
set -euo pipefail
build="$1" source="$2" help_from_bin="$3" version="$4" gui="$5"

for tool in desktop-file-validate appstreamcli man; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (scripts/deps.sh installs it)"
        exit 77
    fi
done
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

expected=(bin/vorsetta-cli share/man/man1/vorsetta-cli.1.gz share/doc/vorsetta/copyright
    share/doc/vorsetta/changelog.gz)
if [ "$gui" = ON ]; then
    help="$(realpath -m --relative-to="$prefix" "$prefix/bin/$help_from_bin")"
    expected+=(bin/vorsetta share/man/man1/vorsetta.1.gz share/applications/vorsetta.desktop
        share/icons/hicolor/scalable/apps/vorsetta.svg
        share/metainfo/com.brennick.Vorsetta.metainfo.xml)
    for topic in "$source"/src/app/help/*.html; do
        expected+=("$help/$(basename "$topic")")
    done
fi
installed="$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)"
wanted="$(printf '%s\n' "${expected[@]}" | sort)"
[ "$installed" = "$wanted" ] ||
    fail "the installed tree differs from the expected one:
$(diff <(echo "$wanted") <(echo "$installed") || true)"
for program in "$prefix"/bin/*; do
    [ -x "$program" ] || fail "$program is not executable"
done

# The programs run from the prefix and say which version they are.
[ "$("$prefix/bin/vorsetta-cli" --version)" = "vorsetta-cli $version" ] ||
    fail "vorsetta-cli --version printed something else"

# Every manual page renders without a warning and names every option its program's --help
# names, so the two cannot drift apart unnoticed.
check_page() {
    local page="$1" program="$2" rendered warnings option
    warnings="$(LC_ALL=C MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || fail "$page renders with warnings: $warnings"
    rendered="$(LC_ALL=C MANWIDTH=80 MANPAGER=cat man -l "$page" 2>/dev/null)"
    for option in $("$program" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
        grep -qF -- "$option" <<<"$rendered" || fail "$page does not mention $option"
    done
}
check_page "$prefix/share/man/man1/vorsetta-cli.1.gz" "$prefix/bin/vorsetta-cli"

[ "$gui" = ON ] || exit 0
[ "$("$prefix/bin/vorsetta" --version)" = "vorsetta $version" ] ||
    fail "vorsetta --version printed something else"
check_page "$prefix/share/man/man1/vorsetta.1.gz" "$prefix/bin/vorsetta"

entry="$prefix/share/applications/vorsetta.desktop"
report="$(desktop-file-validate "$entry" 2>&1)" || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
exec_program="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")"
[ -x "$prefix/bin/$exec_program" ] || fail "the entry starts $exec_program, which is not installed"
icon="$(sed -n 's/^Icon=//p' "$entry")"
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no icon named $icon"

metainfo="$prefix/share/metainfo/com.brennick.Vorsetta.metainfo.xml"
report="$(appstreamcli validate --no-net "$metainfo" 2>&1)" || fail "appstreamcli: $report"
grep -qF '<launchable type="desktop-id">vorsetta.desktop</launchable>' "$metainfo" ||
    fail "the metainfo does not launch the installed desktop entry"
echo "installed tree, desktop entry, metainfo and manual pages are as they should be"
