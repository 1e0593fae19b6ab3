#!/usr/bin/env bash
# Runs `make test` and `make package-test` as a newcomer would on a fresh Debian 12: a minimal root
# made by debootstrap (variant minbase), with only g++, cmake, git and make added, holding a clone
# of the committed HEAD (never the work tree). Whatever else the two targets need, they must
# install themselves (scripts/install-deps.sh). Nothing is kept between runs.
#
# Runs as root (debootstrap, mounts, chroot). The mounts live in a private mount namespace, so
# the host never sees them; they are unmounted on the way out all the same, and the root is
# deleted only when nothing is mounted below it any more.
#
# Usage: scripts/fresh-root-test.sh
#   MIRROR=URL      the Debian mirror (default: the one the host's apt uses for bookworm)
#   WORKDIR=DIR     the root is made in a new folder under DIR (default: /var/tmp)
#   KEEP_ROOT=1     keep the root afterwards, to look around after a failure
#   JOBS=N          passed on to make inside the root
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
say() { echo "fresh-root-test: $*"; }
fail() { echo "fresh-root-test: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || fail "run as root (debootstrap, mount and chroot need it)"

# --- Inside the private mount namespace: mount, run, unmount. ----------------------------------
if [ "${1:-}" = --inside ]; then
    root=$2
    bundle=$3
    mounts=()
    unmount_all() {
        # Anything still running in the root (ours: the root was made by this run) holds its
        # mounts busy.
        for link in /proc/[0-9]*/root; do
            if [ "$(readlink "$link" 2>/dev/null)" = "$root" ]; then
                pid=${link#/proc/}
                kill -KILL "${pid%/root}" 2>/dev/null || true
            fi
        done
        for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
            umount "${mounts[i]}" || umount -l "${mounts[i]}" || true
        done
    }
    trap unmount_all EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    mount_in() { # mount_in TARGET MOUNT-ARGUMENTS...
        local target=$root$1
        shift
        mkdir -p "$target"
        mount "$@" "$target"
        mounts+=("$target")
    }

    start=$SECONDS
    say "debootstrap --variant=minbase bookworm $root $MIRROR"
    debootstrap --variant=minbase bookworm "$root" "$MIRROR" >"$root.debootstrap.log" 2>&1 ||
        { tail -30 "$root.debootstrap.log"; fail "debootstrap failed"; }
    say "base system in $((SECONDS - start)) s"

    mount_in /proc -t proc proc
    mount_in /sys --bind /sys
    mount_in /dev --bind /dev
    mount_in /dev/pts --bind /dev/pts
    mount_in /dev/shm -t tmpfs shm
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    # The same archive as the host, with its updates and security suites, as an installed
    # Debian 12 has them.
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        cp /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/"
        rm -f "$root/etc/apt/sources.list"
    fi
    # dpkg without fsync: the root is thrown away, so a crash costs nothing, and it is faster.
    echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/fresh-root-unsafe-io"
    cp "$bundle" "$root/root/rumbex.bundle"

    # In the background, so that a signal reaches the traps at once, not when the command ends.
    in_root() {
        chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb DEBIAN_FRONTEND=noninteractive \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
            ${JOBS:+JOBS=$JOBS} /bin/bash -euo pipefail -c "$1" &
        wait $!
    }
    start=$SECONDS
    in_root 'apt-get update -q && apt-get install -y -q --no-install-recommends g++ cmake git make'
    say "g++ cmake git make installed in $((SECONDS - start)) s"
    in_root 'git -c advice.detachedHead=false clone -q /root/rumbex.bundle /root/rumbex &&
             git -C /root/rumbex log --oneline -1'

    start=$SECONDS
    in_root 'cd /root/rumbex && make test'
    say "make test passed in $((SECONDS - start)) s"
    start=$SECONDS
    in_root 'cd /root/rumbex && make package-test'
    say "make package-test passed in $((SECONDS - start)) s"
    exit 0
fi

# --- On the host: the mirror, the commit, the namespace, and the clean-up. ----------------------
host_mirror() {
    # The first bookworm archive in the host's apt sources (deb822 stanzas, then one-line form).
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk 'function flush() {
             if (!done && suites ~ /(^| )bookworm( |$)/ && uris != "") {
                 print uris; done = 1; exit } }
             /^[ \t]*$/ { flush(); uris = ""; suites = ""; next }
             /^URIs:/ { uris = $2 }
             /^Suites:/ { $1 = ""; suites = $0 " " }
             END { flush() }' "$file"
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        awk '$1 == "deb" { sub(/ \[[^]]*\]/, ""); if ($3 == "bookworm") { print $2; exit } }' \
            "$file"
    done
}
MIRROR=${MIRROR:-$(host_mirror | head -1)}
MIRROR=${MIRROR:-http://deb.debian.org/debian}
export MIRROR
command -v debootstrap >/dev/null || fail "debootstrap is not installed (make fresh-root-test)"

# Always a folder of this run's own, so that deleting it afterwards deletes nothing else.
mkdir -p "${WORKDIR:-/var/tmp}"
workdir=$(mktemp -d "$(cd "${WORKDIR:-/var/tmp}" && pwd)/rumbex-fresh-root.XXXXXX")
root=$workdir/root
bundle=$workdir/rumbex.bundle

inside=""
cleanup() {
    local status=$?
    # The run inside first ends and unmounts; only then is the root deleted.
    if [ -n "$inside" ] && kill -0 "$inside" 2>/dev/null; then
        kill -TERM "$inside" 2>/dev/null || true
        wait "$inside" 2>/dev/null || true
    fi
    # The mounts live in the inner run's own namespace and end with it; should one ever show
    # here all the same, the root is left alone.
    if grep -qF " $root" /proc/mounts; then
        echo "fresh-root-test: still mounted below $root; not deleting it:" >&2
        grep -F " $root" /proc/mounts >&2
        exit 1
    fi
    if [ "${KEEP_ROOT:-0}" = 1 ]; then
        say "kept $root"
    else
        rm -rf "$workdir"
    fi
    exit $status
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The commit under test, as git holds it: a bundle of HEAD, cloned inside the root.
say "testing $(git -C "$repo" log --oneline -1 HEAD)"
git -C "$repo" bundle create "$bundle" HEAD 2>/dev/null
start=$SECONDS
unshare --mount --propagation private "$0" --inside "$root" "$bundle" &
inside=$!
wait "$inside"
inside=""
say "passed in $((SECONDS - start)) s"
