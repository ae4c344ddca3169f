#!/usr/bin/env python3
"""The coverage of the pure code by the unit tests, after `ctest --preset
coverage` has run them in a build with MATICE_COVERAGE (the `coverage`
preset): merges the runs' profiles, prints the lines and branches taken per
file, and writes the same as HTML pages into BUILD/coverage-html/.

    tools/coverage.py build-coverage

The pure code is everything but the platform layers (POSIX, Windows, the web
page's host and backend, the reading of the process's locale), the programs'
main files and the key debugger; the tests themselves are left out too. The
web page's key mapping (dom_keys) is pure and counted.
"""

import glob
import json
import os
import re
import subprocess
import sys

PROFDATA = "llvm-profdata-14"
COV = "llvm-cov-14"

# Paths below the source folder that are not pure code, as POSIX extended
# regular expressions (llvm-cov's).
NOT_PURE = [
    "tests/",
    "src/backend/posix/",
    "src/backend/windows/",
    "src/backend/web/page_host\\.",
    "src/backend/web/web_backend\\.",
    "src/keydebug/",
    "src/messages/process_locale\\.",
    "src/.*main\\.cpp$",
]


def ere_escape(text):
    return re.sub(r"([][.^$*+?(){}|\\])", r"\\\1", text)


def unit_test_programs(source, build):
    """The programs built in BUILD that the coverage preset's tests run; a
    test that runs a script (the check of the test names) brings no counts."""
    listing = subprocess.run(["ctest", "--preset", "coverage", "--show-only=json-v1"],
                             cwd=source, check=True, capture_output=True, text=True).stdout
    programs = {test["command"][0] for test in json.loads(listing)["tests"]
                if test.get("command")}
    return sorted(program for program in programs
                  if os.path.abspath(program).startswith(build + os.sep))


def llvm_cov(*args):
    """llvm-cov's output. An inline function that a program's file includes
    but never calls has an empty record there, which llvm-cov reports as
    "mismatched data" although the file that calls it brings its counts:
    that warning alone is left out."""
    run = subprocess.run([COV, *args], capture_output=True, text=True)
    for line in run.stderr.splitlines():
        plain = re.sub(r"\x1b\[[0-9;]*m", "", line)
        if plain and not re.fullmatch(r"warning: \d+ functions have mismatched data", plain):
            print(line, file=sys.stderr)
    if run.returncode != 0:
        sys.exit(run.returncode)
    return run.stdout


def main(args):
    if len(args) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    build = os.path.abspath(args[0])
    source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    profiles = glob.glob(os.path.join(build, "profiles", "*.profraw"))
    if not profiles:
        print(f"coverage: no profiles in {build}/profiles; run ctest --preset coverage first",
              file=sys.stderr)
        return 1
    merged = os.path.join(build, "unit_tests.profdata")
    subprocess.run([PROFDATA, "merge", "-sparse", "-o", merged, *profiles], check=True)

    programs = unit_test_programs(source, build)
    objects = [programs[0]] + [arg for program in programs[1:] for arg in ("-object", program)]
    ignored = ["^/usr/", "^" + ere_escape(build) + "/"]
    ignored += ["^" + ere_escape(source) + "/" + path for path in NOT_PURE]
    common = [f"-instr-profile={merged}"] + [f"-ignore-filename-regex={regex}"
                                               for regex in ignored] + objects

    html = os.path.join(build, "coverage-html")
    llvm_cov("show", "-format=html", f"-output-dir={html}", "-show-branches=count",
             "-show-line-counts-or-regions", *common)
    report = llvm_cov("report", "-use-color=false", "-show-region-summary=false", *common)
    print(report, end="")
    print(f"HTML report: {os.path.relpath(html)}/index.html")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
