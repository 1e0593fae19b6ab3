#!/usr/bin/env bash
# compare.sh LINUX_CLI WINDOWS_CLI: runs rumbex-cli.exe under Wine and the Linux rumbex-cli on the
# same inputs (a file run and a filter of every kind, a point of every kind, the help, a refused
# command line) and checks that each Windows output is the Linux one with every LF written as
# CR LF: data files, standard output and standard error alike, and the same exit status.
set -euo pipefail
linux=$(realpath "$1")
windows=$(realpath "$2")
fixtures=$(dirname "$(realpath "$0")")/../fixtures
export WINEDEBUG=-all
work=$(mktemp -d "${TMPDIR:-/tmp}/rumbex-compare-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

# A data file of GEO stations over the whole working area, with a comment, a record without its
# longitude and a name in Windows-1252; the UTM and TME inputs are the Linux program's own output.
{
    printf 'Proyecto: Comparación\nProyeccion: GEO\nFecha Proceso: 16/12/2026\nh columnas\n'
    awk 'BEGIN { n = 0
        for (lat = 14.2; lat <= 32.9; lat += 1.7)
            for (lon = 86.3; lon <= 117.9; lon += 2.9)
                printf "%d %d %.3f %d %d %.3f E%d\n", int(lat), int((lat - int(lat)) * 60), 7.125,
                    int(lon), int((lon - int(lon)) * 60), 41.5, ++n }'
    printf '# nota\n19 25 30.5 99 7 45.25 Pe\361a\n19 25 30.5\n'
} >geo.dat
"$linux" 0 geo.dat utm.dat 2>/dev/null
"$linux" 1 geo.dat tme.dat "102 30" 2>/dev/null

failed=0
# with_crlf LINUX WINDOWS: whether the Windows bytes are the Linux ones with each LF as CR LF.
with_crlf() {
    perl -pe 's/\n/\r\n/' "$1" | cmp -s - "$2" || { echo "compare: $2 is not $1 with CR LF" >&2; failed=1; }
}
# same TAG ARGS...: the two programs' standard output, standard error, status and, for an
# argument OUT, the data file each writes in its place (TAG.l.dat, TAG.w.dat).
same() {
    local tag=$1 status
    shift
    for side in l w; do
        local args=("${@/#OUT/$tag.$side.dat}") run=("$linux")
        [ $side = w ] && run=(/usr/lib/wine/wine64 "$windows")
        status=0
        "${run[@]}" "${args[@]}" <"$stdin" >"$tag.$side.out" 2>"$tag.$side.err" || status=$?
        echo "$status" >"$tag.$side.status"
    done
    with_crlf "$tag.l.out" "$tag.w.out"
    with_crlf "$tag.l.err" "$tag.w.err"
    cmp -s "$tag.l.status" "$tag.w.status" || { echo "compare: $tag: status $(cat "$tag.l.status") against $(cat "$tag.w.status")" >&2; failed=1; }
    [ ! -e "$tag.l.dat" ] || with_crlf "$tag.l.dat" "$tag.w.dat"
}

inputs=(geo geo tme tme tme utm utm utm)
finals=("" "102 30" "" "" "105 0" "" "99 0" "13")
for k in 0 1 2 3 4 5 6 7; do
    stdin=/dev/null
    same "file$k" "$k" "${inputs[$k]}.dat" OUT ${finals[$k]:+"${finals[$k]}"}
    stdin=${inputs[$k]}.dat
    same "filter$k" "$k" - - ${finals[$k]:+"${finals[$k]}"}
done
# The kinds into UTM with a chosen zone: stations up to 19 degrees from its meridian.
stdin=/dev/null
same chosen0 0 geo.dat OUT 13
same chosen3 3 tme.dat OUT 13

# Delimited text in: a GNSS export with a header row, and a total station's PNEZD in zone 14.
cp "$fixtures/gnss-gis.csv" "$fixtures/estacion-total-pnezd.csv" .
same csv0 0 gnss-gis.csv OUT
same csv5 5 estacion-total-pnezd.csv OUT --zona 14

stdin=/dev/null
same p0 0 --punto "19 25 30.5" "99 7 45.25" --estacion "Peña"
same p1 1 --punto "19 25 30.5" "99 7 45.25" "102 30"
same p2 2 --punto 2148733.801 486427.392 "99 0"
same p3 3 --punto 2148733.801 486427.392 "99 0"
same p4 4 --punto 2148733.801 486427.392 "99 0" "102 30"
same p5 5 --punto 2147874.307 486432.821 14
same p6 6 --punto 2147874.307 486432.821 14 "102 30"
same p7 7 --punto 2147874.307 486432.821 14 13
same p8 5 --punto 3000000 -150000 13
same p9 0 --punto "30 0 0" "118 0 0"
same p10 0 --punto "19 25 30.5" "99 7 45.25" 16
same p11 3 --punto 2148733.801 486427.392 "99 0" 11
# The point factors: of the output grid, of the input grid into geodetic, with a height.
same f0 0 --punto "19 25 30.5" "99 7 45.25" --factores --altura 2240
same f2 2 --punto 2148733.801 486427.392 "99 0" --factores
same f4 4 --punto 2148733.801 486427.392 "99 0" "102 30" --factores --altura -12.5
same fbad 0 --punto "19 25 30.5" "99 7 45.25" --factores --altura 2,5
same bad 7 --punto 2147874.307 486432.821 14 17
same usage 9 geo.dat x.dat
same help --help

