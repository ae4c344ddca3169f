"""A job-control parent, as an interactive shell is one: runs a program as
the foreground job of its terminal and keeps waiting through its stops.

    job_control.py STATE_FILE PROGRAM [ARGUMENT...]

When the job stops, this parent takes the terminal back, clears the screen
(as a shell's output would overwrite it) and writes "stopped" into the
state file. SIGUSR1 then puts the job into the foreground again and
continues it, as `fg` does. The job's pid is written into the state file
first. The parent exits with the job's status (128 + n after signal n).

A program started straight from a tmux pane's shell sits in an orphaned
process group, where a stop signal's default action is discarded; under
this parent it stops as it would under a shell.
"""

import os
import signal
import sys

TERMINAL = 0  # standard input


def write_state(path, text):
    with open(path + ".tmp", "w") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


def give_terminal_to(group):
    previous = signal.signal(signal.SIGTTOU, signal.SIG_IGN)
    try:
        os.tcsetpgrp(TERMINAL, group)
    finally:
        signal.signal(signal.SIGTTOU, previous)


def start_job(argv, foreground=True):
    """Starts PROGRAM in a process group of its own, as a shell starts a
    job, with the terminal when it runs in the foreground; returns its pid."""
    pid = os.fork()
    if pid == 0:
        signal.pthread_sigmask(signal.SIG_SETMASK, set())
        os.setpgid(0, 0)
        if foreground:
            give_terminal_to(os.getpgrp())
        # A shell gives its jobs the default actions of the stop signals;
        # a tmux pane's processes may start with SIGTTIN and SIGTTOU ignored.
        for number in (signal.SIGTSTP, signal.SIGTTIN, signal.SIGTTOU):
            signal.signal(number, signal.SIG_DFL)
        os.execv(argv[0], argv)
    try:
        os.setpgid(pid, pid)  # whichever of the two comes first
    except OSError:
        pass
    if foreground:
        give_terminal_to(pid)
    return pid


def main():
    state, argv = sys.argv[1], sys.argv[2:]
    # Held back, so that it waits in sigwait, whenever it comes.
    signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGUSR1})
    pid = start_job(argv)
    write_state(state, f"running {pid}\n")
    while True:
        _, status = os.waitpid(pid, os.WUNTRACED)
        if os.WIFSTOPPED(status):
            give_terminal_to(os.getpgrp())
            os.write(sys.stdout.fileno(), b"\x1b[H\x1b[2J")
            write_state(state, f"stopped {pid}\n")
            signal.sigwait({signal.SIGUSR1})
            give_terminal_to(pid)
            write_state(state, f"running {pid}\n")
            os.killpg(pid, signal.SIGCONT)
            continue
        if os.WIFSIGNALED(status):
            sys.exit(128 + os.WTERMSIG(status))
        sys.exit(os.WEXITSTATUS(status))


if __name__ == "__main__":
    main()
