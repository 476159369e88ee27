#!/usr/bin/env bash
# Checks the arrows between the rooms of a source tree: every #include "..." of our own, and every header a form's
# custom widget names, names its room from the tree's top ("engine/site/SiteRules.h"), and that room is one the
# includer's room may use, as the tree's layers.txt says. A room may hold rooms of its own ("engine/random", the
# folder engine/random): a file belongs to the innermost room that holds it, an arrow to a room reaches the rooms
# inside it too, and an arrow that leaves a room must be allowed at every room it leaves ("engine/batch" may include
# common only when engine may). A file's own header beside it and Qt's generated companions of a file (ui_*.h, *.moc)
# are the exceptions. A folder below the top with a layers.txt of its own is another tree (a test fixture) and is
# left out. Fails listing each wrong include as file:line: what is wrong.
#   check-layering.sh TREE
set -euo pipefail
tree=${1:?usage: check-layering.sh TREE}
cd "$tree"
[ -f layers.txt ] || { echo "$tree/layers.txt: missing" >&2; exit 2; }

nested=$(find . -mindepth 2 -name layers.txt -printf '%h/\n' | sed 's|^\./||')
rooms=$(awk '{ sub(/#.*/, "") } /:/ { sub(/:.*/, ""); gsub(/[ \t]/, ""); print }' layers.txt)
for room in $rooms; do
    [ -d "$room" ] || { echo "layers.txt: room $room has no folder" >&2; exit 1; }
done
sources=()
while IFS= read -r -d '' f; do
    f=${f#./}
    skip=
    for n in $nested; do [[ $f == "$n"* ]] && skip=1; done
    [ -n "$skip" ] || sources+=("$f")
done < <(for room in $rooms; do
    find "./$room" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.inc' -o -name '*.c' -o -name '*.cc' \
        -o -name '*.cpp' -o -name '*.ui' \) -print0
done | sort -zu)
((${#sources[@]})) || { echo "no sources under the rooms of layers.txt" >&2; exit 1; }

awk '
    # The innermost room that holds path (a file, or a folder when whole is set); empty when none does.
    function RoomOf(path, whole,    parts, n, i, candidate) {
        n = split(path, parts, "/")
        if (!whole) n--
        for (; n > 0; n--) {
            candidate = parts[1]
            for (i = 2; i <= n; i++) candidate = candidate "/" parts[i]
            if (candidate in known) return candidate
        }
        return ""
    }
    function Parent(room) { return room ~ /\// ? substr(room, 1, match(room, /\/[^\/]*$/) - 1) : "" }
    function Inside(room, outer) { return room == outer || index(room, outer "/") == 1 }
    # An arrow from a to room, or to a room that holds it.
    function May(a, room) {
        for (; room != ""; room = Parent(room)) if ((a, room) in may) return 1
        return 0
    }
    # The room the include from "from" to "to" leaves without leave; empty when every room it leaves allows it.
    function Refuser(from, to,    a) {
        for (a = from; a != "" && !Inside(to, a); a = Parent(a)) if (!May(a, to)) return a
        return ""
    }
    FNR == NR {
        sub(/#.*/, "")
        if (index($0, ":") == 0) next
        room = substr($0, 1, index($0, ":") - 1); gsub(/[ \t]/, "", room)
        known[room] = 1
        n = split(substr($0, index($0, ":") + 1), uses, /[ \t]+/)
        for (i = 1; i <= n; i++) if (uses[i] != "") may[room, uses[i]] = 1
        next
    }
    FNR == 1 {
        file = FILENAME
        from = RoomOf(file, 0)
        base = file; sub(/.*\//, "", base); stem = base; sub(/\.[^.]*$/, "", stem)
        dir = file; sub(/\/[^\/]*$/, "", dir)
    }
    {
        included = ""
        if (match($0, /^[ \t]*#[ \t]*include[ \t]*"[^"]+"/)) {
            included = substr($0, RSTART, RLENGTH); sub(/^[^"]*"/, "", included); sub(/"$/, "", included)
        } else if (match($0, /<header>[^<]+<\/header>/)) {
            included = substr($0, RSTART + 8, RLENGTH - 17)
        } else next
        if (index(included, "/") == 0) {
            if (included ~ /^ui_.*\.h$/ || included ~ /\.moc$/) next
            istem = included; sub(/\.[^.]*$/, "", istem)
            if (istem == stem && (getline dummy < (dir "/" included)) >= 0) { close(dir "/" included); next }
            printf "%s:%d: \"%s\" names no room (write it from the top: \"room/%s\")\n", file, FNR, included, included
            bad = 1; next
        }
        to = RoomOf(included, 0)
        if (to == from) next
        if (to == "") {
            to = included; sub(/\/.*/, "", to)
            printf "%s:%d: \"%s\": %s is no room of layers.txt\n", file, FNR, included, to; bad = 1
        } else if ((refuser = Refuser(from, to)) != "") {
            printf "%s:%d: \"%s\": %s may not include %s\n", file, FNR, included, refuser, to; bad = 1
        }
    }
    END {
        if (bad) { print "includes against layers.txt"; exit 1 }
        print "every include keeps to layers.txt"
    }
' layers.txt "${sources[@]}"
