"""Runs the tabvar program for the checks of its exports, and what the
checks share: failing with a clear message, the example inputs."""

import os
import shutil
import subprocess
import sys

# The example control inputs, run from the examples directory.
REPORT_CARDS = ("english.card", "french.card")
LIST_CARD = "list.card"


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def require_tool(name, package):
    path = shutil.which(name)
    if path is None:
        fail(f"{name} not found: install the Debian package {package}")
    return path


def run_tabvar(tabvar, directory, control_input, *options):
    """Standard output of one successful run; `control_input` is the name
    of a file in `directory` or the bytes of standard input."""
    if isinstance(control_input, bytes):
        stdin, what = control_input, "standard input given"
    else:
        with open(f"{directory}/{control_input}", "rb") as card:
            stdin, what = card.read(), control_input
    result = subprocess.run([os.path.abspath(tabvar), *options], input=stdin, cwd=directory,
                            capture_output=True, check=False)
    command = f"tabvar {' '.join(options)} < {what} (in {directory})"
    if result.returncode != 0:
        fail(f"{command}: exit status {result.returncode}: {result.stderr!r}")
    if result.stderr:
        fail(f"{command}: wrote on standard error: {result.stderr!r}")
    return result.stdout
