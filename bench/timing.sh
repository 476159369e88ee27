# Timing helpers the bench scripts source.

# Elapsed seconds of one run, timed by the shell to the microsecond.
elapsed() {
    local start end
    start=$EPOCHREALTIME
    "$@" >/dev/null
    end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }'
}

# The lesser of two times; the second may be empty (no time yet).
lesser() { awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a < b) ? a : b }'; }
