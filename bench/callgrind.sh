#!/usr/bin/env bash
# Instructions per record of rumbex-cli's file run, counted by callgrind, which the load of the
# machine does not change: the instructions of a run on 2N records less those on N records,
# over N, so the start of the process and the headers drop out.
#
#   bench/callgrind.sh CLI [N] [KIND...]     defaults: 100000 records, geo-utm utm-geo
#
# CLI is the rumbex-cli to count (another build's, to compare); the data comes from the
# rumbex-bench-data beside it, or from PATH.
set -euo pipefail

cli=$(realpath "$1")
n=${2:-100000}
shift $(($# > 1 ? 2 : 1))
kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=(geo-utm utm-geo)
gen=$(dirname "$cli")/rumbex-bench-data
[ -x "$gen" ] || gen=rumbex-bench-data

data=$(mktemp -d /tmp/rumbex-callgrind.XXXXXX)
trap 'rm -rf "$data"' EXIT
mkdir -p "$data/1" "$data/2"
"$gen" "$n" "$data/1"
"$gen" $((2 * n)) "$data/2"

instructions() { # kind, input file, final grid if any: the run's instructions
    local kind=$1 input=$2
    shift 2
    valgrind --tool=callgrind --callgrind-out-file="$data/cg.out" "$cli" "$kind" "$input" \
        "$data/out" "$@" >/dev/null 2>"$data/cg.log"
    sed -n 's/^==[0-9]*== Collected : //p' "$data/cg.log"
}

input_of() { # kind: the projection of its input file
    case $1 in geo-*) echo geo ;; utm-*) echo utm ;; *) echo tme ;; esac
}

echo "| kind | instructions per record |"
echo "|---|---:|"
for kind in "${kinds[@]}"; do
    finals=()
    case $kind in geo-tme | utm-tme) finals=("99 30") ;; tme-tme) finals=("101 0") ;; utm-zona) finals=(13) ;; esac
    one=$(instructions "$kind" "$data/1/$(input_of "$kind").dat" "${finals[@]}")
    two=$(instructions "$kind" "$data/2/$(input_of "$kind").dat" "${finals[@]}")
    echo "| $kind | $(((two - one) / n)) |"
done
