#!/usr/bin/env bash
# The manual pages render without a warning, carry the project's version, and sorvatgen(1) lists exactly the
# options that `sorvatgen --help` lists.
#   check-manpages.sh MAN_FOLDER SORVATGEN VERSION
set -uo pipefail
man_folder=$1 sorvatgen=$2 version=$3
source "$(dirname "$0")/HelpOptions.sh"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for page in "$man_folder"/sorvat.1 "$man_folder"/sorvatgen.1; do
    name=$(basename "$page")
    warnings=$(groff -ww -z -man "$page" 2>&1) || fail "$name: groff exits with an error"
    [[ -z $warnings ]] || fail "$name: groff warns:"$'\n'"$warnings"
    # man-db filters through a seccomp sandbox that some containers refuse.
    rendered=$(MAN_DISABLE_SECCOMP=1 MANWIDTH=80 man -l "$page" 2>&1) || fail "$name: man -l fails: $rendered"
    grep -q '^NAME' <<<"$rendered" || fail "$name: man -l shows no NAME section"
    grep -Eq "^\.TH [A-Z]+ 1 [0-9-]+ \"Sorvat ${version//./\\.}\"" "$page" || fail "$name: not titled Sorvat $version"
done

# The OPTIONS section of the rendered page, tags at the standard indent of seven columns.
page_options=$(groff -man -Tascii -P-cbou "$man_folder/sorvatgen.1" 2>/dev/null |
    sed -n '/^OPTIONS/,/^[A-Z]/p' | grep -E '^ {7}-' | OptionNames)
help_options=$(HelpOptions "$sorvatgen")
[[ -n $help_options ]] || fail "no options read from sorvatgen --help"
if [[ $page_options != "$help_options" ]]; then
    fail "sorvatgen(1) and sorvatgen --help list different options:"$'\n'"$(diff <(echo "$page_options") \
        <(echo "$help_options") | grep '^[<>]' | sed 's/^</only in sorvatgen(1):/; s/^>/only in --help:/')"
fi

if ((failures)); then
    echo "$failures manual page check(s) failed"
    exit 1
fi
echo "manual pages are clean and sorvatgen(1) lists the $(wc -l <<<"$help_options") options of --help"
