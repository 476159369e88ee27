#!/usr/bin/env bash
# Installs the three Debian packages on this machine as a user would, each on its own where it can stand alone,
# checks the programs, the manual pages, the completion, the desktop integration and the browser extension's
# layout, purges each again and checks that none of its files stays. Run as root, after scripts/package.sh:
#   dist/debian/check-package.sh [BUILD_DIR]
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$top/build-package}") || exit 2
app_id=example.tarvix.Sorvat
mime_type=application/x-sorvat-settings
packages=(sorvatgen sorvat webext-sorvat)

[ "$(id -u)" -eq 0 ] || { echo "run as root" >&2; exit 2; }
declare -A deb
for package in "${packages[@]}"; do
    deb[$package]=$(ls "$build/${package}_"*_amd64.deb 2>/dev/null | head -1)
    [ -f "${deb[$package]}" ] || { echo "no $package package in $build: run scripts/package.sh first" >&2; exit 2; }
    if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
        echo "$package is installed already; apt-get purge ${packages[*]} first" >&2
        exit 2
    fi
done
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

apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"; }

# The files a package installed (not its folders), after it is installed.
declare -A listed
install_packages() {
    step "apt-get install $*"
    local files=()
    for package in "$@"; do files+=("${deb[$package]}"); done
    apt_get install -y -q "${files[@]}" || exit 1
    for package in "$@"; do
        mapfile -t "paths_${package//-/_}" < <(dpkg -L "$package")
        dpkg-query -W -f="$package Depends: \${Depends}\nRecommends: \${Recommends}\n" "$package"
        compare_with_cmake_install "$package"
    done
}

# cmake --install of the package's component installs the same files as the package.
compare_with_cmake_install() {
    local package=$1 component=$1
    [[ $package == webext-sorvat ]] && component=webext
    local -n paths="paths_${package//-/_}"
    local files=() f
    for f in "${paths[@]}"; do [[ -f $f || -L $f ]] && files+=("$f"); done
    rm -rf "$scratch/destdir"
    DESTDIR=$scratch/destdir cmake --install "$build" --prefix /usr --component "$component" >/dev/null ||
        fail "cmake --install --component $component"
    diff <(cd "$scratch/destdir" && find . ! -type d | sed 's|^\.||' | sort) <(printf '%s\n' "${files[@]}" | sort) &&
        echo "ok: $package: the same ${#files[@]} files as cmake --install --component $component" ||
        fail "$package and cmake --install --component $component differ"
}

