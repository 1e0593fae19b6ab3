#!/usr/bin/env bash
# Builds the fuzz targets with clang, replays every saved crash, then fuzzes each target for
# FUZZ_SECONDS (default 120) starting from the kept corpus (fuzz/corpus/<target>/) and seeds made
# of the test fixtures.
#   fuzz/run.sh [BUILD_FOLDER]          FUZZ_SECONDS=600 fuzz/run.sh    for a long local run
# A crash stops the run and leaves its input as BUILD_FOLDER/crashes/<target>/crash-*; copy it
# to fuzz/regressions/<target>/ once it is mended, so it is replayed from then on.
# The kept corpus holds the coverage earlier runs reached, so each run goes on from there. To
# fold in what a long run found, minimised, into a fresh folder:
#   build-fuzz/fuzz_T -merge=1 -max_len=4096 NEW fuzz/corpus/T build-fuzz/found/T
# and put NEW in place of fuzz/corpus/T.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
seconds=${FUZZ_SECONDS:-120}
targets=(header record validators filerun numbers codepage format delimited stationrecord)

cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$(nproc)"

# Seeds: every fixture whole (with a leading selector byte for the targets that take one), its
# lines, and the fields of its records.
corpus=$build/corpus
rm -rf "$corpus"
mkdir -p "${targets[@]/#/$corpus/}"
n=0
seed() { # target, bytes
    n=$((n + 1))
    printf '%s' "$2" >"$corpus/$1/seed-$n"
}
for fixture in tests/fixtures/*.dat; do
    whole=$(cat "$fixture"; printf x)
    whole=${whole%x}
    for kind in 0 1 2 3 4 5 6 7; do seed filerun "$kind$whole"; done
    seed header "$whole"
    seed codepage "$whole"
    while IFS= read -r line || [ -n "$line" ]; do
        for layout in 0 1 2 3 4 5; do seed record "$layout$line"; done
        for layout in 0 1 2; do seed stationrecord "$layout$line"; done
        for field in $line; do
            seed numbers "$field"
            for selector in 0 1 2 3 4 5 6 7; do seed validators "$selector$field"; done
        done
    done <"$fixture"
done
for text in "19 25 30.5" "99 30" "120 59" "14" " 2154321.75 " "12.5.3" "0x1.8p3" "-inf" "nan(12)" \
    "1e400" "2147483648" "-2147483649" "00000000000000000000000000000000000001"; do
    seed numbers "$text"
    for selector in 0 1 2 3 4 5 6 7; do seed validators "$selector$text"; done
done
# Delimited input: each CSV fixture under every kind (with and without a typed input grid) and
# into every output format.
for fixture in tests/fixtures/*.csv; do
    whole=$(cat "$fixture"; printf x)
    whole=${whole%x}
    for kind in 0 1 2 3 4 5 6 7 8 9 : ';' '<' = '>' '?'; do
        for format in 0 1 2; do seed delimited "$kind$format$whole"; done
    done
done
seed codepage $'Proyecci\xf3n \x81\x8d\x8f\x90\x9d \x80\x9f\xff'
# The number writers: a double's bits (little-endian), two ints, decimals and width; here
# 0.0625 (a tie at three decimals), 2154321.75, -0.0 and the largest double.
for bytes in '\x00\x00\x00\x00\x00\x00\xb0\x3f\x13\x00\x00\x00\x1e\x00\x00\x00\x03\x03' \
    '\x00\x00\x00\xe0\xa8\x6f\x40\x41\xff\xff\xff\xff\x3b\x00\x00\x00\x05\x02' \
    '\x00\x00\x00\x00\x00\x00\x00\x80\x00\x00\x00\x80\xff\xff\xff\x7f\x11\x0a' \
    '\xff\xff\xff\xff\xff\xff\xef\x7f\x07\x00\x00\x00\x00\x00\x00\x00\x00\x00'; do
    n=$((n + 1))
    printf "$bytes" >"$corpus/format/seed-$n"
done

report=$build/fuzz-report.txt
: >"$report"
for target in "${targets[@]}"; do
    program=$build/fuzz_$target
    saved=(fuzz/regressions/$target/*)
    if [ -e "${saved[0]}" ]; then
        echo "fuzz: replaying ${#saved[@]} saved input(s) for $target"
        "$program" "${saved[@]}" 2>"$build/replay-$target.log" ||
            { cat "$build/replay-$target.log"; exit 1; }
    fi
    mkdir -p "$build/crashes/$target" "$build/found/$target"
    echo "fuzz: $target for ${seconds}s"
    log=$build/fuzz-$target.log
    if ! "$program" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/crashes/$target/" \
        "$build/found/$target" "fuzz/corpus/$target" "$corpus/$target" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "fuzz: $target failed; its input is in $build/crashes/$target/" >&2
        exit 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$target: $runs executions in ${seconds}s" | tee -a "$report"
done
