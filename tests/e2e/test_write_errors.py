"""Output that cannot be written is not a success: the transcript, --help
and --version that are lost (a full disk, a pipe whose reader has gone
while SIGPIPE is ignored) are told in one line on standard error, and the
status is 1. With SIGPIPE at its default, a closed pipe still ends the
program by that signal."""

import errno
import os
import signal
import subprocess
import tempfile
import unittest

from sessions import binary

TIMEOUT = 20

# Many keys: two matrices, then a dimension typed again and again.
MANY_KEYS = b"2\n" + b"a1\n" * 100_000


def matice(*arguments, sigpipe=signal.SIG_DFL, **options):
    return subprocess.Popen([binary("MATICE_BINARY"), *arguments],
                            stderr=subprocess.PIPE, env=dict(os.environ, LC_ALL="C.UTF-8"),
                            preexec_fn=lambda: signal.signal(signal.SIGPIPE, sigpipe),
                            **options)


def keys_file(keys):
    handle = tempfile.TemporaryFile()
    handle.write(keys)
    handle.seek(0)
    return handle


def message(what, error):
    return f"matice: cannot write {what}: {os.strerror(error)}\n".encode()


# What is written (as the message names it), with which arguments and keys.
TO_A_FULL_DISK = [
    ("the help", ["--help"], b""),
    ("the version", ["--version"], b""),
    ("the transcript", [], b"2\nz"),
]


class WriteErrorTest(unittest.TestCase):
    def test_a_full_disk_is_told_and_ends_with_status_1(self):
        for what, arguments, keys in TO_A_FULL_DISK:
            with self.subTest(output=what), open("/dev/full", "wb") as full, \
                    keys_file(keys) as stdin, matice(*arguments, stdin=stdin, stdout=full) as program:
                _, error = program.communicate(timeout=TIMEOUT)
                self.assertEqual(program.returncode, 1)
                self.assertEqual(error, message(what, errno.ENOSPC))

    def test_a_reader_gone_with_sigpipe_ignored_ends_with_status_1(self):
        for read_first in (0, 100_000):  # at once, or with the transcript cut short
            with self.subTest(bytes_read_first=read_first), keys_file(MANY_KEYS) as stdin, \
                    matice(stdin=stdin, stdout=subprocess.PIPE, sigpipe=signal.SIG_IGN) as program:
                self.assertEqual(len(program.stdout.read(read_first)), read_first)
                program.stdout.close()
                error = program.stderr.read()
                self.assertEqual(program.wait(timeout=TIMEOUT), 1)
                self.assertEqual(error, message("the transcript", errno.EPIPE))

    def test_a_reader_gone_with_sigpipe_at_its_default_ends_by_the_signal(self):
        with keys_file(MANY_KEYS) as stdin, matice(stdin=stdin, stdout=subprocess.PIPE) as program:
            program.stdout.close()
            self.assertEqual(program.wait(timeout=TIMEOUT), -signal.SIGPIPE)
            self.assertEqual(program.stderr.read(), b"")


if __name__ == "__main__":
    unittest.main(verbosity=2)
