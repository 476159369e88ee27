#!/usr/bin/env bash
# Installs the Debian package on this machine as a user would, checks the programs, the manual pages, the
# completion and the desktop integration, purges the package again and checks that none of its files stays.
# Run as root, after scripts/package.sh:
#   dist/debian/check-package.sh [PACKAGE.deb [BUILD_DIR]]
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${2:-$top/build-package}
deb=$(realpath "${1:-$(ls "$build"/sorvat_*_amd64.deb 2>/dev/null | head -1)}") || exit 2
app_id=example.tarvix.Sorvat
mime_type=application/x-sorvat-settings

[ "$(id -u)" -eq 0 ] || { echo "run as root" >&2; exit 2; }
[ -f "$deb" ] || { echo "no package: run scripts/package.sh first" >&2; exit 2; }
if dpkg-query -W -f='${Status}' sorvat 2>/dev/null | grep -q 'ok installed'; then
    echo "sorvat is installed already; apt-get purge sorvat first" >&2
    exit 2
fi
# The checks' own tools: a window lister, and the MIME tool xdg-mime uses outside a desktop environment.
bash "$top/scripts/install-deps.sh" x11-utils libfile-mimeinfo-perl || exit 2

failures=0
step() { echo "== $*"; }
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
expect_eq() { [[ $2 == "$3" ]] && echo "ok: $1: $2" || fail "$1: got '$2', expected '$3'"; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A user of our own, with no preferences and no associations of their own.
export HOME=$scratch/home
mkdir -p "$HOME"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CURRENT_DESKTOP

step "apt-get install $deb"
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q "$deb" || exit 1
mapfile -t installed < <(dpkg -L sorvat)
installed_files=()
for f in "${installed[@]}"; do
    [[ -f $f || -L $f ]] && installed_files+=("$f")
done
printf '%s\n' "${installed_files[@]}"
dpkg-query -W -f='Depends: ${Depends}\nRecommends: ${Recommends}\n' sorvat

step "cmake --install installs the same files"
DESTDIR=$scratch/destdir cmake --install "$build" --prefix /usr >/dev/null || fail "cmake --install"
diff <(cd "$scratch/destdir" && find . ! -type d | sed 's|^\.||' | sort) \
    <(printf '%s\n' "${installed_files[@]}" | sort) && echo "ok: the same ${#installed_files[@]} files" ||
    fail "the package and cmake --install differ"

step "sorvatgen"
expect_eq "command -v sorvatgen" "$(command -v sorvatgen)" /usr/bin/sorvatgen
version=$(sorvatgen -V) && echo "sorvatgen -V: $version" || fail "sorvatgen -V"
[[ $version == *"$(dpkg-query -W -f='${Version}' sorvat)"* ]] || fail "sorvatgen -V does not say the package's version"
expect_eq "passwords of sorvatgen -n 3 -l 12" "$(sorvatgen -n 3 -l 12 | grep -c '^.\{12\}$')" 3
sorvatgen -l 16 --symbols on --save "$scratch/rules.SvT" || fail "sorvatgen --save"

step "manual pages and completion"
for page in sorvat sorvatgen; do
    expect_eq "man -w $page" "$(man -w "$page")" "/usr/share/man/man1/$page.1.gz"
    MANWIDTH=80 man "$page" 2>&1 | grep -q "^NAME" || fail "man $page renders nothing"
done
completion=$(bash -c 'source /usr/share/bash-completion/bash_completion; _completion_loader sorvatgen; complete -p sorvatgen')
expect_eq "bash loads the completion" "$completion" "complete -F _sorvatgen sorvatgen"

step "desktop integration"
desktop=/usr/share/applications/$app_id.desktop
desktop-file-validate "$desktop" && echo "ok: desktop-file-validate $desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
expect_eq "xdg-mime query filetype" "$(xdg-mime query filetype "$scratch/rules.SvT")" "$mime_type"
expect_eq "xdg-mime query filetype (GNOME)" \
    "$(XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$scratch/rules.SvT")" "$mime_type"
