#!/usr/bin/env bash
# The AppStream metainfo passes the validator, names the desktop entry that is shipped beside it, and carries the
# project's version as its newest release.
#   check-metainfo.sh METAINFO_FILE DESKTOP_ENTRY VERSION
set -uo pipefail
metainfo=$1 desktop=$2 version=$3
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Hints the validator may give and why they stay: the home page's domain is a reserved example domain the
# validator does not know, and it has no https address.
accepted='cid-maybe-not-rdns|url-not-secure'
report=$(appstreamcli validate --no-net "$metainfo" 2>&1)
rc=$?
echo "$report"
((rc == 0)) || fail "appstreamcli validate exits with $rc"
unexpected=$(grep -E '^[EWI]: ' <<<"$report" | grep -Ev ": ($accepted) ")
[[ -z $unexpected ]] || fail "validator findings:"$'\n'"$unexpected"

id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo")
[[ $(basename "$desktop") == "$id.desktop" ]] || fail "component $id does not match the desktop entry $(basename "$desktop")"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "no launchable $id.desktop"
for lang in '' ' xml:lang="ja"'; do
    grep -q "<summary$lang>" "$metainfo" || fail "no summary${lang:- in English}"
    grep -q "<p$lang>" "$metainfo" || fail "no description${lang:- in English}"
done
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the project licence is not MIT"
for binary in sorvat sorvatgen; do
    grep -q "<binary>$binary</binary>" "$metainfo" || fail "$binary not provided"
done
mime=$(sed -n 's|.*<mediatype>\(.*\)</mediatype>.*|\1|p' "$metainfo")
grep -q "^MimeType=.*$mime;" "$desktop" || fail "the desktop entry does not open $mime"
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
[[ $newest == "$version" ]] || fail "newest release $newest, project version $version"

if ((failures)); then
    echo "$failures metainfo check(s) failed"
    exit 1
fi
echo "metainfo of $id is valid"
