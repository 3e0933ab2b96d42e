#!/usr/bin/env python3
"""Runs one GoogleTest program for CTest and counts its cases.

All cases of a program run in one process, so that the sanitizer runtime,
Qt and the fixtures start once. What separate processes per case gave is
kept here:
- a case that crashes, trips a sanitizer or hangs fails alone and is named;
  the program is then started again on the cases that have not run yet;
- a report made when the program ends (LeakSanitizer) is put on the cases
  whose code its stacks show, or on the program when none does;
- a display-bound program whose X connection was refused runs again;
- a program whose cases all passed but whose leak check itself failed at
  exit (the checker's tracer crashed, no leak reported) runs again once, so
  that its leaks are checked after all.

The counts go to <results>/<name>.txt as "passed failed skipped" followed by
the failed cases, one a line; scripts/test.sh adds them up. That file says
one failure until the program has been judged, so a runner killed from
outside still counts as failed. The program's whole output, also when it
passed, goes to <results>/<name>.log.

A case run more than once (--gtest_repeat) counts once, as failed if any of
its runs failed.
"""

import argparse
import ctypes
import os
import re
import signal
import subprocess
import sys
import threading
import time

RUN = re.compile(r"^\[ RUN      \] (\S+)")
END = re.compile(r"^\[ +(OK|FAILED|SKIPPED) +\] (\S+) \(\d+ ms\)")
START = re.compile(r"^\[==========\] Running (\d+) tests? from")
SANITIZER = re.compile(r"ERROR: (?:Address|Leak|Memory|Thread)Sanitizer|runtime error:|^SUMMARY: \w+Sanitizer")
# TEST, TEST_F, TEST_P: Suite_Name_Test::TestBody; TYPED_TEST: gtest_suite_Suite_::Name<T>::TestBody.
TEST_BODY = re.compile(r"(\w+)_Test::TestBody\(\)|gtest_suite_(\w+)_::(\w+)<.*?>::TestBody\(\)")
# LeakSanitizer's own failure at exit: its tracer crashed before it could
# look for leaks, so nothing was reported (and nothing checked).
LEAK_CHECKER_FAILED = re.compile(r"LeakSanitizer has encountered a fatal error")
DISPLAY_REFUSED = re.compile(r"could not connect to display|cannot open display|Xvfb failed to start", re.I)


def set_parent_death_signal():
    # The program ends with the runner, even when CTest kills the runner.
    try:
        ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG
    except OSError:
        pass


def split_filter(text):
    positive, _, negative = (text or "*").partition("-")
    return positive or "*", [n for n in negative.split(":") if n]


class Tee:
    """Writes to the console (CTest's log) and to the program's own log."""

    def __init__(self, *streams):
        self.streams = streams

    def write(self, text):
        for stream in self.streams:
            stream.write(text)

    def flush(self):
        for stream in self.streams:
            stream.flush()


class Run:
    """What one start of the program did."""

    def __init__(self):
        self.announced = None  # cases the program said it would run
        self.current = None  # the case started and not yet ended
        self.current_since = time.monotonic()  # when the last case started or ended
        self.ended = {}  # case -> OK / FAILED / SKIPPED, in order
        self.lines = []
        self.tail_from = None  # index of the first line after the last case ended
        self.timed_out = None
        self.returncode = None


