"""The benchmark drivers that write their files in a folder given with
--dir: a folder that does not exist yet is made, and one that cannot be
made ends the run with one line saying why (never a traceback). Each runs
here on the smallest sizes, once."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BIN = os.environ.get("MAGIRO_BIN") or os.path.join(ROOT, "build", "bin")


def drivers():
    bench = os.path.join(ROOT, "bench")
    return {
        "compresor": [sys.executable, os.path.join(bench, "compresor", "bench_compresor.py"),
                      "--bench", os.path.join(BIN, "zup_bench"), "--democ", os.path.join(BIN, "DEMOC"),
                      "--mib", "1", "--runs", "1"],
        "dovuzev": [sys.executable, os.path.join(bench, "dovuzev", "bench_dovuzev.py"),
                    "--dovuzev", os.path.join(BIN, "DOVUZEV"), "--mb", "1", "--small-mb", "1", "--runs", "1"],
        "lesson_files": [sys.executable, os.path.join(bench, "lesson_files", "bench_lesson_files.py"),
                         "--bin", BIN, "--mb", "1", "--runs", "1"],
    }


class ScratchFolder(unittest.TestCase):
    def test_a_missing_folder_is_made_and_one_that_cannot_be_is_one_line(self):
        for name, command in drivers().items():
            with self.subTest(driver=name), tempfile.TemporaryDirectory() as tmp:
                missing = os.path.join(tmp, "no", "such", "folder")
                p = subprocess.run(command + ["--dir", missing], capture_output=True, text=True, timeout=240)
                self.assertEqual(p.returncode, 0, p.stderr)
                self.assertEqual(os.listdir(missing), [])  # its scratch files are gone
                blocked = os.path.join(tmp, "file")
                open(blocked, "w").close()
                p = subprocess.run(command + ["--dir", os.path.join(blocked, "x")], capture_output=True,
                                   text=True, timeout=60)
                self.assertNotEqual(p.returncode, 0)
                self.assertEqual(p.stderr, f"--dir {blocked}/x: Not a directory\n")


if __name__ == "__main__":
    unittest.main()
