#!/usr/bin/env bash
# ogrinfo.sh FOLDER: GDAL, an independent reader, opens the expected CSV, KML and GeoJSON of
# tests/fixtures/formats (which the formats suite proves are what the program writes): each
# has its features, and the first is Cerro Alto at 99.129236111 W, 19.425138889 N.
set -euo pipefail
cd "$1"
command -v ogrinfo >/dev/null || { echo "ogrinfo.sh: GDAL's ogrinfo is missing (scripts/install-deps.sh installs gdal-bin)" >&2; exit 1; }
failed=0
# check FILE COUNT [OPTIONS...]: the feature count, and the first point's coordinates.
check() {
    local file=$1 count=$2
    shift 2
    local info
    info=$(ogrinfo -ro -al "$@" "$file" 2>&1) || { echo "ogrinfo.sh: ogrinfo refused $file: $info" >&2; failed=1; return; }
    grep -q "^Feature Count: $count\$" <<<"$info" || { echo "ogrinfo.sh: $file: not $count features" >&2; failed=1; }
    grep -q "POINT (-99.12923611[13] 19.425138889)" <<<"$info" || { echo "ogrinfo.sh: $file: no Cerro Alto at its place" >&2; failed=1; }
}
# Every record and comment is a row of the CSV; the maps hold the converted stations alone.
check geo-utm.csv 6 -oo X_POSSIBLE_NAMES=Longitud -oo Y_POSSIBLE_NAMES=Latitud
check utm-geo.csv 6 -oo X_POSSIBLE_NAMES=Longitud -oo Y_POSSIBLE_NAMES=Latitud
for f in geo-utm.kml utm-geo.kml geo-utm.geojson utm-geo.geojson; do check "$f" 4; done
# The CSV's accents as GDAL reads them: the byte-order mark is no part of the first column.
ogrinfo -ro -al -q geo-utm.csv | grep -q "Estación (String) = Peña, Cerro" || { echo "ogrinfo.sh: geo-utm.csv: accents misread" >&2; failed=1; }
exit $failed
