"""A shell's job control around one program, on the terminal this parent
runs in (its standard input), to end a job that is stopped:

    job_parent.py background PROGRAM [ARGUMENT...]
    job_parent.py stopped PROGRAM [ARGUMENT...]

background: the job runs in a process group of its own that never has the
terminal, as `PROGRAM &` in an interactive shell; it stops as soon as it
sets the terminal's mode. stopped: the job is in the foreground until it
has left line mode, then SIGTSTP stops it and this parent takes the
terminal back.

Once the job has stopped, this parent sends SIGTERM and SIGCONT to its
group, as bash's `kill %1` does to a stopped job, and prints one line:
"stopped, then <status>, mode kept" (or "mode changed"), where status is
"signal N" or "exit N".
"""

import os
import signal
import sys
import termios
import time

from job_control import TERMINAL, give_terminal_to, start_job


def stop_once_in_key_mode(pid):
    while termios.tcgetattr(TERMINAL)[3] & termios.ECHO:
        time.sleep(0.01)
    os.kill(pid, signal.SIGTSTP)


def describe(status):
    if os.WIFSIGNALED(status):
        return f"signal {os.WTERMSIG(status)}"
    return f"exit {os.WEXITSTATUS(status)}"


def main():
    how, argv = sys.argv[1], sys.argv[2:]
    foreground = how == "stopped"
    pid = start_job(argv, foreground)
    if foreground:
        stop_once_in_key_mode(pid)
    _, status = os.waitpid(pid, os.WUNTRACED)
    if not os.WIFSTOPPED(status):
        print(f"never stopped: {describe(status)}", flush=True)
        return
    give_terminal_to(os.getpgrp())
    mode = termios.tcgetattr(TERMINAL)
    os.killpg(pid, signal.SIGTERM)
    os.killpg(pid, signal.SIGCONT)
    _, status = os.waitpid(pid, 0)
    kept = "mode kept" if termios.tcgetattr(TERMINAL) == mode else "mode changed"
    print(f"stopped, then {describe(status)}, {kept}", flush=True)


if __name__ == "__main__":
    main()
