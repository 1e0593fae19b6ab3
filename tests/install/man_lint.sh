#!/usr/bin/env bash
# Lints the built man pages as groff and mandoc read them, and renders each as man -l does:
# any warning fails.
set -euo pipefail
dir=$1
status=0
for page in "$dir"/*.1; do
    report=$( { groff -k -ww -man -z "$page"; mandoc -T lint -W warning "$page";
                LC_ALL=C.UTF-8 MANWIDTH=80 man -l -P cat "$page" >/dev/null; } 2>&1 ) || true
    if [ -n "$report" ]; then
        echo "$page:"; echo "$report"; status=1
    fi
done
[ "$(ls "$dir"/*.1 | wc -l)" -eq 3 ] || { echo "expected three man pages in $dir"; status=1; }
exit $status
