#!/usr/bin/env bash
# hygroconv's bash completion in a real bash with bash-completion loaded: the completion function
# is driven as bash drives it on Tab (COMP_WORDS, COMP_CWORD, COMP_LINE, COMP_POINT) and what it
# offers is checked against what hygroconv itself says, so that an option added to hygroconv and
# not to the completion fails here: the subcommands and the options of each from `hygroconv
# [SUBCOMMAND] --help`, the values of every option that lists them there ({a,b}), the line
# pressures from hygroconv's refusal of one that is not among them, paths for FILE and -o, folders
# for DIR, and nothing for any other value (a number). Exits 77 (skipped) without bash-completion.
#
#   completion_test.sh COMPLETION_FILE HYGROCONV
completion=$1
hygroconv=$(realpath "$2")
bash_completion=/usr/share/bash-completion/bash_completion
[[ -f $bash_completion ]] || { echo "completion: bash-completion is not installed"; exit 77; }

# shellcheck source=/dev/null
source "$bash_completion"
# shellcheck source=/dev/null
source "$completion"
failures=0
check() {  # WHAT EXPECTED ACTUAL: both lists of words, compared as sets
    local expected actual
    expected=$(tr ' ' '\n' <<<"$2" | sed '/^$/d' | sort -u | tr '\n' ' ')
    actual=$(tr ' ' '\n' <<<"$3" | sed '/^$/d' | sort -u | tr '\n' ' ')
    if [[ "$expected" != "$actual" ]]; then
        echo "completion: $1: expected [$expected], offered [$actual]"
        failures=$((failures + 1))
    fi
}

# offer WORD...: what the completion offers for the last WORD (the one being typed) after the
# ones before it, as words separated by blanks. A "=" stands alone, as bash splits it.
offer() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=
    local word previous=
    for word in "$@"; do
        if [[ -n $COMP_LINE && $word != "=" && $previous != "=" ]]; then COMP_LINE+=" "; fi
        COMP_LINE+=$word
        previous=$word
    done
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _hygroconv hygroconv "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    echo "${COMPREPLY[*]}"
}

registered=$(complete -p hygroconv 2>&1)
check "complete -p hygroconv" "complete -F _hygroconv hygroconv" "$registered"

# The section of a --help text that follows TITLE, up to the next empty line.
section() {  # TITLE
    awk -v title="$1" '$0 == title {on = 1; next} on && /^$/ {exit} on'
}
# From the Options section: "NAME[,NAME] TYPE" for every option, its TYPE empty for a flag.
# CLI11 writes a value's type in capitals (VALUE, FILE, TEXT:{a,b}=a) and a flag's description
# after it.
options_of() {  # HELP_TEXT
    section "Options:" <<<"$1" | awk '/^  -/ {
        type = ($2 ~ /^[A-Z][A-Z_]*([:=]|$)/) ? $2 : ""
        print $1, type
    }'
}

top_help=$("$hygroconv" --help)
subcommands=$(section "Subcommands:" <<<"$top_help" | awk '/^  [a-z]/ {print $1}' | tr '\n' ' ')
[[ -n $subcommands ]] || { echo "completion: no subcommands in hygroconv --help"; exit 1; }
check "subcommands" "$subcommands" "$(offer hygroconv '')"
check "subcommands starting with n" "natgas" "$(offer hygroconv n)"
check "hygroconv's own options" "$(options_of "$top_help" | cut -d' ' -f1 | tr ',' ' ')" \
    "$(offer hygroconv -)"

# The 27 line pressures, as hygroconv lists them when it refuses another.
pressures=$("$hygroconv" natgas --psig 7 2>&1 | sed -n 's/.*is not one of the line pressures //p' |
    tr -d ',')
[[ $(wc -w <<<"$pressures") -eq 27 ]] || { echo "completion: no list of line pressures: $pressures"; exit 1; }

# Paths, in a folder of their own: a file and a folder.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
touch rows.csv
mkdir tables

for sub in $subcommands; do
    help=$("$hygroconv" "$sub" --help)
    options=$(options_of "$help")
    check "$sub's options" "$(cut -d' ' -f1 <<<"$options" | tr ',' ' ')" "$(offer hygroconv "$sub" -)"
    check "$sub FILE" "rows.csv tables" "$(offer hygroconv "$sub" '')"
    while read -r names type; do
        [[ -n $type ]] || continue
        case $type in
            *{*}*) expected=$(sed 's/.*{\(.*\)}.*/\1/' <<<"$type" | tr ',' ' ') ;;
            *PSIG*) expected=$pressures ;;
            FILE) expected="rows.csv tables" ;;
            DIR) expected="tables" ;;
            *) expected= ;;
        esac
        for option in ${names//,/ }; do
            check "$sub $option ($type)" "$expected" "$(offer hygroconv "$sub" "$option" '')"
        done
        check "$sub ${names##*,}=" "$expected" "$(offer hygroconv "$sub" "${names##*,}" = '')"
    done <<<"$options"
done
# The typed beginning of a value narrows the offer.
check "rh --pressure-unit b" "bara barg" "$(offer hygroconv rh --pressure-unit b)"

if [[ $failures -gt 0 ]]; then
    echo "completion: $failures failed"
    exit 1
fi
echo "completion: subcommands, options and values agree with hygroconv --help"
