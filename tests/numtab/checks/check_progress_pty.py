"""numtab's progress line, with standard error on a pseudo-terminal and
standard output on a file: for more than 100 files each draw is
"\\r\\x1b[Knumtab: K of N files" and the line is erased ("\\r\\x1b[K") at
the end, before --check's summary; standard output is the same as without
a terminal. With 100 files, or with standard error not a terminal,
standard error holds only what a run writes anyway.

usage: check_progress_pty.py NUMTAB
"""

import os
import re
import subprocess
import sys
import tempfile
import tty

ERASE = b"\r\x1b[K"
FAILURES = []


def fail(message):
    FAILURES.append(message)
    print("FAIL: " + message, file=sys.stderr)


def run_on_pty(command, cwd):
    """Exit status, standard output (through a file, so that the program
    never waits on it) and what reached the terminal."""
    master, slave = os.openpty()
    # No line discipline changes: the bytes written are the bytes read.
    tty.setraw(slave)
    with tempfile.TemporaryFile() as out:
        try:
            process = subprocess.Popen(command, cwd=cwd, stdin=subprocess.DEVNULL, stdout=out,
                                       stderr=slave)
        finally:
            os.close(slave)
        terminal = bytearray()
        while True:
            try:
                data = os.read(master, 65536)
            except OSError:  # EIO: every writer has closed the terminal
                break
            if not data:
                break
            terminal += data
        status = process.wait()
        os.close(master)
        out.seek(0)
        return status, out.read(), bytes(terminal)


def run_on_pipe(command, cwd):
    result = subprocess.run(command, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True,
                            check=False)
    return result.returncode, result.stdout, result.stderr


def check_draws(drawn, count, what):
    """`drawn` is one or more draws of "numtab: K of COUNT files", K rising."""
    if not drawn.startswith(ERASE):
        fail(f"{what}: progress does not start with the erasure: {drawn[:40]!r}")
        return
    previous = 0
    for draw in drawn.split(ERASE)[1:]:
        match = re.fullmatch(rb"numtab: (\d+) of (\d+) files", draw)
        if match is None:
            fail(f"{what}: not a progress line: {draw!r}")
            return
        done, total = int(match.group(1)), int(match.group(2))
        if total != count or not previous < done <= count:
            fail(f"{what}: {draw!r} after {previous} of {count}")
            return
        previous = done


def main(numtab):
    numtab = os.path.abspath(numtab)
    with tempfile.TemporaryDirectory(prefix="numtab_pty_") as directory:
        names = []
        for k in range(120):
            name = f"s{k:03}.f"
            with open(os.path.join(directory, name), "w", encoding="ascii") as file:
                # One unreferenced label: a warning each under --check.
                file.write(f"      SUBROUTINE S{k}\n{k + 1:5} CONTINUE\n      end\n")
            names.append(name)
        for count in (100, 101, 120):
            for options in ([], ["--check"], ["--xref", "--format", "json"]):
                for jobs in ("1", "4"):
                    command = [numtab, *options, "-j", jobs, *names[:count]]
                    what = f"numtab {' '.join(options)} -j {jobs} on {count} files"
                    status, out, err = run_on_pipe(command, directory)
                    expected_err = b""
                    if "--check" in options:
                        expected_err = f"numtab: 0 errors, {count} warnings\n".encode()
                    if status != 0 or err != expected_err:
                        fail(f"{what}, no terminal: status {status}, standard error {err!r}")
                    if not out:
                        fail(f"{what}: nothing on standard output")
                    tty_status, tty_out, terminal = run_on_pty(command, directory)
                    if tty_status != status:
                        fail(f"{what}, on a terminal: status {tty_status}, not {status}")
                    if tty_out != out:
                        fail(f"{what}: standard output differs on a terminal")
                    if count <= 100:
                        if terminal != expected_err:
                            fail(f"{what}: the terminal got {terminal[:80]!r}")
                        continue
                    tail = ERASE + expected_err
                    if not terminal.endswith(tail):
                        fail(f"{what}: the terminal does not end with the erasure and "
                             f"{expected_err!r}: {terminal[-80:]!r}")
                        continue
                    check_draws(terminal[:-len(tail)], count, what)
                    print(f"ok: {what}: {terminal.count(ERASE) - 1} draws, erased")
        # A file that cannot be opened: the line is erased before its one
        # line of diagnostic, and drawn again for the files after it.
        command = [numtab, "-j", "3", *names[:110], "missing.f", *names[110:]]
        what = "numtab -j 3 on 121 files, the 111th missing"
        status, out, err = run_on_pipe(command, directory)
        tty_status, tty_out, terminal = run_on_pty(command, directory)
        if (status, tty_status) != (2, 2) or tty_out != out or err.count(b"\n") != 1:
            fail(f"{what}: statuses {status}, {tty_status}, standard error {err!r}")
        before, erased, after = terminal.partition(ERASE + err)
        if not erased or b"missing.f" not in err or not after.endswith(ERASE):
            fail(f"{what}: the terminal got {terminal[-120:]!r}")
        else:
            check_draws(before + after[:-len(ERASE)], 121, what)
            print(f"ok: {what}: erased before the diagnostic, drawn again after it")
    if FAILURES:
        print(f"{len(FAILURES)} failures", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    main(sys.argv[1])
