#!/usr/bin/env bash
# The installer and the uninstaller in a scratch wine prefix of their own, on an X display (run it under xvfb-run):
# a silent install puts the files and keys in place; the installed sorvatgen runs; the installed window, driven by
# real keys, sets the file association and cleans up the program's key; a silent uninstall then leaves no file and no
# key of ours, and the user's own document where it was.
#   installer-test.sh SETUP.EXE SCRATCH-FOLDER
set -euo pipefail
setup=$(realpath "$1")
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
export WINEPREFIX=$scratch/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
# A registry key's default or named value as `wine reg query` prints it; empty when the key or value is absent.
value_of() {
    local key=$1 name=${2:-}
    local args=(/ve)
    [ -z "$name" ] || args=(/v "$name")
    wine reg query "$key" "${args[@]}" 2>/dev/null | tr -d '\r' | sed -n 's/^ *[^ ]* *REG_[A-Z_]* *//p' | head -1
}
has_key() { wine reg query "$1" >/dev/null 2>&1; }
# Every key of the prefix's registry and every file under drive_c, for comparing before and after.
snapshot() {
    wineserver -w
    cat "$WINEPREFIX"/user.reg "$WINEPREFIX"/system.reg | sed -n 's/^\[\(.*\)\] [0-9]*$/\1/p' | sort -u >"$1.keys"
    (cd "$WINEPREFIX/drive_c" && find . -print | sort) >"$1.files"
}
ours='sorvat|tarvix|\.svt|org\.sorvat'

wine wineboot -i >/dev/null 2>&1
wineserver -w
profile=$(wine cmd /c 'echo %USERPROFILE%' 2>/dev/null | tr -d '\r')
unix_of() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }
home=$(unix_of "$profile")
installed="$home/AppData/Local/Programs/Sorvat"
mkdir -p "$home/Documents"
snapshot "$scratch/before"

# Silent install, per user.
wine "$(winepath -w "$setup")" /S
wineserver -w
for file in sorvat.exe sorvatgen.exe sorvat-host.exe sorvicon.dll sorvat.HLP sorvat_en.HLP uninstall.exe \
    org.sorvat.host.chromium.json org.sorvat.host.firefox.json LICENSE THIRD-PARTY.txt qt6-base-copyright.txt \
    extension/chromium/manifest.json extension/firefox/manifest.json; do
    [ -f "$installed/$file" ] || fail "not installed: $file"
done
[ -f "$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Sorvat.lnk" ] || fail "no Start-menu entry"
uninstall='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Sorvat'
[ "$(value_of "$uninstall" DisplayName)" = Sorvat ] || fail "installed-programs entry: no name"
[ "$(value_of "$uninstall" DisplayVersion)" != "" ] || fail "installed-programs entry: no version"
[ "$(value_of "$uninstall" Publisher)" = TarVix ] || fail "installed-programs entry: no publisher"
[[ "$(value_of "$uninstall" UninstallString)" == *'uninstall.exe"' ]] || fail "installed-programs entry: no command"
host_key='HKCU\Software\Google\Chrome\NativeMessagingHosts\org.sorvat.host'
[[ "$(value_of "$host_key")" == *'org.sorvat.host.chromium.json' ]] || fail "the browser host is not registered"

# The installed command line, and a document of the user's own, which the uninstaller must leave.
installed_win=$(winepath -w "$installed" | tr -d '\r')
lines=$(wine "$installed_win\\sorvatgen.exe" -n 3 -l 20 | tr -d '\r' | grep -c '^.\{20\}$' || true)
[ "$lines" = 3 ] || fail "installed sorvatgen printed $lines passwords of 20, not 3"
wine "$installed_win\\sorvatgen.exe" -l 12 --save "$profile\\Documents\\mine.SvT" >/dev/null
[ -f "$home/Documents/mine.SvT" ] || fail "sorvatgen did not save the user's document"

# The installed window, by keys: Tools (left of Help) -> set the association; Help -> About -> clean-up -> Yes.
wine reg add 'HKCU\Software\TarVix\Sorvat' /v Left /d behind /f >/dev/null 2>&1
wine "$installed_win\\sorvat.exe" &
window=""
for _ in $(seq 60); do
    window=$(xdotool search --name ' - Sorvat$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 1
done
if [ -z "$window" ]; then
    fail "the installed window did not appear"
else
    # Keys go to the newest window the program shows (a dialog above the main window), as a user's would.
    keys() {
        local top
        top=$(xdotool search --onlyvisible --name '.+' 2>/dev/null | tail -1)
        xdotool windowfocus --sync "${top:-$window}" 2>/dev/null || true
        xdotool key --delay 300 "$@"
    }
    # A slow machine answers a key later, never differently: each effect is awaited, up to 30 s.
    eventually() {
        for _ in $(seq 30); do
            "$@" && return 0
            sleep 1
        done
        return 1
    }
    value_is() { [ "$(value_of "$1")" = "$2" ]; }
    key_gone() { ! has_key "$1"; }
    shown() { xdotool search --onlyvisible --name '.+' 2>/dev/null | wc -l; }
    more_shown_than() { [ "$(shown)" -gt "$1" ]; }
    classes='HKCU\Software\Classes'
    keys alt+h Left r
    eventually value_is "$classes\.SvT" Sorvat_Config_File || fail "the window set no association"
    command="\"$installed_win\\sorvat.exe\" -o \"%1\""
    eventually value_is "$classes\Sorvat_Config_File\shell\open\command" "$command" ||
        fail "the open command is $(value_of "$classes\Sorvat_Config_File\shell\open\command")"
    value_is "$classes\Sorvat_Config_File\DefaultIcon" "$installed_win\\sorvicon.dll, 1" ||
        fail "the document icon is $(value_of "$classes\Sorvat_Config_File\DefaultIcon")"
    # About: OK has the focus, the clean-up button is the next stop; Enter answers the question with its default, Yes.
    before=$(shown)
    keys alt+h a
    eventually more_shown_than "$before" || fail "the About box did not appear"
    before=$(shown)
    keys Tab space
    eventually more_shown_than "$before" || fail "the clean-up asked nothing"
    keys Return
    eventually key_gone 'HKCU\Software\TarVix' || fail "the About box's clean-up left the program's key"
    keys shift+Tab Return
    sleep 1
    keys alt+f x
fi
wineserver -w
[ -f "$installed/sorvat.INI" ] || fail "the window wrote no preferences beside itself"

# Silent uninstall: it runs from a copy of itself, so wait for every program of the prefix to end.
wine "$installed_win\\uninstall.exe" /S
wineserver -w
sleep 2
wineserver -w
snapshot "$scratch/after"

[ -e "$installed" ] && fail "left behind: $(cd "$installed" && find . -mindepth 1 | head -5 | tr '\n' ' ')"
[ -f "$home/Documents/mine.SvT" ] || fail "the uninstaller removed the user's document"
left_keys=$(comm -13 "$scratch/before.keys" "$scratch/after.keys" | grep -Ei "$ours" || true)
[ -z "$left_keys" ] || fail "keys left behind: $left_keys"
left_files=$(comm -13 "$scratch/before.files" "$scratch/after.files" | grep -Ei "$ours" | grep -v '/Documents/mine\.SvT$' || true)
[ -z "$left_files" ] || fail "files left behind: $left_files"
echo "new keys in the prefix that are wine's own: $(comm -13 "$scratch/before.keys" "$scratch/after.keys" | wc -l)"

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "installer test passed"
