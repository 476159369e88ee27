#!/usr/bin/env bash
# check-links.sh PROGRAM...: each program loads only libsodium and the C and C++ runtimes (and, in a sanitizer
# build, the sanitizers' runtimes): no Qt, no ICU, nothing else a server would have to install for it.
set -euo pipefail
allowed='^(linux-vdso|linux-gate|ld-linux[-.a-z0-9_]*|libc|libm|libstdc\+\+|libgcc_s|libsodium|libpthread|libdl|librt|libasan|libubsan)\.so'
status=0
for program in "$@"; do
    if ! listing=$(ldd "$program" 2>&1); then
        echo "FAIL: ldd cannot list $program: $listing" >&2
        status=1
        continue
    fi
    while read -r name _; do
        [ -n "$name" ] || continue
        base=${name##*/}
        if ! [[ $base =~ $allowed ]]; then
            echo "FAIL: $program loads $base" >&2
            status=1
        fi
    done <<<"$listing"
done
exit $status
