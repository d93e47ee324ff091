#!/usr/bin/env bash
# Runs the comma-locale window and library tests in a real German locale. The locale is generated
# for this run into a temporary folder that only this run reads (LOCPATH), so the machine's own
# locales and settings stay as they are. Exits 77 (skipped) when the locale sources are not
# installed.
#
#   comma_locale.sh TEST_BINARY
set -uo pipefail
binary=$1
command -v localedef >/dev/null || { echo "comma_locale: localedef is not installed"; exit 77; }
[[ -e /usr/share/i18n/locales/de_DE ]] || {
    echo "comma_locale: no de_DE locale source (Debian package locales)"
    exit 77
}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
localedef -i de_DE -f UTF-8 "$dir/de_DE.UTF-8" || { echo "comma_locale: localedef failed"; exit 1; }
LOCPATH=$dir LC_ALL=de_DE.UTF-8 HYGRO_EXPECT_COMMA_LOCALE=1 \
    "$binary" --gtest_filter='CommaLocaleWindowTest.*:CommaLocaleLibraryTest.*'
