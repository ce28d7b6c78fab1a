#!/usr/bin/env bash
# The package on a fresh Debian system: a minimal root made by debootstrap
# from the machine's own archive, the package installed there with apt as a
# student would, DEMOC ! 3 1 and the catalogue run headless, then the
# package purged with what it brought: a listing of the system before and
# after shows no difference (the listing before is taken with the
# package's dependencies in: what they do when they are set up, such as
# adding a system group, is theirs). Skipped (77) where it cannot run: not root, no
# debootstrap or chroot, the archive out of reach.
#   debootstrap_test.sh PACKAGE.deb SCRATCH_FOLDER
set -uo pipefail
deb=$1
scratch=$2
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

[ "$(id -u)" -eq 0 ] || skip "not root"
command -v debootstrap >/dev/null || skip "no debootstrap (apt-get install debootstrap)"
command -v chroot >/dev/null || skip "no chroot"
[ -f "$deb" ] || fail "no package $deb"

. /etc/os-release
suite=${VERSION_CODENAME:-bookworm}
# The machine's own Debian archive, as apt is set up here.
mirror=$(sed -n 's/^URIs: *\([^ ]*debian\)\/*$/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" && $2 !~ /security/ {print $2; exit}' /etc/apt/sources.list 2>/dev/null)
[ -n "$mirror" ] || mirror=http://deb.debian.org/debian

rm -rf "$scratch"
mkdir -p "$scratch"
root=$scratch/root
cleanup() {
  mountpoint -q "$root/proc" 2>/dev/null && umount "$root/proc"
  rm -rf "$scratch"
}
trap cleanup EXIT

started=$(date +%s)
if ! timeout 300 debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$scratch/debootstrap.log" 2>&1; then
  tail -5 "$scratch/debootstrap.log"
  skip "debootstrap $suite from $mirror failed (the archive out of reach?)"
fi
echo "debootstrap: $(( $(date +%s) - started )) s"
mount -t proc proc "$root/proc" || skip "cannot mount /proc in the new root"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root DEBIAN_FRONTEND=noninteractive "$@"; }

# What a listing of the system compares: every path, but the package
# manager's own records, caches and logs, and the scratch places.
listing() {
  in_root find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /tmp -o -path /run \
    -o -path /var/lib/dpkg -o -path /var/lib/apt -o -path /var/cache -o -path /var/log \
    -o -path /root \) -prune -o -print | sort
}
cp "$deb" "$root/tmp/"
name=$(basename "$deb")
in_root apt-get update -qq >"$scratch/apt.log" 2>&1 || { tail -5 "$scratch/apt.log"; skip "apt-get update failed (the archive out of reach?)"; }
in_root apt-get satisfy -y "$(dpkg-deb -f "$deb" Depends)" >>"$scratch/apt.log" 2>&1 ||
  { tail -20 "$scratch/apt.log"; fail "the package's dependencies cannot be installed"; }
listing >"$scratch/before.txt"
in_root apt install -y "/tmp/$name" >>"$scratch/apt.log" 2>&1 || { tail -20 "$scratch/apt.log"; fail "apt install of the package failed"; }
echo "installed: $(( $(date +%s) - started )) s"

out=$(in_root sh -c 'cd /root && MAGIRO_DISPLAY=headless MAGIRO_KEYS= DEMOC ! 3 1'; echo "status $?")
grep -q "ORDENACION DE UN VECTOR DESORDENADO POR EL METODO DE INSERCION DIRECTA" <<<"$out" ||
  fail "DEMOC ! 3 1 did not show its program: $out"
grep -q "^status 124$" <<<"$out" || fail "DEMOC ! 3 1 did not wait for its key: $out"

# The catalogue: the title screen ends on x, the catalogue opens lesson 3
# and leaves with ESC twice.
out=$(in_root sh -c 'cd /root && MAGIRO_DISPLAY=headless MAGIRO_KEYS="x3{Enter}{Esc}{Esc}" magiro-programas'; echo "status $?")
grep -q "^status 0$" <<<"$out" || fail "the catalogue did not end with status 0: $out"
out=$(in_root sh -c 'cd /root && MAGIRO_DISPLAY=headless MAGIRO_KEYS="x3{Enter}" magiro-programas'; echo "status $?")
grep -q "Lección 3 de C: Ordenación y búsqueda" <<<"$out" || fail "the catalogue did not show lesson 3: $out"

in_root apt-get purge -y magiro >>"$scratch/apt.log" 2>&1 || fail "apt-get purge magiro failed"
listing >"$scratch/after.txt"
if ! diff "$scratch/before.txt" "$scratch/after.txt" >"$scratch/diff.txt"; then
  head -40 "$scratch/diff.txt"
  fail "the system after the purge differs from the system before the install"
fi
echo "debootstrap test: $(( $(date +%s) - started )) s in all"