expect_eq "xdg-mime query default" "$(xdg-mime query default "$mime_type")" "$app_id.desktop"
gio mime "$mime_type" | tee "$scratch/gio-mime"
grep -q "Default application for .$mime_type.: $app_id.desktop" "$scratch/gio-mime" ||
    fail "gio does not name $app_id.desktop the default for $mime_type"

step "sorvat from the desktop entry, under Xvfb"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
echo "Exec=$exec_line"
# gio launches the entry as a file manager does, with the document for %f; the window's caption is the document's
# path.
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    desktop=$1 doc=$2 shot=$3
    gio launch "$desktop" "$doc" &
    for _ in $(seq 1 40); do
        window=$(xwininfo -root -tree | grep -F "$doc - Sorvat\"" | awk "{print \$1}")
        [ -n "$window" ] && break
        sleep 0.5
    done
    [ -n "$window" ] || { echo "no window with the caption $doc - Sorvat"; xwininfo -root -tree; exit 1; }
    echo "window $window: $doc - Sorvat"
    sleep 1
    import -window root "$shot"
    pid=$(xprop -id "$window" _NET_WM_PID | awk "{print \$3}")
    tr "\0" " " </proc/$pid/cmdline; echo
    kill "$pid"
' _ "$desktop" "$scratch/rules.SvT" "$build/check-window.png" || fail "sorvat did not start from $desktop"
echo "screenshot: $build/check-window.png"

step "Debian's triggers updated the caches"
[ -f /usr/share/mime/$mime_type.xml ] && echo "ok: /usr/share/mime/$mime_type.xml" || fail "MIME database not updated"
grep -q "$mime_type=.*$app_id.desktop" /usr/share/applications/mimeinfo.cache && echo "ok: mimeinfo.cache" ||
    fail "desktop database not updated"

step "the test suite beside the installed package"
# The tests keep to their own folders, so an installed Sorvat changes none of their results. They need the test
# build (bash scripts/build.sh test), which this check does not make.
if [ -f "$top/build-test/CTestTestfile.cmake" ]; then
    (cd "$top/build-test" && QT_QPA_PLATFORM=offscreen ctest --parallel "$(nproc)" --timeout 600 >"$scratch/ctest.log" 2>&1) &&
        echo "ok: $(grep -E '^[0-9]+% tests passed' "$scratch/ctest.log")" ||
        { tail -n 30 "$scratch/ctest.log"; fail "the test suite fails with the package installed"; }
else
    echo "skipped: no test build in $top/build-test"
fi

step "apt-get purge sorvat"
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 purge -y -q sorvat || fail "apt-get purge"
left=()
for f in "${installed[@]}"; do
    # Folders of the package's own; shared folders (/usr/bin, share/applications, ...) belong to others too.
    if [[ -f $f || -L $f ]] || { [[ -d $f ]] && ! dpkg -S "$f" >/dev/null 2>&1; }; then
        left+=("$f")
    fi
done
((${#left[@]} == 0)) && echo "ok: none of the ${#installed[@]} paths of the package stays" ||
    fail "left behind: ${left[*]}"
[ ! -e /usr/share/mime/$mime_type.xml ] || fail "the MIME database still knows $mime_type"
! grep -q "$app_id" /usr/share/applications/mimeinfo.cache 2>/dev/null || fail "mimeinfo.cache still names $app_id"
dpkg-query -W -f='${Status}\n' sorvat 2>/dev/null | grep -q 'not-installed' || [[ -z $(dpkg-query -W sorvat 2>/dev/null) ]] ||
    fail "dpkg still lists sorvat: $(dpkg-query -W -f='${Status}' sorvat)"

if ((failures)); then
    echo "package check: $failures failure(s)"
    exit 1
fi
echo "package check passed"
