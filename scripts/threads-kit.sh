#!/usr/bin/env bash
# threads-kit.sh BEFORE AFTER [N] [KIT]: shows that rumbex-cli AFTER writes, on one thread and on
# N (as many as the machine has when not given), every byte that BEFORE writes.
#
# 1. The byte kit (KIT, /work/tools/bytekit.sh when not given) of BEFORE, and of AFTER twice: its
#    file runs and filters given --hilos 1, then --hilos N, by a wrapper that adds the option to
#    each command that converts a file (a kind first, no --punto, --help or --version). The three
#    kits are compared file by file; --help may differ only by --hilos's own line.
# 2. The kit's files are a chunk or two at most, so a file of 200,000 body lines of every sort
#    (records, comments, headings, refused records, CR LF and CR line ends, a last line without
#    its end) goes through every kind, with BEFORE and with AFTER on 1 and on N threads, and the
#    outputs, messages and statuses are compared.
# Prints what differs and ends with status 1 when anything does. Under Wine, BEFORE and AFTER can
# both be a script that runs rumbex-cli.exe: its default (every core) against 1 and N threads.
set -u
before=$(realpath "$1")
after=$(realpath "$2")
threads=${3:-$(nproc)}
kit=${4:-/work/tools/bytekit.sh}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

wrapper() { # wrapper COUNT: a rumbex-cli that converts files on COUNT threads
    local script=$work/cli-$1
    cat >"$script" <<EOF
#!/usr/bin/env bash
case "\${1:-}" in
[0-7] | geo-* | tme-* | utm-*)
    for arg in "\$@"; do
        case "\$arg" in --punto | --help | -h | --version | -V) exec "$after" "\$@" ;; esac
    done
    exec "$after" --hilos $1 "\$@" ;;
esac
exec "$after" "\$@"
EOF
    chmod +x "$script"
    echo "$script"
}

bash "$kit" "$before" "$work/kit-before" >/dev/null 2>&1
# --help gains --hilos's line and nothing else (BEFORE may be a program that has it too).
nohilos() { grep -v -- '--hilos' "$1/help.out" >"$1/help.new"; mv "$1/help.new" "$1/help.out"; }
nohilos "$work/kit-before"
for n in 1 "$threads"; do
    bash "$kit" "$(wrapper "$n")" "$work/kit-$n" >/dev/null 2>&1
    nohilos "$work/kit-$n"
    if ! diff -r "$work/kit-before" "$work/kit-$n" >"$work/diff-$n"; then
        echo "kit, --hilos $n:"; head -20 "$work/diff-$n"; status=1
    else
        echo "kit, --hilos $n: $(ls "$work/kit-$n" | wc -l) files identical"
    fi
done

# The large file of every sort of line, in each of the three projections.
body() { # body PROJECTION
    awk -v p="$1" 'BEGIN { srand(33)
        for (i = 0; i < 200000; ++i) {
            r = i % 1000; end = (i % 11 == 0) ? "\r\n" : (i % 17 == 0 ? "\r" : "\n")
            if (r == 7) { printf "# nota %d%s", i, end; continue }
            if (r == 8) { printf "h encabezado%s", end; continue }
            if (r == 9) { printf "%s", end; continue }
            if (r == 10) { printf "1 2 x Mala%s", end; continue }
            if (p == "GEO")
                printf "%d %d %.3f %d %d %.3f E%d%s", 14 + i % 18, i % 60, (i % 6000) / 100.0,
                    87 + i % 30, (i * 7) % 60, (i % 5900) / 100.0, i, end
            else if (p == "UTM")
                printf "%.3f %.3f %d E%d%s", 1600000 + (i * 37) % 1900000, 200000 + (i * 53) % 600000,
                    11 + i % 6, i, end
            else
                printf "%.3f %.3f %d %d E%d%s", 1600000 + (i * 37) % 1900000, 200000 + (i * 53) % 600000,
                    99 + i % 9, (i * 13) % 60, i, end
        }
        printf "# sin fin de linea" }'
}
for p in GEO TME UTM; do
    { printf 'Proyecto: Hilos\nProyeccion: %s\nFecha Proceso: 3/1/2027\n' "$p"; body "$p"; } >"$work/$p.dat"
done
inputs=(GEO GEO TME TME TME UTM UTM UTM)
finals=("" "102 30" "" "" "105 0" "" "99 0" "13")
for k in 0 1 2 3 4 5 6 7; do
    in=$work/${inputs[$k]}.dat
    (cd "$work" && "$before" $k "$in" "big-$k-before.dat" ${finals[$k]:+"${finals[$k]}"} \
        >"big-$k-before.out" 2>&1; echo $? >>"big-$k-before.out")
    for n in 1 "$threads"; do
        (cd "$work" && "$after" --hilos "$n" $k "$in" "big-$k-$n.dat" ${finals[$k]:+"${finals[$k]}"} \
            >"big-$k-$n.out" 2>&1; echo $? >>"big-$k-$n.out")
        if cmp -s "$work/big-$k-before.dat" "$work/big-$k-$n.dat" &&
            cmp -s "$work/big-$k-before.out" "$work/big-$k-$n.out"; then
            echo "kind $k, --hilos $n: $(wc -c <"$work/big-$k-$n.dat") bytes identical"
        else
            echo "kind $k, --hilos $n: differs"; status=1
        fi
    done
done
exit $status
