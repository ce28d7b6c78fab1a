#!/usr/bin/env python3
"""The Debian package's contents: every file under /usr is one that the
install rules put (the list of expected paths, contents.txt, with the
package's own changelog and copyright), with the modes Debian wants, and
its dependencies computed from the binaries.

    package_test.py PACKAGE.deb"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from install_test import expected_paths  # noqa: E402


def main():
    deb = sys.argv[1]
    listing = subprocess.run(["dpkg-deb", "-c", deb], capture_output=True, text=True, check=True).stdout
    files, faults = [], []
    for line in listing.splitlines():
        mode, owner, _, _, _, path = line.split(None, 5)
        if owner != "root/root":
            faults.append("%s is owned by %s" % (path, owner))
        if mode.startswith("d"):
            continue
        path = path[2:] if path.startswith("./") else path
        if not path.startswith("usr/"):
            faults.append("%s is outside /usr" % path)
            continue
        files.append(path[4:])
        want = "-rwxr-xr-x" if path.startswith("usr/bin/") else "-rw-r--r--"
        if mode != want:
            faults.append("%s has mode %s, not %s" % (path, mode, want))
    want = expected_paths(package=True)
    missing, extra = sorted(set(want) - set(files)), sorted(set(files) - set(want))
    if missing or extra:
        faults.append("contents differ from contents.txt: missing %s, not listed %s" % (missing, extra))
    depends = subprocess.run(["dpkg-deb", "-f", deb, "Depends"], capture_output=True, text=True).stdout
    for lib in ("libc6", "libsdl2-2.0-0", "libpng16-16", "libstdc++6"):
        if lib + " (" not in depends:
            faults.append("Depends lacks %s: %s" % (lib, depends.strip()))
    if faults:
        print("FAIL:\n  " + "\n  ".join(faults))
        sys.exit(1)
    print("ok: %d files" % len(files))


if __name__ == "__main__":
    main()
