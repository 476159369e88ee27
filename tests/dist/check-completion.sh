#!/usr/bin/env bash
# Drives the bash completion of sorvatgen as readline would and compares what it offers.
#   check-completion.sh BASH_COMPLETION_SCRIPT COMPLETION_FILE SORVATGEN
set -uo pipefail
framework=$(realpath "$1") completion=$(realpath "$2") sorvatgen=$(realpath "$3")
source "$(dirname "$0")/HelpOptions.sh"

# shellcheck disable=SC1090
source "$framework"
# shellcheck disable=SC1090
source "$completion"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
mkdir sub
touch a.SvT 'my work.SvT' upper.SVT notes.txt

failures=0

# The sorted words the completion offers for a command line whose cursor stands at its end.
offered() {
    local line=$1
    COMP_LINE=$line
    COMP_POINT=${#line}
    # Words as bash splits them: blanks separate, and "=" is a word of its own (it is in COMP_WORDBREAKS).
    local spaced=${line//=/ = }
    read -r -a COMP_WORDS <<<"$spaced"
    [[ $line == *' ' ]] && COMP_WORDS+=('')
    [[ $line == *= ]] && COMP_WORDS+=('')
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _sorvatgen sorvatgen "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    ((${#COMPREPLY[@]})) && printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd '|'
}

expect() {
    local line=$1 want=$2 got
    got=$(offered "$line")
    if [[ $got != "$want" ]]; then
        echo "FAIL: '$line' offers [$got], expected [$want]"
        failures=$((failures + 1))
    fi
}

documents='a.SvT|my work.SvT|sub|upper.SVT'
expect 'sorvatgen --eol ' 'cr|crlf|lf'
expect 'sorvatgen --eol c' 'cr|crlf'
expect 'sorvatgen --eol=l' 'lf'
expect 'sorvatgen -n 3 --letters ' 'both|lower|off|upper'
expect 'sorvatgen --letters=b' 'both'
expect 'sorvatgen --digits ' 'off|on'
expect 'sorvatgen --symbols o' 'off|on'
expect 'sorvatgen --first-letter of' 'off'
expect 'sorvatgen --no-repeat ' 'off|on'
expect 'sorvatgen --require ' 'digit|letter|none|symbol'
expect 'sorvatgen --require letter,' 'letter,digit|letter,symbol'
expect 'sorvatgen --require=digit,letter,s' 'digit,letter,symbol'
expect 'sorvatgen --require digit,letter,symbol,' ''
expect 'sorvatgen -n ' ''
expect 'sorvatgen --length 1' ''
expect 'sorvatgen --forbid ' ''
expect 'sorvatgen ' "$documents"
expect 'sorvatgen -n 5 m' 'my work.SvT'
expect 'sorvatgen --save ' "$documents"
expect 'sorvatgen --save=a' 'a.SvT'
expect 'sorvatgen -o ' 'a.SvT|my work.SvT|notes.txt|sub|upper.SVT'
expect 'sorvatgen --output n' 'notes.txt'
expect 'sorvatgen --sy' '--symbol-set|--symbols'
expect 'sorvatgen -- -' ''
expect 'sorvatgen -- ' "$documents"
# Domains come from the database of the sorvatgen being completed.
PATH="$(dirname "$sorvatgen"):$PATH"
expect 'sorvatgen --site apple.c' 'apple.com'
expect 'sorvatgen -n 3 --site=Apple.c' 'apple.com'
expect 'sorvatgen --print-site-rules appl' "$("$sorvatgen" --list-sites | grep '^appl' | paste -sd '|')"
expect 'sorvatgen --site-rules ' ''
expect 'sorvatgen --words 6 --word-case ' 'lower|title|upper'
expect 'sorvatgen --word-case=t' 'title'
expect 'sorvatgen --words 6 --list ' 'en|ja'
expect 'sorvatgen --list=j' 'ja'
expect 'sorvatgen --words 6 --ka' '--kana'
expect 'sorvatgen --words ' ''
expect 'sorvatgen --words 6 --separator ' ''
expect 'sorvatgen --wordlist n' 'notes.txt'

# Every option of --help, and nothing else, is offered for a lone dash.
want=$(HelpOptions "$sorvatgen" | paste -sd '|')
[[ -n $want ]] || { echo "FAIL: no options read from sorvatgen --help"; failures=$((failures + 1)); }
expect 'sorvatgen -' "$want"

if ((failures)); then
    echo "$failures completion case(s) failed"
    exit 1
fi
echo "completion offers what sorvatgen accepts"
