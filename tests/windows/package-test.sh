#!/usr/bin/env bash
# The Windows setup and zip, under Wine (64-bit) in a Wine prefix of their own: installs the setup
# silently, checks the files, the Start-menu entry, the entry in the list of installed programs,
# "Abrir con Rumbex" for .dat and .csv and PATH, runs the installed rumbex-cli.exe, installs again over it with the PATH and desktop
# options, uninstalls and checks that exactly what was installed is gone; then runs rumbex-cli.exe
# from the unpacked zip. The programs checked are those the Windows build made.
# Usage: tests/windows/package-test.sh WINDOWS_BUILD FIXTURES
set -euo pipefail
build=$(cd "$1" && pwd)
fixtures=$(cd "$2" && pwd)

fail() { echo "windows-package-test: $*" >&2; exit 1; }
say() { echo "windows-package-test: $*"; }

setup=$(ls "$build"/rumbex-*-win64-setup.exe 2>/dev/null | head -1)
zip=$(ls "$build"/rumbex-*-win64.zip 2>/dev/null | head -1)
[ -n "$setup" ] && [ -n "$zip" ] || fail "no setup or zip in $build (make windows-package)"
version=${setup##*/rumbex-}
version=${version%-win64-setup.exe}
programs=()
for program in portada rumbex rumbex-cli; do
    [ -f "$build/bin/$program.exe" ] && programs+=("$program.exe")
done
files=("${programs[@]}" rumbex.html LICENSE.txt)
say "$setup, $zip: ${files[*]}"

# The shortcuts stay inside the prefix: Wine makes no menu entries in the Linux desktop.
export WINEPREFIX=$build/wine-setup WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d"
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
drive_c=$WINEPREFIX/drive_c
target='C:\Program Files\rumbex'
installed=$drive_c/Program\ Files/rumbex
start_menu=$drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Rumbex.lnk
desktop=$drive_c/users/Public/Desktop/Rumbex.lnk
uninst_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\rumbex'
env_key='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A prefix that an interrupted run left with rumbex in it is made again.
if [ -e "$installed" ] || [ -e "$start_menu" ]; then
    say "a rumbex is left in $WINEPREFIX from an earlier run: making the prefix again"
    rm -rf "$WINEPREFIX"
fi
"$wine" cmd /c exit 2>/dev/null || true

# One value of a registry key in the 64-bit view, without Windows' line end; fails if missing.
reg_value() {
    "$wine" reg query "$1" /v "$2" /reg:64 2>/dev/null | tr -d '\r' |
        awk -v name="$2" 'BEGIN { found = 1 }
            { line = $0; sub(/^ +/, "", line); n = index(line, "    "); if (n == 0) next
              if (tolower(substr(line, 1, n - 1)) != tolower(name)) next
              line = substr(line, n + 4); n = index(line, "    ")
              print (n ? substr(line, n + 4) : ""); found = 0 }
            END { exit found }'
}
# A key's default value, without Windows' line end; fails if it has none (reg shows that one as
# "(value not set)").
reg_default() {
    "$wine" reg query "$1" /ve /reg:64 2>/dev/null | tr -d '\r' |
        awk 'BEGIN { found = 1 }
             /REG_[A-Z_]+/ { sub(/^.*REG_[A-Z_]+ +/, "")
                             if ($0 != "(value not set)") { print; found = 0 } }
             END { exit found }'
}
has_key() { "$wine" reg query "$1" /reg:64 >/dev/null 2>&1; }
set_path() {
    "$wine" reg add "$env_key" /v PATH /t REG_EXPAND_SZ /d "$1" /f /reg:64 >/dev/null 2>&1 ||
        fail "cannot set PATH in the prefix"
}
# Runs a setup or an uninstaller and waits for every program it started to end (the uninstaller
# runs a copy of itself and returns at once).
run_and_wait() {
    "$wine" "$@" || fail "$* ended with status $?"
    "$wineserver" -w
}
# The installed rumbex-cli.exe, or the one from the zip: its version and a file run.
check_cli() {
    local cli=$1 out
    out=$("$wine" "$cli" --version | tr -d '\r')
    [ "$out" = "rumbex-cli ${version%.*.*}" ] || fail "$cli --version says '$out' in $version"
    rm -rf "$scratch/run" && mkdir "$scratch/run" && cp "$fixtures/obra.dat" "$scratch/run/"
    (cd "$scratch/run" && "$wine" "$cli" utm-geo obra.dat obra-geo.dat 2>/dev/null) ||
        fail "the file run of $cli failed"
    sed 's/$/\r/' "$fixtures/obra-geo.dat" | cmp -s - "$scratch/run/obra-geo.dat" ||
        fail "the file run of $cli differs"
}
# The shortcut names its target's full path (as ANSI or UTF-16 text in the .lnk).
check_shortcut() {
    local lnk=$1 want="$target\\portada.exe"
    [ -f "$lnk" ] || fail "no shortcut $lnk"
    grep -aqF "$want" "$lnk" || iconv -f UTF-16LE -t UTF-8 "$lnk" 2>/dev/null | grep -aqF "$want" ||
        fail "$lnk does not start $want"
}
has_portada() { [ -f "$build/bin/portada.exe" ]; }

# "Abrir con Rumbex": the setup lists its type under .dat and .csv, and leaves alone what the
# extensions had. Here .csv opens with another program by default and lists it, .dat is unknown.
progid='HKLM\Software\Classes\Rumbex.Estaciones'
classes='HKLM\Software\Classes'
has_rumbex() { [ -f "$build/bin/rumbex.exe" ]; }
"$wine" reg add "$classes\\.csv" /ve /d Excel.CSV /f /reg:64 >/dev/null 2>&1 &&
    "$wine" reg add "$classes\\.csv\\OpenWithProgids" /v Excel.CSV /d "" /f /reg:64 >/dev/null 2>&1 ||
    fail "cannot register .csv in the prefix"
"$wine" reg delete "$classes\\.dat" /f /reg:64 >/dev/null 2>&1 || true
check_open_with() {
    [ "$(reg_default "$progid\\shell\\open\\command")" = "\"$target\\rumbex.exe\" \"%1\"" ] ||
        fail "the command of $progid: $(reg_default "$progid\\shell\\open\\command")"
    [ "$(reg_value "$progid\\shell\\open" FriendlyAppName)" = Rumbex ] || fail "FriendlyAppName"
    for ext in .dat .csv; do
        reg_value "$classes\\$ext\\OpenWithProgids" Rumbex.Estaciones >/dev/null ||
            fail "$ext does not list Rumbex.Estaciones"
    done
    [ "$(reg_default "$classes\\.csv")" = Excel.CSV ] || fail "the setup took over .csv"
    ! reg_default "$classes\\.dat" >/dev/null || fail "the setup made itself .dat's default"
}
check_open_with_gone() {
    ! has_key "$progid" || fail "$progid is left"
    ! has_key "$classes\\.dat" || fail "the .dat key the setup made is left"
    [ "$(reg_default "$classes\\.csv")" = Excel.CSV ] || fail ".csv lost its default"
    reg_value "$classes\\.csv\\OpenWithProgids" Excel.CSV >/dev/null || fail ".csv lost Excel.CSV"
    ! reg_value "$classes\\.csv\\OpenWithProgids" Rumbex.Estaciones >/dev/null ||
        fail ".csv still lists Rumbex.Estaciones"
}

# A data file of the user's, outside the install folder, that no uninstall may touch.
mkdir -p "$drive_c/datos"
cp "$fixtures/obra.dat" "$drive_c/datos/"

# First install, asking for PATH while PATH is too long to edit whole: PATH stays as it was.
long_path='C:\windows\system32;C:\windows'
while [ ${#long_path} -le 1100 ]; do long_path+=';C:\herramientas\de\medicion\con\nombre'; done
set_path "$long_path"
run_and_wait "$setup" /S /PATH=1
for file in "${files[@]}" desinstalar.exe; do
    [ -f "$installed/$file" ] || fail "$file is not installed in $target"
done
[ "$(reg_value "$env_key" PATH)" = "$long_path" ] ||
    fail "the setup changed a PATH too long to edit"
! reg_value "$uninst_key" RutaEnPATH >/dev/null || fail "a PATH entry is recorded that was not made"
for name in DisplayName DisplayVersion Publisher DisplayIcon EstimatedSize UninstallString; do
    value=$(reg_value "$uninst_key" "$name") || fail "the uninstall entry has no $name"
    say "$name: $value"
done
[ "$(reg_value "$uninst_key" DisplayName)" = Rumbex ] || fail "DisplayName is not Rumbex"
[ "$(reg_value "$uninst_key" DisplayVersion)" = "$version" ] || fail "DisplayVersion: not $version"
[ "$(reg_value "$uninst_key" DisplayIcon)" = "$target\\${programs[0]},0" ] || fail "DisplayIcon"
[ $(($(reg_value "$uninst_key" EstimatedSize))) -gt 0 ] || fail "EstimatedSize is 0"
if has_portada; then
    check_shortcut "$start_menu"
else
    [ ! -e "$start_menu" ] || fail "a Start-menu shortcut without portada.exe"
fi
[ ! -e "$desktop" ] || fail "a desktop shortcut nobody asked for"
if has_rumbex; then check_open_with; fi
check_cli "$target\\rumbex-cli.exe"

# A file the user put in the install folder, and the install again, with the options: PATH gets
# the folder as one more entry, and a PATH with a trailing separator and a similar entry comes back
# byte for byte on uninstall.
echo "notas" >"$installed/notas.txt"
path_before='C:\windows\system32;C:\windows;C:\Program Files\rumbex-otro;C:\herramientas;'
set_path "$path_before"
run_and_wait "$setup" /S /PATH=1 /ESCRITORIO=1
[ "$(reg_value "$env_key" PATH)" = "$path_before$target;" ] ||
    fail "PATH after the install: $(reg_value "$env_key" PATH)"
[ -f "$installed/notas.txt" ] || fail "the update took the user's file from the install folder"
if has_portada; then check_shortcut "$start_menu"; check_shortcut "$desktop"; fi
(cd "$scratch" && "$wine" cmd /c rumbex-cli --version | tr -d '\r' |
    grep -qx "rumbex-cli ${version%.*.*}") || fail "rumbex-cli is not found through PATH"

# An entry added after the folder's stays when the folder's goes.
set_path "$path_before$target;C:\\despues"
run_and_wait "$target\\desinstalar.exe" /S
[ "$(ls -A "$installed")" = notas.txt ] || fail "left in $target: $(ls -A "$installed")"
[ ! -e "$start_menu" ] && [ ! -e "$desktop" ] || fail "a shortcut is left"
! "$wine" reg query "$uninst_key" /reg:64 >/dev/null 2>&1 || fail "the uninstall entry is left"
[ "$(reg_value "$env_key" PATH)" = "${path_before}C:\\despues" ] ||
    fail "PATH after the uninstall: $(reg_value "$env_key" PATH)"
cmp -s "$fixtures/obra.dat" "$drive_c/datos/obra.dat" || fail "the user's data file is gone"
if has_rumbex; then check_open_with_gone; fi
rm -f "$installed/notas.txt"

# A PATH that grew too long to edit whole after the install is left as it is on uninstall.
set_path "$path_before"
run_and_wait "$setup" /S /PATH=1
set_path "$long_path;$target"
run_and_wait "$target\\desinstalar.exe" /S
[ ! -e "$installed" ] || fail "$target is left"
[ "$(reg_value "$env_key" PATH)" = "$long_path;$target" ] ||
    fail "the uninstall changed a PATH too long to edit"
rm -rf "$drive_c/datos"
say "installed, ran, updated and uninstalled $setup"

# The zip: one folder of the same files, which runs from wherever it is unpacked.
mkdir "$scratch/zip"
unzip -q "$zip" -d "$scratch/zip"
folder=rumbex-$version-win64
[ "$(ls "$scratch/zip")" = "$folder" ] || fail "the zip does not hold one folder $folder"
[ "$(cd "$scratch/zip/$folder" && ls | sort)" = "$(printf '%s\n' "${files[@]}" | sort)" ] ||
    fail "the zip holds $(ls "$scratch/zip/$folder")"
check_cli "$scratch/zip/$folder/rumbex-cli.exe"
say "ran rumbex-cli.exe from $zip"