# Purges a package and checks that nothing of it stays.
purge_package() {
    local package=$1
    local -n paths="paths_${package//-/_}"
    step "apt-get purge $package"
    apt_get purge -y -q "$package" || fail "apt-get purge $package"
    local left=() f
    for f in "${paths[@]}"; do
        # Folders of the package's own; shared folders (/usr/bin, share/applications, ...) belong to others too.
        if [[ -f $f || -L $f ]] || { [[ -d $f ]] && ! dpkg -S "$f" >/dev/null 2>&1; }; then
            left+=("$f")
        fi
    done
    ((${#left[@]} == 0)) && echo "ok: none of the ${#paths[@]} paths of $package stays" ||
        fail "left behind by $package: ${left[*]}"
    [[ -z $(dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -v not-installed) ]] ||
        fail "dpkg still lists $package: $(dpkg-query -W -f='${Status}' "$package")"
}

install_packages sorvatgen
step "sorvatgen on its own"
expect_eq "command -v sorvatgen" "$(command -v sorvatgen)" /usr/bin/sorvatgen
version=$(sorvatgen -V) && echo "sorvatgen -V: $version" || fail "sorvatgen -V"
[[ $version == *"$(dpkg-query -W -f='${Version}' sorvatgen)"* ]] || fail "sorvatgen -V does not say the package's version"
expect_eq "passwords of sorvatgen -n 3 -l 12" "$(sorvatgen -n 3 -l 12 | grep -c '^.\{12\}$')" 3
expect_eq "passwords of sorvatgen --site apple.com -n 2" "$(sorvatgen --site apple.com -n 2 | wc -l)" 2
expect_eq "passphrases of sorvatgen --words 4 -n 2" "$(sorvatgen --words 4 -n 2 | grep -c '^[a-z]*-[a-z]*-[a-z]*-[a-z]*$')" 2
sorvatgen -l 16 --symbols on --save "$scratch/rules.SvT" || fail "sorvatgen --save"
# A server's command line: no graphical library, nor Qt or ICU, nor the shared C++ runtime (README.Debian).
depends=$(dpkg-query -W -f='${Depends}' sorvatgen)
[[ $depends != *qt* && $depends != *icu* && $depends != *libstdc++* ]] && echo "ok: sorvatgen depends on $depends" ||
    fail "sorvatgen depends on more than libcrypt and the C runtime: $depends"
# --hash loads libcrypt by its soname when asked for: the package must bring it.
[[ $depends == *libcrypt1* ]] || fail "sorvatgen does not depend on libcrypt1: $depends"
expect_eq "yescrypt hash of sorvatgen --hash" "$(sorvatgen --hash yescrypt | cut -f2 | cut -c1-7)" '$y$j9T$'
linked=$(ldd /usr/bin/sorvatgen | awk '{print $1}' | tr '\n' ' ')
# libsodium is linked in, as the C++ runtime is (README.Debian).
[[ ! $linked =~ Qt|icu|libstdc|libsodium|libX|libGL ]] && echo "ok: sorvatgen loads $linked" || fail "sorvatgen loads $linked"
expect_eq "man -w sorvatgen" "$(man -w sorvatgen)" /usr/share/man/man1/sorvatgen.1.gz
MANWIDTH=80 man sorvatgen 2>&1 | grep -q "^NAME" || fail "man sorvatgen renders nothing"
completion=$(bash -c 'source /usr/share/bash-completion/bash_completion; _completion_loader sorvatgen; complete -p sorvatgen')
expect_eq "bash loads the completion" "$completion" "complete -F _sorvatgen sorvatgen"
purge_package sorvatgen

# The window brings the command line of the same version.
install_packages sorvatgen sorvat
expect_eq "sorvat's dependency on sorvatgen" \
    "$(dpkg-query -W -f='${Depends}' sorvat | grep -o 'sorvatgen (= [^)]*)')" \
    "sorvatgen (= $(dpkg-query -W -f='${Version}' sorvatgen))"
expect_eq "man -w sorvat" "$(man -w sorvat)" /usr/share/man/man1/sorvat.1.gz
MANWIDTH=80 man sorvat 2>&1 | grep -q "^NAME" || fail "man sorvat renders nothing"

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

purge_package sorvat
[ ! -e /usr/share/mime/$mime_type.xml ] || fail "the MIME database still knows $mime_type"
! grep -q "$app_id" /usr/share/applications/mimeinfo.cache 2>/dev/null || fail "mimeinfo.cache still names $app_id"
purge_package sorvatgen

# The extension and its host stand without the other two.
install_packages webext-sorvat
step "the browser extension's layout"
webext=/usr/share/webext/sorvat
host=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["path"])' \
    /etc/chromium/native-messaging-hosts/org.sorvat.host.json) || fail "no Chromium host manifest"
[ -f "$webext/manifest.json" ] && echo "ok: $webext/manifest.json" || fail "no $webext/manifest.json"
expect_eq "Chromium's extension link" "$(readlink -f /usr/share/chromium/extensions/sorvat)" "$webext"
firefox_copy="/usr/share/mozilla/extensions/{ec8030f7-c20a-464f-9b0e-13a3a9e97384}/sorvat@tarvix.example"
[[ -d $firefox_copy && ! -L $firefox_copy && -f $firefox_copy/manifest.json ]] &&
    echo "ok: Firefox's copy is a real folder" || fail "no real folder $firefox_copy with a manifest"
[[ $host == /* && -x $host ]] && echo "ok: the host is $host" || fail "the host manifest names '$host'"
expect_eq "the Firefox host manifest names the same host" \
    "$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["path"])' \
        /usr/lib/mozilla/native-messaging-hosts/org.sorvat.host.json)" "$host"
dpkg-query -W -f='${Conffiles}' webext-sorvat | grep -q /etc/chromium/native-messaging-hosts/org.sorvat.host.json &&
    echo "ok: the Chromium host manifest is a conffile" || fail "the Chromium host manifest is no conffile"
linked=$(ldd "$host" | awk '{print $1}' | tr '\n' ' ')
[[ ! $linked =~ Qt|icu|libstdc|libsodium ]] && echo "ok: the host loads $linked" || fail "the host loads $linked"
# One request as Chromium sends it: a native-order length, then the JSON.
reply=$(python3 -c '
import json, struct, subprocess, sys
request = json.dumps({"action": "generate", "host": "apple.com"}).encode()
out = subprocess.run([sys.argv[1], "chrome-extension://ddibehebffjccjoaajnpjbnkjilchhgb/"],
                     input=struct.pack("=I", len(request)) + request, capture_output=True).stdout
reply = json.loads(out[4:4 + struct.unpack("=I", out[:4])[0]])
print(reply["ok"], reply["rules"], reply["domain"], len(reply["password"]))' "$host")
expect_eq "the host answers for apple.com" "$reply" "True site apple.com 20"
purge_package webext-sorvat

if ((failures)); then
    echo "package check: $failures failure(s)"
    exit 1
fi
echo "package check passed"
