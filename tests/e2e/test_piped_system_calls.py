"""Piped input is read in blocks: a long scripted session (numbers typed
into a 20 x 20 matrix again and again) costs at most one read per KiB of
input, no signal-mask call per key, and few system calls per byte, as
strace counts them. Two sessions of different lengths are counted, so
that what the start-up costs (the sanitizers' own, say) falls out.
Skipped (status 77) without strace, or where it may not trace."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from sessions import binary

SMALL_SESSION, LARGE_SESSION = 128 * 1024, 512 * 1024


def session(size):
    """Two matrices of dimension 20, then the first typed in again and
    again: 400 numbers after each `b`."""
    numbers = "".join(f"{(i * 7) % 1000 - 500}\n" for i in range(400))
    keys = "2\na20\n"
    while len(keys) < size:
        keys += "b" + numbers
    return (keys + "z").encode()


def traced_environment():
    """LeakSanitizer cannot work under a tracer: a sanitized build checks
    for leaks in the other tests."""
    options = os.environ.get("ASAN_OPTIONS", "")
    return dict(os.environ, ASAN_OPTIONS=f"{options}:detect_leaks=0" if options else "detect_leaks=0")


def system_calls(keys):
    """The calls of one session by name, as `strace -c` counts them."""
    with tempfile.TemporaryDirectory() as scratch:
        keys_path, summary = os.path.join(scratch, "keys"), os.path.join(scratch, "summary")
        with open(keys_path, "wb") as f:
            f.write(keys)
        with open(keys_path, "rb") as stdin:
            subprocess.run(["strace", "-f", "-c", "-o", summary,
                            binary("MATICE_BINARY")],
                           stdin=stdin, stdout=subprocess.DEVNULL, env=traced_environment(),
                           check=True, timeout=300)
        with open(summary) as f:
            rows = [line.split() for line in f if re.match(r"\s*[\d.]+\s+[\d.]+\s+\d+\s+\d+", line)]
    return {row[-1]: int(row[3]) for row in rows if row[-1] != "total"}


class PipedSystemCallsTest(unittest.TestCase):
    def test_a_long_piped_session_is_read_in_blocks(self):
        small, large = session(SMALL_SESSION), session(LARGE_SESSION)
        before, after = system_calls(small), system_calls(large)
        more = {name: after.get(name, 0) - before.get(name, 0) for name in after}
        input_bytes = len(large) - len(small)
        print(f"for {input_bytes} more bytes of input:", {n: c for n, c in more.items() if c})
        self.assertLessEqual(more.get("read", 0), input_bytes / 1024)
        self.assertLessEqual(more.get("rt_sigprocmask", 0), 8)
        self.assertLessEqual(sum(more.values()), input_bytes / 100)


def strace_works():
    try:
        return subprocess.run(["strace", "-o", os.devnull, "true"],
                              capture_output=True, timeout=30).returncode == 0
    except OSError:
        return False


if __name__ == "__main__":
    if shutil.which("strace") is None or not strace_works():
        print("strace is missing or may not trace here: skipped")
        sys.exit(77)
    unittest.main(verbosity=2)
