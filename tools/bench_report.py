#!/usr/bin/env python3
"""Runs the benchmarks and prints one table: each figure, its reference
measured in the same run, the ratio, and whether the target is met.

Usage: bench_report.py BUILD_DIR [--screens]

--screens: only the screen steps against ncurses, each step on its own row.
"""
import fcntl
import json
import os
import re
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time
import tty

STEP_MARK = b"\x1b_step\x1b\\"


def run_benchmarks(build):
    """The median of five repetitions of each benchmark, by name: on a shared
    machine single runs vary by tens of percent."""
    out = subprocess.run(
        [os.path.join(build, "bench", "matice_bench"), "--benchmark_format=json",
         "--benchmark_min_time=0.2", "--benchmark_repetitions=5",
         "--benchmark_enable_random_interleaving=true",
         "--benchmark_report_aggregates_only=true"],
        check=True, capture_output=True, text=True).stdout
    return {b["run_name"].split("/iterations")[0]: b for b in json.loads(out)["benchmarks"]
            if b.get("aggregate_name") == "median"}


def cpu_ns(bench):
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[bench["time_unit"]]
    return bench["cpu_time"] * scale


def start_up_time(program):
    """Wall time of one run to the first prompt (input ends at once)."""
    start = time.perf_counter()
    subprocess.run([program], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start


def peak_memory(program):
    timed = subprocess.run(["/usr/bin/time", "-v", program], stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, check=True)
    return next(int(line.split(":")[1]) for line in timed.stderr.splitlines()
                if "Maximum resident set size" in line)


def process_figures(programs):
    """For each program, the median wall time of 50 runs to the first prompt
    and the peak resident memory. The programs' runs take turns, so that
    they all see the same load."""
    times = {program: [] for program in programs}
    for _ in range(50):
        for program in programs:
            times[program].append(start_up_time(program))
    return [(statistics.median(times[program]), peak_memory(program)) for program in programs]


def piped_session(size):
    """A scripted session of about `size` bytes: two matrices of dimension
    20, then the first typed in again and again, 400 numbers after each b."""
    numbers = "".join(f"{(i * 7) % 1000 - 500}\n" for i in range(400))
    block = "b" + numbers
    return ("2\na20\n" + block * (size // len(block) + 1) + "z").encode()


def system_calls(argv, stdin_path):
    """The calls of one run by name, as `strace -c` counts them."""
    with tempfile.TemporaryDirectory() as scratch:
        summary = os.path.join(scratch, "summary")
        with open(stdin_path, "rb") as stdin:
            subprocess.run(["strace", "-f", "-c", "-o", summary, *argv], stdin=stdin,
                           stdout=subprocess.DEVNULL, check=True)
        with open(summary) as f:
            rows = [line.split() for line in f if re.match(r"\s*[\d.]+\s+[\d.]+\s+\d+\s+\d+", line)]
    return {row[-1]: int(row[3]) for row in rows if row[-1] != "total"}


def add_piped_session_figures(table, program, size=10 * 1000 * 1000):
    """The time of a long piped session, the median of three runs with the
    transcript into /dev/null, and its system calls under strace."""
    with tempfile.TemporaryDirectory() as scratch:
        keys = os.path.join(scratch, "keys")
        with open(keys, "wb") as f:
            f.write(piped_session(size))
        times = []
        for _ in range(3):
            with open(keys, "rb") as stdin:
                start = time.perf_counter()
                subprocess.run([program], stdin=stdin, stdout=subprocess.DEVNULL, check=True)
                times.append(time.perf_counter() - start)
        table.add(f"piped session, {size / 1e6:.0f} MB of keys (20x20 typed in again and again)",
                  f"{statistics.median(times):.2f} s", "-", "-", "-", None)
        if shutil.which("strace") is None:
            table.add("its system calls (strace is missing)", "-", "-", "-", "-", None)
            return
        calls = system_calls([program], keys)
    total, reads, masks = sum(calls.values()), calls.get("read", 0), calls.get("rt_sigprocmask", 0)
    table.add("its system calls per input byte (strace -c)", f"{total / size:.5f}",
              f"{total} calls", "-", "-", None)
    table.add("its reads per KiB of input", f"{reads * 1024 / size:.3f}", f"{reads} reads", "-",
              "<= 1", reads * 1024 <= size)
    table.add("its signal-mask calls", f"{masks}", f"{size} keys", "-", "none per key",
              masks < size / 1000)


def run_in_pty(argv, width=80, height=25, env=None):
    """Everything `argv` writes to a pty of the given size, with the output
    processing off as matice keeps it, until it ends."""
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", height, width, 0, 0))
    tty.setraw(slave, termios.TCSANOW)
    process = subprocess.Popen(argv, stdin=slave, stdout=slave, stderr=subprocess.DEVNULL,
                               env=dict(os.environ, **(env or {})), start_new_session=True)
    os.close(slave)
    output = bytearray()
    while True:
        try:
            chunk = os.read(master, 65536)
        except OSError:  # EIO: the program has ended and the pty is closed
            break
        if not chunk:
            break
        output += chunk
    os.close(master)
    if process.wait() != 0:
        raise RuntimeError(f"{argv[0]} ended with status {process.returncode}")
    return bytes(output)


START_UP_QUERIES = b"\x1b[6n\x1b[?u\x1b[c"
START_UP_ANSWERS = b"\x1b[1;1R\x1b[?62;22c"
FIRST_QUESTION_END = b"S 1 alebo 2?"


def first_question_time(program, answers):
    """Wall time from the start of `program` on a pty to the end of its first
    question; the pty answers the start-up queries at once, as a terminal
    does, or never, as a silent one."""
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    start = time.perf_counter()
    process = subprocess.Popen([program], stdin=slave, stdout=slave, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    os.close(slave)
    output = bytearray()
    answered = not answers
    while FIRST_QUESTION_END not in output:
        output += os.read(master, 65536)
        if not answered and START_UP_QUERIES in output:
            os.write(master, START_UP_ANSWERS)
            answered = True
    seconds = time.perf_counter() - start
    process.kill()
    process.wait()
    os.close(master)
    return seconds


def first_question_figures(program, runs=30):
    """The median time to the first question on a silent and on an answering
    pty, their runs taking turns."""
    silent, answering = [], []
    for _ in range(runs):
        silent.append(first_question_time(program, False))
        answering.append(first_question_time(program, True))
    return statistics.median(silent), statistics.median(answering)


def screen_steps(build):
    """Per step of the scripted session: its label, matice's bytes and
    ncurses' bytes for the same screen in the same 80x25 pty."""
    with tempfile.TemporaryDirectory() as scratch:
        script = os.path.join(scratch, "screens")
        ours = run_in_pty([os.path.join(build, "bench", "render_steps"), script])
        theirs = run_in_pty([os.path.join(build, "bench", "ncurses_peer"), script],
                            env={"TERM": "xterm-256color"})
        with open(script) as f:
            labels = [line.split()[1] for line in f if line.startswith("step ")]
    # Before the first mark: the start-up (ncurses clears the screen); after
    # the last: ncurses' end.
    ours_steps = ours.split(STEP_MARK)[1:1 + len(labels)]
    theirs_steps = theirs.split(STEP_MARK)[1:1 + len(labels)]
    if len(ours_steps) != len(labels) or len(theirs_steps) != len(labels):
        raise RuntimeError("the two sides drew different numbers of screens")
    return [(label, len(a), len(b)) for label, a, b in zip(labels, ours_steps, theirs_steps)]


def first_read_is_whole(size):
    """Whether a reader blocked on a pty's master gets one write of `size`
    bytes to the slave in its first read."""
    master, slave = os.openpty()
    tty.setraw(slave, termios.TCSANOW)
    pid = os.fork()
    if pid == 0:
        os.close(master)
        time.sleep(0.005)  # the reader blocks first
        os.write(slave, b"x" * size)
        time.sleep(0.02)
        os._exit(0)
    os.close(slave)
    first = os.read(master, 1 << 20)
    try:
        while os.read(master, 1 << 20):
            pass
    except OSError:
        pass
    os.waitpid(pid, 0)
    os.close(master)
    return len(first) == size


def largest_whole_read(trials=20):
    """The largest of some write sizes that a pty always hands over in one
    read: the renderer brackets only flushes longer than its limit."""
    largest = 0
    for size in (512, 1024, 2048, 3072, 4096, 8192):
        if not all(first_read_is_whole(size) for _ in range(trials)):
            break
        largest = size
    return largest


HEAVY_SIZES = [(80, 25), (132, 43), (200, 60)]
HEAVY_CYCLES = 20  # of three screens each: a sum, a product, new random matrices
HEAVY_RUNS = 3


def heavy_run(build, width, height):
    """One run of the heavy screens on each side, in a pty of the given size:
    the mean CPU time per screen of matice's flush and whole step, of
    ncurses' doupdate, and both sides' bytes, the first cycle left out."""
    with tempfile.TemporaryDirectory() as scratch:
        script = os.path.join(scratch, "screens")
        ours = os.path.join(scratch, "ours")
        theirs = os.path.join(scratch, "theirs")
        run_in_pty([os.path.join(build, "bench", "heavy_screens"), str(width), str(height),
                    str(HEAVY_CYCLES), script, ours], width, height)
        peer_output = run_in_pty([os.path.join(build, "bench", "ncurses_peer"), script, theirs],
                                 width, height, env={"TERM": "xterm-256color"})
        with open(ours) as f:
            steps = [line.split() for line in f][3:]
        with open(theirs) as f:
            updates = [int(line) for line in f][4:]  # the start, and the first cycle
        peer_bytes = [len(step) for step in peer_output.split(STEP_MARK)[5:5 + len(steps)]]
    if len(updates) != len(steps) or len(peer_bytes) != len(steps):
        raise RuntimeError("the two sides drew different numbers of heavy screens")
    count = len(steps)
    return {"flush": sum(int(s[1]) for s in steps) / count,
            "step": sum(int(s[2]) for s in steps) / count,
            "ncurses": sum(updates) / count,
            "bytes": sum(int(s[3]) for s in steps), "ncurses_bytes": sum(peer_bytes)}


def heavy_figures(build, width, height):
    """The median of HEAVY_RUNS runs of each figure."""
    runs = [heavy_run(build, width, height) for _ in range(HEAVY_RUNS)]
    return {key: statistics.median(run[key] for run in runs) for key in runs[0]}


def add_heavy_figures(table, build):
    for width, height in HEAVY_SIZES:
        heavy = heavy_figures(build, width, height)
        ratio = heavy["flush"] / heavy["ncurses"]
        table.add(f"heavy screens {width}x{height}: a flush", f"{heavy['flush'] / 1000:.1f} us CPU",
                  f"ncurses doupdate {heavy['ncurses'] / 1000:.1f} us", f"{ratio:.2f}x",
                  "<= 1x", ratio <= 1)
        table.add(f"heavy screens {width}x{height}: the whole step",
                  f"{heavy['step'] / 1000:.1f} us CPU", "-", "-", "-", None)
        table.add(f"heavy screens {width}x{height}: bytes", f"{heavy['bytes']:.0f} bytes",
                  f"ncurses {heavy['ncurses_bytes']:.0f}",
                  f"{heavy['bytes'] / max(heavy['ncurses_bytes'], 1):.2f}x", "-", None)


# The scenarios of the session in the table's order, with their names there.
SCENARIOS = [
    ("menu", "redraw: menus and prompts"),
    ("message", "redraw: a message shown and erased"),
    ("identical-redraw", "redraw: identical"),
    ("jump-to-20x20", "redraw: the jump to 20x20"),
    ("digits", "typing: digits"),
    ("backspace", "typing: Backspace"),
    ("esc", "typing: Esc"),
    ("matrix-typed-in", "typing: a matrix while the window scrolls"),
    ("redraw-after-entry", "redraw after a matrix typed in"),
    ("solver-verdict", "the screens of the solver's verdicts"),
    ("resize-repaint", "the repaint after a resize"),
]


def add_screen_figures(table, steps):
    for label, name in SCENARIOS:
        chosen = [s for s in steps if s[0] == label]
        ours, theirs = sum(s[1] for s in chosen), sum(s[2] for s in chosen)
        target, met = "-", None
        if label == "digits":
            worst = max(s[1] for s in chosen)
            target, met = f"1 byte each (most: {worst})", worst <= 1
        elif label == "backspace":
            worst = max(s[1] for s in chosen)
            target, met = f"<= 3 each (most: {worst})", worst <= 3
        table.add(f"{name}, {len(chosen)} steps", f"{ours} bytes", f"ncurses {theirs}",
                  f"{ours / max(theirs, 1):.2f}x", target, met)
    ours, theirs = sum(s[1] for s in steps), sum(s[2] for s in steps)
    table.add(f"all {len(steps)} steps", f"{ours} bytes", f"ncurses {theirs}",
              f"{ours / theirs:.2f}x", "<= 0.80x", ours <= 0.80 * theirs)
    worst = max(steps, key=lambda s: s[1] - s[2])
    table.add(f"worst step against ncurses ({worst[0]})", f"{worst[1]} bytes",
              f"ncurses {worst[2]}", f"{worst[1] - worst[2]:+d} bytes", "<= ncurses + 4",
              worst[1] - worst[2] <= 4)


class Table:
    def __init__(self):
        self.rows = []
        self.failures = 0

    def add(self, what, value, reference, ratio, target, met):
        """`met` None: a figure without a target."""
        verdict = "" if met is None else "met" if met else "NOT MET"
        self.rows.append((what, value, reference, ratio, target, verdict))
        self.failures += met is False

    def print(self):
        header = ("figure", "value", "reference", "ratio", "target", "")
        widths = [max(len(str(r[i])) for r in self.rows + [header]) for i in range(6)]
        for row in [header] + self.rows:
            print("  ".join(str(c).ljust(w) for c, w in zip(row, widths)).rstrip())


def main():
    build = sys.argv[1]
    if sys.argv[2:] == ["--screens"]:  # the screen steps alone, step by step
        table = Table()
        steps = screen_steps(build)
        for number, (label, ours, theirs) in enumerate(steps, 1):
            table.add(f"{number} {label}", ours, theirs, ours - theirs, "-", None)
        add_screen_figures(table, steps)
        table.print()
        return 0
    marks = run_benchmarks(build)
    table = Table()

    def speed(name, reference, limit):
        ours, theirs = cpu_ns(marks[name]), cpu_ns(marks[reference])
        items = 10000
        ratio = ours / theirs
        table.add(name.removeprefix("BM_"), f"{ours / items:.1f} ns/value",
                  f"{reference.removeprefix('BM_')} {theirs / items:.1f} ns", f"{ratio:.2f}x",
                  f"<= {limit}x" if limit else "-", None if limit is None else ratio <= limit)

    speed("BM_WriteReal", "BM_ToCharsFixed2", 2)
    speed("BM_WriteReal", "BM_Snprintf", None)
    speed("BM_ParseRealToken", "BM_FromCharsDouble", 2)
    speed("BM_ParseRealToken", "BM_Strtod", None)
    speed("BM_ParseIntegerToken", "BM_FromCharsInt64", 1.5)

    full = marks["BM_FirstFullPassBytes"]["bytes"]
    pass_ns, numbers_ns = cpu_ns(marks["BM_TwoMatrixPass"]), cpu_ns(marks["BM_ToCharsPassNumbers"])
    table.add("two-matrix pass, N=20", f"{pass_ns / 1000:.1f} us CPU",
              f"its 1200 numbers by to_chars {numbers_ns / 1000:.1f} us",
              f"{pass_ns / numbers_ns:.2f}x", "<= 0.8x", pass_ns <= 0.8 * numbers_ns)
    table.add("first full pass", f"{full:.0f} bytes", "-", "-", "-", None)
    same = marks["BM_UnchangedRedrawBytes"]["bytes"]
    table.add("redraw changing nothing", f"{same:.0f} bytes", f"full pass {full:.0f}",
              f"{same / full:.3f}x", "<= 32 bytes", same <= 32)
    for name, bench in marks.items():
        if not name.startswith(("BM_InvalidKeyBytes", "BM_ChangedCellsBytes")):
            continue
        k, r, sent = bench["cells"], bench["runs"], bench["bytes"]
        limit = k + 16 * r + 32
        table.add(f"{name.removeprefix('BM_')} (k={k:.0f}, r={r:.0f})", f"{sent:.0f} bytes",
                  f"k={k:.0f} cells", f"{sent / max(k, 1):.2f} bytes/cell",
                  f"<= {limit:.0f}", sent <= limit)

    add_screen_figures(table, screen_steps(build))
    add_heavy_figures(table, build)
    whole = largest_whole_read()
    table.add("largest write a pty hands over in one read", f"{whole} bytes",
              "synchronized output above 2048", "-", ">= 2048 bytes", whole >= 2048)

    add_piped_session_figures(table, os.path.join(build, "matice"))

    programs = [os.path.join(build, "matice"), os.path.join(build, "bench", "minimal_prompt")]
    lazy = os.path.join(build, "bench", "matice_lazy_binding")
    figures = process_figures(programs + [lazy] if os.path.exists(lazy) else programs)
    (start, rss), (ref_start, ref_rss) = figures[:2]
    table.add("start-up to first prompt", f"{start * 1000:.2f} ms", f"{ref_start * 1000:.2f} ms",
              f"{start / ref_start:.2f}x", "<= 1.5x", start <= 1.5 * ref_start)
    if len(figures) > 2:
        lazy_start = figures[2][0]
        table.add("start-up bound at start (-z now)", f"{start * 1000:.2f} ms",
                  f"lazy binding {lazy_start * 1000:.2f} ms", f"{start / lazy_start:.2f}x", "-",
                  None)
    silent, answering = first_question_figures(os.path.join(build, "matice"))
    table.add("first question on a silent terminal", f"{silent * 1000:.2f} ms",
              f"an answering one {answering * 1000:.2f} ms", f"{silent / answering:.2f}x",
              "<= 1.5x", silent <= 1.5 * answering)
    table.add("peak memory", f"{rss} KiB", f"{ref_rss} KiB", f"{rss / ref_rss:.2f}x",
              "<= 1.5x", rss <= 1.5 * ref_rss)

    print(f"matice benchmarks on {os.cpu_count()} cores, {time.strftime('%Y-%m-%d')}")
    table.print()
    return 0


if __name__ == "__main__":
    sys.exit(main())
