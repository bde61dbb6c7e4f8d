#!/usr/bin/env python3
"""Runs the Windows test executables under Wine, several at once, each within a time limit.

usage: run_tests.py --jobs N --timeout SECONDS --logs DIR [--in-turn NAME,...] EXE...

Programs named with --in-turn run one after another (while the rest run beside them): they use
the app's machine-wide names, the running mark and the close event, which one program's tests
would take from another's. Each program runs in its own folder with the environment given (the
caller's WINEPREFIX, HOME, WINEPATH). A line per program says how it ended, with the starts of
children that the system refused and that were made again; a failure names the program, the
tests that failed or the one running when its time ran out, and its last lines. Exits 1 if any
failed.
"""
import argparse, os, re, signal, subprocess, sys, time
from concurrent.futures import ThreadPoolExecutor, as_completed

RUN = re.compile(r'^\[ RUN      \] (\S+)')
ENDED = re.compile(r'^\[ +(?:OK|FAILED|SKIPPED) +\] (\S+)')
PASSED = re.compile(r'^\[  PASSED  \] (\d+) tests?')


def lines_of(log):
    with open(log, encoding='utf-8', errors='replace') as f:
        return [line.rstrip('\r\n') for line in f]


def running_test(lines):
    """The test that started and has not ended: where a stalled program was."""
    open_tests = []
    for line in lines:
        if m := RUN.match(line):
            open_tests.append(m.group(1))
        elif (m := ENDED.match(line)) and m.group(1) in open_tests:
            open_tests.remove(m.group(1))
    return open_tests[-1] if open_tests else None


def failure_report(lines):
    """Each failed assertion with its context, then gtest's list of failed tests."""
    report = []
    for i, line in enumerate(lines):
        if line.endswith(': Failure'):
            report += lines[max(0, i - 1):i + 13]
    report = report[:120]
    failed = [l for l in lines if l.startswith('[  FAILED  ]')]
    return report + failed


def run(exe, timeout, logs):
    name = os.path.splitext(os.path.basename(exe))[0]
    log = os.path.join(logs, name + '.log')
    started = time.monotonic()
    with open(log, 'wb') as out:
        process = subprocess.Popen(['wine', exe], cwd=os.path.dirname(exe), stdout=out,
                                   stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                   start_new_session=True)
        try:
            status = process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
            status = None
    seconds = time.monotonic() - started
    lines = lines_of(log)
    if status == 0:
        passed = next((m.group(1) for l in lines if (m := PASSED.match(l))), '?')
        retried = [f'  {line}' for line in lines if line.startswith('test: ') and line.endswith('started again')]
        return True, [f'windows-test: {name} passed ({passed} tests, {seconds:.0f} s)'] + retried
    if status is None:
        where = running_test(lines)
        head = f'windows-test: FAILED: {name} did not end within {timeout} s' + \
               (f', in {where}' if where else '') + '; its last lines:'
        return False, [head] + lines[-20:]
    report = failure_report(lines) or lines[-20:]
    return False, [f'windows-test: FAILED: {name} (exit status {status}, {seconds:.0f} s)'] + report


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--jobs', type=int, required=True)
    parser.add_argument('--timeout', type=int, required=True)
    parser.add_argument('--logs', required=True)
    parser.add_argument('--in-turn', default='')
    parser.add_argument('exes', nargs='+')
    args = parser.parse_args()
    in_turn = set(filter(None, args.in_turn.split(',')))
    name = lambda exe: os.path.splitext(os.path.basename(exe))[0]
    chains = [[exe for exe in args.exes if name(exe) in in_turn]]
    chains += [[exe] for exe in args.exes if name(exe) not in in_turn]
    # The largest programs hold the most tests: started first, they do not end the run alone.
    chains = sorted(filter(None, chains), key=lambda c: sum(map(os.path.getsize, c)), reverse=True)
    ok = True

    def run_chain(chain):
        results = []
        for exe in chain:
            results.append(run(exe, args.timeout, args.logs))
            report(*results[-1])
        return all(passed for passed, _ in results)

    def report(passed, lines):
        print('\n'.join(lines), file=sys.stdout if passed else sys.stderr, flush=True)

    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for done in as_completed([pool.submit(run_chain, chain) for chain in chains]):
            ok &= done.result()
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit(main())
