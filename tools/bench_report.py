#!/usr/bin/env python3
"""Runs the benchmarks and prints one table: each figure, its reference
measured in the same run, the ratio, and whether the target is met.

Usage: bench_report.py BUILD_DIR
"""
import json
import os
import statistics
import subprocess
import sys
import time


def run_benchmarks(build):
    """The median of five repetitions of each benchmark, by name: on a shared
    machine single runs vary by tens of percent."""
    out = subprocess.run(
        [os.path.join(build, "bench", "matice_bench"), "--benchmark_format=json",
         "--benchmark_min_time=0.2", "--benchmark_repetitions=5",
         "--benchmark_report_aggregates_only=true"],
        check=True, capture_output=True, text=True).stdout
    return {b["run_name"].split("/iterations")[0]: b for b in json.loads(out)["benchmarks"]
            if b.get("aggregate_name") == "median"}


def cpu_ns(bench):
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[bench["time_unit"]]
    return bench["cpu_time"] * scale


def process_figures(program):
    """Median wall time of 50 runs to the first prompt (input ends at once)
    and the peak resident memory."""
    times = []
    for _ in range(50):
        start = time.perf_counter()
        subprocess.run([program], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, check=True)
        times.append(time.perf_counter() - start)
    timed = subprocess.run(["/usr/bin/time", "-v", program], stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, check=True)
    rss = next(int(line.split(":")[1]) for line in timed.stderr.splitlines()
               if "Maximum resident set size" in line)
    return statistics.median(times), rss


class Table:
    def __init__(self):
        self.rows = []
        self.failures = 0

    def add(self, what, value, reference, ratio, target, met):
        # A figure without a target is only reported: no verdict.
        verdict = "" if target == "-" else "met" if met else "NOT MET"
        self.rows.append((what, value, reference, ratio, target, verdict))
        self.failures += not met

    def print(self):
        header = ("figure", "value", "reference", "ratio", "target", "")
        widths = [max(len(str(r[i])) for r in self.rows + [header]) for i in range(6)]
        for row in [header] + self.rows:
            print("  ".join(str(c).ljust(w) for c, w in zip(row, widths)).rstrip())


def main():
    build = sys.argv[1]
    marks = run_benchmarks(build)
    table = Table()

    def speed(name, reference, limit):
        ours, theirs = cpu_ns(marks[name]), cpu_ns(marks[reference])
        items = 10000
        ratio = ours / theirs
        table.add(name.removeprefix("BM_"), f"{ours / items:.1f} ns/value",
                  f"{reference.removeprefix('BM_')} {theirs / items:.1f} ns", f"{ratio:.2f}x",
                  f"<= {limit}x" if limit else "-", limit is None or ratio <= limit)

    speed("BM_WriteReal", "BM_ToCharsFixed2", 2)
    speed("BM_WriteReal", "BM_Snprintf", None)
    speed("BM_ParseRealToken", "BM_FromCharsDouble", 2)
    speed("BM_ParseRealToken", "BM_Strtod", None)
    speed("BM_ParseIntegerToken", "BM_FromCharsInt64", None)

    full = marks["BM_FirstFullPassBytes"]["bytes"]
    pass_us = cpu_ns(marks["BM_TwoMatrixPass"]) / 1000
    table.add("two-matrix pass, N=20", f"{pass_us:.1f} us CPU", "-", "-", "< 50 us", pass_us < 50)
    table.add("first full pass", f"{full:.0f} bytes", "-", "-", "-", True)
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

    start, rss = process_figures(os.path.join(build, "matice"))
    ref_start, ref_rss = process_figures(os.path.join(build, "bench", "minimal_prompt"))
    table.add("start-up to first prompt", f"{start * 1000:.2f} ms", f"{ref_start * 1000:.2f} ms",
              f"{start / ref_start:.2f}x", "<= 1.5x", start <= 1.5 * ref_start)
    table.add("peak memory", f"{rss} KiB", f"{ref_rss} KiB", f"{rss / ref_rss:.2f}x",
              "<= 1.5x", rss <= 1.5 * ref_rss)

    print(f"matice benchmarks on {os.cpu_count()} cores")
    table.print()
    return 0


if __name__ == "__main__":
    sys.exit(main())
