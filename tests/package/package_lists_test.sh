#!/usr/bin/env bash
# The README's two lists of Debian packages (to build and run; for the tests, `--test`) name
# exactly the packages that scripts/install-deps.sh installs, so neither drifts from the other.
#
#   package_lists_test.sh SOURCE_DIR
set -uo pipefail
source=$1
# The names in backticks of the README's list item that starts with PREFIX, over its lines.
readme_list() {  # PREFIX
    awk -v prefix="$1" 'index($0, prefix) == 1 {on = 1} on && /^(- |[^ ])/ && index($0, prefix) != 1 {exit}
        on {print}' "$source/README.md" | grep -o '`[^`]*`' | tr -d '`' | grep -vx -- '--test' | sort
}
build_readme=$(readme_list "- to build and run:")
test_readme=$(readme_list "- for the tests and benchmarks")
build_script=$("$source/scripts/install-deps.sh" --list | sort)
test_script=$(comm -13 <(echo "$build_script") <("$source/scripts/install-deps.sh" --list --test | sort))
status=0
for kind in build test; do
    readme=${kind}_readme script=${kind}_script
    if [[ -z ${!readme} || "${!readme}" != "${!script}" ]]; then
        echo "package lists: the README's $kind list and install-deps.sh differ (< README, > script):"
        diff <(echo "${!readme}") <(echo "${!script}")
        status=1
    fi
done
[[ $status -eq 0 ]] && echo "package lists: the README names what install-deps.sh installs"
exit $status