def run_once(command, env, case_timeout, out):
    run = Run()
    proc = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env,
                            preexec_fn=set_parent_death_signal)
    lock = threading.Lock()
    done = threading.Event()

    def watch():
        # Kills the program when one case, or the stretch before the first
        # case, between two or after the last, lasts longer than case_timeout.
        while not done.wait(1.0):
            with lock:
                if time.monotonic() - run.current_since > case_timeout:
                    run.timed_out = run.current or "(outside the cases)"
                    proc.kill()
                    return

    watcher = threading.Thread(target=watch, daemon=True)
    watcher.start()
    for raw in proc.stdout:
        line = raw.decode("utf-8", "replace").rstrip("\n")
        out.write(line + "\n")
        out.flush()
        with lock:
            run.lines.append(line)
            m = START.match(line)
            if m:
                run.announced = int(m.group(1))
                continue
            m = RUN.match(line)
            if m:
                run.current, run.current_since = m.group(1), time.monotonic()
                continue
            m = END.match(line)
            if m and m.group(2) == run.current:
                if run.ended.get(run.current) != "FAILED":
                    run.ended[run.current] = m.group(1)
                run.current, run.current_since = None, time.monotonic()
                run.tail_from = len(run.lines)
    run.returncode = proc.wait()
    done.set()
    return run


def reason_of(run, lines=None):
    """What ended the program, from its last lines (`lines`, else all)."""
    if run.timed_out:
        return "timed out"
    lines = run.lines if lines is None else lines
    for line in lines:
        if SANITIZER.search(line) and not line.startswith("SUMMARY"):
            return line.strip()
    for line in lines:
        if SANITIZER.search(line):
            return line.strip()
    code = run.returncode
    if code is not None and code < 0:
        try:
            return "killed by " + signal.Signals(-code).name
        except ValueError:
            return "killed by signal %d" % -code
    return "exit status %s" % code


def class_key(case):
    """The test body class name GoogleTest makes for a case, less "_Test"."""
    parts = case.split("/")
    for i, part in enumerate(parts):
        if "." in part:
            suite, _, name = part.partition(".")
            if suite.isdigit() and i > 0:
                suite = parts[i - 1]  # a typed suite: "Suite/0.Name"
            return "%s_%s" % (suite, name)
    return None