# The formats beside the station file, of a geodetic and a grid kind, to a file and to standard
# output: the CSV ends its lines in CR LF on both systems, so its bytes are the same; KML and
# GeoJSON end theirs as the station file does.
same_format() { # TAG EXT ARGS...: like same, with OUT a file of extension EXT
    local tag=$1 ext=$2 status
    shift 2
    for side in l w; do
        local args=("${@/#OUT/$tag.$side.$ext}") run=("$linux")
        [ $side = w ] && run=(/usr/lib/wine/wine64 "$windows")
        status=0
        "${run[@]}" "${args[@]}" <"$stdin" >"$tag.$side.out" 2>"$tag.$side.err" || status=$?
        echo "$status" >"$tag.$side.status"
    done
    if [ "$ext" = csv ]; then
        cmp -s "$tag.l.out" "$tag.w.out" || { echo "compare: $tag: standard output differs" >&2; failed=1; }
        [ ! -e "$tag.l.$ext" ] || cmp -s "$tag.l.$ext" "$tag.w.$ext" || { echo "compare: $tag: the CSV differs" >&2; failed=1; }
    else
        with_crlf "$tag.l.out" "$tag.w.out"
        [ ! -e "$tag.l.$ext" ] || with_crlf "$tag.l.$ext" "$tag.w.$ext"
    fi
    with_crlf "$tag.l.err" "$tag.w.err"
    cmp -s "$tag.l.status" "$tag.w.status" || { echo "compare: $tag: status $(cat "$tag.l.status") against $(cat "$tag.w.status")" >&2; failed=1; }
}
stdin=/dev/null
for ext in csv kml geojson; do
    same_format "fmt0$ext" $ext 0 geo.dat OUT
    same_format "fmt5$ext" $ext 5 utm.dat OUT
done
stdin=utm.dat
same_format fmtcsv csv 5 - - --formato csv
same_format fmtkml kml 5 - - --formato kml
# Delimited text in and CSV out, its extra columns carried.
stdin=/dev/null
same_format csvcsv csv 5 estacion-total-pnezd.csv OUT --zona 14

# The cuadro of a parcel: its text on standard output, its CSV (CR LF on both systems) and its
# page (the platform's line ends); and a file of several zones, refused alike.
cp "$fixtures/parcela-tme.dat" parcela.dat
stdin=/dev/null
same cuadrotxt cuadro parcela.dat
same_format cuadrocsv csv cuadro parcela.dat OUT
same_format cuadrohtml html cuadro parcela.dat OUT
same cuadrozonas cuadro utm.dat

# The input redirected into the output by the shell, under Wine a stream that the plain call
# cannot identify: both programs refuse it alike, and the input is left as it was.
cp utm.dat in.dat
for side in l w; do
    run=("$linux")
    [ $side = w ] && run=(/usr/lib/wine/wine64 "$windows")
    for n in 1 2 3; do
        status=0
        case $n in
        1) "${run[@]}" 5 - in.dat <in.dat >/dev/null 2>"same$n.$side.err" || status=$? ;;
        2) "${run[@]}" 5 in.dat - >>in.dat 2>"same$n.$side.err" || status=$? ;;
        3) "${run[@]}" 5 - - <in.dat 1<>in.dat 2>"same$n.$side.err" || status=$? ;;
        esac
        echo "$status" >"same$n.$side.status"
        cmp -s utm.dat in.dat || { echo "compare: same$n.$side changed its input" >&2; failed=1; cp utm.dat in.dat; }
    done
done
for n in 1 2 3; do
    with_crlf "same$n.l.err" "same$n.w.err"
    cmp -s "same$n.l.status" "same$n.w.status" || { echo "compare: same$n: status $(cat "same$n.l.status") against $(cat "same$n.w.status")" >&2; failed=1; }
done

# Data shown on a console goes out as its characters, not as bytes the console would read in its
# own code page (850 shows the ñ of Windows-1252 as ±): on a terminal, which script(1) gives
# Wine, a file run to standard output shows "Peña" as it is.
printf 'Proyecto: P\nProyeccion: UTM\nFecha Proceso: F\n2147874.307 486432.821 14 Pe\361a\n' >consola.dat
script -qec "/usr/lib/wine/wine64 '$windows' 5 consola.dat - 2>/dev/null" /dev/null </dev/null >consola.out || true
grep -aq 'Peña' consola.out || { echo "compare: data on a console does not show Peña" >&2; failed=1; }

[ "$failed" -eq 0 ] || exit 1
echo "compare: rumbex-cli.exe under Wine gives the Linux output with CR LF line ends"
