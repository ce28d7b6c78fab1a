"""The scratch folder of a benchmark driver's files."""
import os
import sys
import tempfile


def scratch_folder(prefix, inside=None):
    """A new folder for the run's files, inside `inside` when one is given
    (made first if it is missing); a folder that cannot be made ends the
    run with one line saying why."""
    if inside:
        try:
            os.makedirs(inside, exist_ok=True)
        except OSError as e:
            sys.exit(f"--dir {inside}: {e.strerror}")
    return tempfile.mkdtemp(prefix=prefix, dir=inside)