def cases_named_in(lines, cases):
    """The cases whose test bodies appear in the stacks of a report."""
    by_class = {}
    for case in cases:
        by_class.setdefault(class_key(case), []).append(case)
    named = []
    for line in lines:
        for m in TEST_BODY.finditer(line):
            key = m.group(1) or "%s_%s" % (m.group(2), m.group(3))
            for case in by_class.get(key, []):
                if case not in named:
                    named.append(case)
    return named


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--name", required=True)
    parser.add_argument("--results", required=True)
    parser.add_argument("--case-timeout", type=float, default=300)
    parser.add_argument("--display-retries", type=int, default=0)
    parser.add_argument("--max-restarts", type=int, default=20)
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("no program given")

    os.makedirs(args.results, exist_ok=True)
    result_file = os.path.join(args.results, args.name + ".txt")

    def write_result(passed, failed, skipped, failures):
        tmp = result_file + ".tmp"
        with open(tmp, "w") as f:
            f.write("%d %d %d\n" % (passed, failed, skipped))
            for case, why in failures:
                f.write("%s\t%s\n" % (case, why))
        os.replace(tmp, result_file)

    write_result(0, 1, 0, [("(" + args.name + ")", "did not finish")])

    # A filter given on the command line or in the environment is kept; the
    # cases already judged are added to its negative part on a restart.
    env = dict(os.environ)
    # Death tests start their child as a new run of the program (GoogleTest's
    # "threadsafe" style), not as a fork of it: the child then holds nothing
    # that earlier cases left in the process (an application object and what
    # it keeps, threads), as when each case had a process of its own.
    env.setdefault("GTEST_DEATH_TEST_STYLE", "threadsafe")
    base_filter = env.pop("GTEST_FILTER", None)
    program = []
    for word in command:
        if word.startswith("--gtest_filter="):
            base_filter = word[len("--gtest_filter="):]
        else:
            program.append(word)
    positive, negative = split_filter(base_filter)

    out = Tee(sys.stdout, open(os.path.join(args.results, args.name + ".log"), "w"))
    judged = {}  # case -> OK / FAILED / SKIPPED
    failures = []  # (case, why)
    total = None
    extra_failures = 0
    display_retries = args.display_retries
    leak_check_retries = 1
    restarts = 0
    while True:
        excluded = negative + list(judged)
        words = list(program)
        if base_filter is not None or excluded:
            words.append("--gtest_filter=" + positive + ("-" + ":".join(excluded) if excluded else ""))
        run = run_once(words, env, args.case_timeout, out)

        if run.returncode != 0 and not run.ended and display_retries > 0 and \
                any(DISPLAY_REFUSED.search(line) for line in run.lines):
            display_retries -= 1
            out.write("%s: the X server refused the connection; running the program again\n" % args.name)
            time.sleep(2)
            continue

        if total is None and run.announced is not None:
            total = run.announced
        for case, state in run.ended.items():
            if judged.get(case) != "FAILED":
                judged[case] = state
                if state == "FAILED":
                    failures.append((case, "failed"))

        if run.returncode == 0 and not run.timed_out:
            break

        if run.current is not None:
            # The program ended inside a case: a crash, a sanitizer report or a hang.
            why = reason_of(run)
            judged[run.current] = "FAILED"
            failures.append((run.current, why))
            out.write("%s: case %s ended the program: %s\n" % (args.name, run.current, why))
            left = None if total is None else total - len(judged)
            restarts += 1
            if left and restarts <= args.max_restarts:
                out.write("%s: running the %d cases not yet run\n" % (args.name, left))
                continue
            if left:
                out.write("%s: %d cases not run after %d restarts\n" % (args.name, left, restarts - 1))
                extra_failures += left
                failures.append(("(" + args.name + ")", "%d cases not run" % left))
            break

        if run.announced is None:
            # Nothing ran: the program failed before its first case.
            why = reason_of(run)
            out.write("%s: the program failed before its cases ran: %s\n" % (args.name, why))
            extra_failures += 1
            failures.append(("(" + args.name + ")", "failed before its cases ran: " + why))
            break

        # No case was running when the program ended.
        failed_in_run = [c for c, s in run.ended.items() if s == "FAILED"]
        tail = run.lines[run.tail_from or 0:]
        left = 0 if total is None else total - len(judged)
        if failed_in_run and not left and not run.timed_out and not any(SANITIZER.search(line) for line in tail):
            break  # GoogleTest's own failures, already counted
        if leak_check_retries > 0 and not failures and not left and not run.timed_out and \
                any(LEAK_CHECKER_FAILED.search(line) for line in tail) and \
                not any(SANITIZER.search(line) for line in tail):
            leak_check_retries -= 1
            out.write("%s: the leak checker itself failed at exit; running the program again\n" % args.name)
            judged = {}
            total = None
            restarts = 0
            continue
        # A report at exit (leaks), a fault or hang in a suite's or the
        # program's set-up or tear-down.
        why = reason_of(run, tail)
        named = cases_named_in(tail, list(run.ended))
        for case in named:
            if judged.get(case) != "FAILED":
                judged[case] = "FAILED"
                failures.append((case, "at exit: " + why))
        if named:
            out.write("%s: outside its cases the program failed (%s), from cases %s\n"
                      % (args.name, why, ", ".join(named)))
        else:
            extra_failures += 1
            failures.append(("(" + args.name + ")", "outside the cases: " + why))
            out.write("%s: outside its cases the program failed: %s\n" % (args.name, why))
        if left:
            extra_failures += left
            failures.append(("(" + args.name + ")", "%d cases not run" % left))
            out.write("%s: %d cases did not run\n" % (args.name, left))
        break

    passed = sum(1 for s in judged.values() if s == "OK")
    skipped = sum(1 for s in judged.values() if s == "SKIPPED")
    failed = sum(1 for s in judged.values() if s == "FAILED") + extra_failures
    write_result(passed, failed, skipped, failures)
    if failures:
        out.write("%s: %d cases passed, %d failed:\n" % (args.name, passed, failed))
        for case, why in failures:
            out.write("  %s: %s\n" % (case, why))
    out.flush()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
