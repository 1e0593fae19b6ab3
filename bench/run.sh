#!/usr/bin/env bash
# The side-by-side run: rumbex-cli against GeographicLib's GeoConvert and TransverseMercatorProj
# and PROJ's cct and proj (cs2cs where one grid goes to another), on the very same points,
# output to a file. Prints one Markdown table of medians, records per second, how many times
# faster rumbex-cli is than each peer, and peak memory; then the point calls against a program
# that does nothing, and the flat-memory check. The side-by-side table runs rumbex-cli on one
# thread, as every peer runs; a second table gives its file runs on 1, 2 and every core.
#
#   bench/run.sh [BUILD] [N] [RUNS]      defaults: build-bench, 1000000 records, 5 runs
#
# Installs the peers and the timing tools with apt-get when they are missing.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-bench}
n=${2:-1000000}
runs=${3:-5}
case $build in /*) ;; *) build=$root/$build ;; esac
cli=$build/bin/rumbex-cli
gen=$build/bin/rumbex-bench-data
[ -x "$cli" ] && [ -x "$gen" ] && [ -x "$build/bin/rumbex-bench-nothing" ] ||
    { echo "run.sh: build rumbex-cli, rumbex-bench-data and rumbex-bench-nothing in $build first" >&2; exit 1; }

"$root/scripts/install-deps.sh" geographiclib-tools proj-bin hyperfine time >&2

data=$(mktemp -d /tmp/rumbex-bench.XXXXXX)
trap 'rm -rf "$data"' EXIT
"$gen" "$n" "$data"
out=$data/out

# Peers' projections, all on GRS80. GeoConvert works in UTM only, so it has no row for the TME
# kinds; TransverseMercatorProj and the two grid-to-grid kinds of cct and cs2cs chain the inverse
# and the forward projection (TransverseMercatorProj in a pipe, with cut dropping its two extra
# columns between the steps).
utm14="+proj=utm +zone=14 +ellps=GRS80"
utm13="+proj=utm +zone=13 +ellps=GRS80"
tme995="+proj=tmerc +lon_0=-99.5 +k_0=1 +x_0=500000 +ellps=GRS80"
tme101="+proj=tmerc +lon_0=-101 +k_0=1 +x_0=500000 +ellps=GRS80"
tmp="TransverseMercatorProj -s"

# kind | tool | command (reads from $data, writes to $out)
commands() {
cat <<LIST
geo-utm|rumbex-cli|$cli --hilos 1 geo-utm $data/geo.dat $out
geo-utm|GeoConvert|GeoConvert -u -p 3 < $data/geo.latlon > $out
geo-utm|TransverseMercatorProj|$tmp -k 0.9996 -l -99 < $data/geo.latlon > $out
geo-utm|cct|cct $utm14 < $data/geo.cct > $out
geo-utm|proj|proj -f %.3f $utm14 < $data/geo.lonlat > $out
utm-geo|rumbex-cli|$cli --hilos 1 utm-geo $data/utm.dat $out
utm-geo|GeoConvert|GeoConvert -d -p 4 < $data/utm.zen > $out
utm-geo|TransverseMercatorProj|$tmp -k 0.9996 -l -99 -r < $data/utm.xy > $out
utm-geo|cct|cct -I $utm14 < $data/utm.cct > $out
utm-geo|proj|proj -I $utm14 < $data/utm.en > $out
geo-tme|rumbex-cli|$cli --hilos 1 geo-tme $data/geo.dat $out '99 30'
geo-tme|TransverseMercatorProj|$tmp -k 1 -l -99.5 < $data/geo.latlon > $out
geo-tme|cct|cct $tme995 < $data/geo.cct > $out
geo-tme|proj|proj -f %.3f $tme995 < $data/geo.lonlat > $out
tme-tme|rumbex-cli|$cli --hilos 1 tme-tme $data/tme.dat $out '101 0'
tme-tme|TransverseMercatorProj|$tmp -k 1 -l -99.5 -r < $data/tme.xy | cut -d' ' -f1,2 | $tmp -k 1 -l -101 > $out
tme-tme|cct|cct +proj=pipeline +step +inv $tme995 +step $tme101 < $data/tme.cct > $out
tme-tme|proj|cs2cs -f %.3f $tme995 +to $tme101 < $data/tme.en > $out
utm-zona|rumbex-cli|$cli --hilos 1 utm-zona $data/utm.dat $out 13
utm-zona|GeoConvert|GeoConvert -u -z 13 -p 3 < $data/utm.zen > $out
utm-zona|TransverseMercatorProj|$tmp -k 0.9996 -l -99 -r < $data/utm.xy | cut -d' ' -f1,2 | $tmp -k 0.9996 -l -105 > $out
utm-zona|cct|cct +proj=pipeline +step +inv $utm14 +step $utm13 < $data/utm.cct > $out
utm-zona|proj|cs2cs -f %.3f $utm14 +to $utm13 < $data/utm.en > $out
LIST
}

median() { # wall seconds, from hyperfine's JSON
    python3 -c 'import json,sys; print("%.3f" % json.load(open(sys.argv[1]))["results"][0]["median"])' "$1"
}

cpu() { # mean processor seconds, user and system
    python3 -c 'import json,sys; r = json.load(open(sys.argv[1]))["results"][0]; print("%.3f" % (r["user"] + r["system"]))' "$1"
}

peak_kib() { # the command's peak resident set, KiB
    /usr/bin/time -v sh -c "$1" 2>&1 >/dev/null | awk -F': ' '/Maximum resident/ {print $2}'
}

declare -A seconds
echo "$(date -u '+%Y-%m-%d %H:%M UTC'); $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores; $(. /etc/os-release && echo "$PRETTY_NAME")"
echo "Records per run: $n; $runs timed runs each after one warm-up (median); load at start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| kind | tool | median s | records/s | rumbex-cli faster by | CPU s | peak RSS MiB |"
echo "|---|---|---:|---:|---:|---:|---:|"
while IFS='|' read -r kind tool cmd; do
    printf '%s\n' "$cmd" > "$data/cmd.sh"
    hyperfine -N --style none --warmup 1 --runs "$runs" --export-json "$data/t.json" "sh $data/cmd.sh" \
        >/dev/null 2>&1 || { echo "| $kind | $tool | failed | | | | |"; continue; }
    s=$(median "$data/t.json")
    seconds[$kind|$tool]=$s
    rate=$(awk -v n="$n" -v s="$s" 'BEGIN { printf "%.0f", n / s }')
    ratio=$(awk -v a="$s" -v b="${seconds[$kind|rumbex-cli]}" 'BEGIN { printf "%.1f x", a / b }')
    [ "$tool" = rumbex-cli ] && ratio="-"
    mib=$(awk -v k="$(peak_kib "$cmd")" 'BEGIN { printf "%.1f", k / 1024 }')
    echo "| $kind | $tool | $s | $rate | $ratio | $(cpu "$data/t.json") | $mib |"
done < <(commands)

echo
echo "Load at the end of the table: $(cut -d' ' -f1-3 /proc/loadavg)"

# Threads: the same file runs on one thread, on two and on every core (callgrind counts one
# thread's instructions, so only wall time tells what the cores give).
all=$(nproc)
echo
echo "File runs on threads ($all cores); load at start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
# "2 of N" runs on two threads held to two cores (taskset), as on a two-core machine.
echo "| kind | cores | --hilos | median s | records/s | times one thread | CPU s | peak RSS MiB |"
echo "|---|---:|---:|---:|---:|---:|---:|---:|"
for kind in geo-utm utm-geo; do
    file=$data/geo.dat; [ "$kind" = utm-geo ] && file=$data/utm.dat
    one=
    for t in 1 2 2of "$all"; do
        cores=$all cmd="$cli --hilos $t $kind $file $out"
        [ "$t" = 2of ] && t=2 cores="2 of $all" cmd="taskset -c 0,1 $cli --hilos 2 $kind $file $out"
        hyperfine -N --style none --warmup 1 --runs "$runs" --export-json "$data/t.json" "$cmd" \
            >/dev/null 2>&1 || { echo "| $kind | $cores | $t | failed | | | | |"; continue; }
        s=$(median "$data/t.json")
        one=${one:-$s}
        rate=$(awk -v n="$n" -v s="$s" 'BEGIN { printf "%.0f", n / s }')
        gain=$(awk -v a="$one" -v b="$s" 'BEGIN { printf "%.2f x", a / b }')
        mib=$(awk -v k="$(peak_kib "$cmd")" 'BEGIN { printf "%.1f", k / 1024 }')
        echo "| $kind | $cores | $t | $s | $rate | $gain | $(cpu "$data/t.json") | $mib |"
    done
done
echo
echo "Load at the end of the threads' table: $(cut -d' ' -f1-3 /proc/loadavg)"

# Two cores against one, both held to the same two cores and timed in turn (bench/interleave.py,
# 21 rounds, the input read into memory before each run), so that the machine's load falls on
# both alike: replacing an output of the same size, as the tables above do (the system frees the
# old file's blocks within the run, on one core), and writing a new one.
echo
echo "Two cores (taskset -c 0,1), --hilos 2 against --hilos 1, timed in turn; load at start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| kind | output | --hilos 1 median s | --hilos 2 median s | times one thread | CPU s, 1 and 2 |"
echo "|---|---|---:|---:|---:|---:|"
for kind in geo-utm utm-geo; do
    file=$data/geo.dat; [ "$kind" = utm-geo ] && file=$data/utm.dat
    for output in replaced new; do
        remove=(); [ "$output" = new ] && remove=(--remove "$out")
        rows=$("$root/bench/interleave.py" 21 --warm "$file" "${remove[@]}" \
            "taskset -c 0,1 $cli --hilos 1 $kind $file $out" \
            "taskset -c 0,1 $cli --hilos 2 $kind $file $out") || { echo "| $kind | $output | failed | | | |"; continue; }
        { read -r one one_cpu; read -r two two_cpu; } <<<"$rows"
        gain=$(awk -v a="$one" -v b="$two" 'BEGIN { printf "%.2f x", a / b }')
        echo "| $kind | $output | $one | $two | $gain | $one_cpu, $two_cpu |"
    done
done

# Point calls: one conversion, one process, against a program that does nothing and is linked
# whole (rumbex-bench-nothing), which costs what starting any process costs.
echo
echo "Point calls, 1000 runs each after 50 warm-ups; load at start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| call | mean ms | median ms | times the do-nothing program (medians) |"
echo "|---|---:|---:|---:|"
floor=
while IFS='|' read -r label cmd; do
    hyperfine -N --style none --warmup 50 --runs 1000 --export-json "$data/t.json" "$cmd" \
        >/dev/null 2>&1 || { echo "| $label | failed | | |"; continue; }
    read -r mean med < <(python3 -c 'import json,sys; r = json.load(open(sys.argv[1]))["results"][0]; print("%.3f %.3f" % (r["mean"] * 1e3, r["median"] * 1e3))' "$data/t.json")
    floor=${floor:-$med}
    echo "| $label | $mean | $med | $(awk -v a="$med" -v b="$floor" 'BEGIN { printf "%.2f", a / b }') |"
done <<LIST
do-nothing, static|$build/bin/rumbex-bench-nothing
geo-utm --punto|$cli geo-utm --punto "19 25 30.5" "99 7 45.25" --estacion E1
utm-geo --punto|$cli utm-geo --punto 2147874.307 486432.821 14
LIST

# Flat memory: a 10-million-record run against a 100-record run, same kind.
echo
small=$data/small; big=$data/big; mkdir -p "$small" "$big"
"$gen" 100 "$small"
"$gen" 10000000 "$big"
for t in 1 "$all"; do
    a=$(peak_kib "$cli --hilos $t utm-geo $small/utm.dat $out")
    b=$(peak_kib "$cli --hilos $t utm-geo $big/utm.dat $out")
    echo "Peak RSS of rumbex-cli --hilos $t utm-geo: 100 records $a KiB, 10000000 records $b KiB (difference $((b - a)) KiB)"
done
