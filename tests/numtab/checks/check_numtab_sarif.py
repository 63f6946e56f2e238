"""numtab --format sarif against Microsoft's SARIF validator
(sarif-multitool validate, from the npm registry): no error, for one and
several files, -j 1 and 3, with --check, --check --xref, --xref alone and
the listing, with a file that cannot be opened and standard input. Beside
the validator, what the log says is checked against the program's other
outputs: one rule per finding code of the JSON schema, in its order, and
under --check one result per finding of the text output, with its rule,
level, line and column; without --check, one result per file that cannot
be opened, and nothing else. A log broken on purpose must draw an
error from the validator, so that the check is known to fail.

usage: check_numtab_sarif.py NUMTAB VALIDATOR SCHEMA FIXTURES_DIR EXAMPLES_DIR
"""

import copy
import json
import os
import re
import subprocess
import sys
import tempfile

FAILURES = []


def fail(message):
    FAILURES.append(message)
    print("FAIL: " + message, file=sys.stderr)


def run(arguments, directory, stdin=b""):
    return subprocess.run(arguments, input=stdin, cwd=directory, capture_output=True, check=False)


def validator_errors(validator, path, directory):
    """The validator's errors about the log at `path`, one line each."""
    result = run([validator, "validate", path, "--output", path + ".result.sarif",
                  "--log", "ForceOverwrite"], directory)
    output = result.stdout.decode("utf-8", "replace") + result.stderr.decode("utf-8", "replace")
    errors = [line for line in output.splitlines() if re.search(r": error [A-Z]*\d+", line)]
    if result.returncode != 0 and not errors:
        errors = [f"validator exit status {result.returncode}: {output.strip()[-500:]}"]
    return errors


def text_findings(numtab, directory, names, stdin, options):
    """(file, line, column, level, message) of the text output, the whole-file
    ones with line and column None."""
    result = run([numtab, *options, *names], directory, stdin)
    findings = []
    for line in result.stdout.decode("utf-8").splitlines():
        match = re.match(r"(.*?):(\d+):(\d+): (error|warning): (.*)$", line)
        if match:
            file, at_line, column, level, message = match.groups()
            findings.append((file, int(at_line), int(column), level, message))
            continue
        match = re.match(r"(.*?): (error): (.*)$", line)
        if match:
            findings.append((match.group(1), None, None, match.group(2), match.group(3)))
        # Anything else is a cross-reference table's line, under --xref.
    return findings, result.returncode


def result_file(result, base, directory):
    location = result["locations"][0]["physicalLocation"]["artifactLocation"]
    if "uri" not in location:
        return "<stdin>"
    uri = location["uri"]
    if location.get("uriBaseId") == "%SRCROOT%":
        return os.path.relpath(os.path.join(base, uri.replace("%20", " ")), directory)
    return uri


def check_log(numtab, validator, codes, directory, names, stdin, options, what):
    result = run([numtab, "--format", "sarif", *options, *names], directory, stdin)
    try:
        log = json.loads(result.stdout.decode("utf-8"))
    except (UnicodeDecodeError, ValueError) as error:
        fail(f"{what}: not a JSON document: {error}")
        return None
    path = os.path.join(directory, "log.sarif")
    with open(path, "wb") as file:
        file.write(result.stdout)
    for error in validator_errors(validator, path, directory):
        fail(f"{what}: {error}")
    run_ = log["runs"][0]
    driver = run_["tool"]["driver"]
    if driver["name"] != "numtab" or not driver.get("version"):
        fail(f"{what}: tool {driver.get('name')} {driver.get('version')}")
    if [rule["id"] for rule in driver["rules"]] != codes:
        fail(f"{what}: rules {[rule['id'] for rule in driver['rules']]}, codes {codes}")
    base = run_["originalUriBaseIds"]["%SRCROOT%"]["uri"][len("file://"):]
    if os.path.realpath(base) != os.path.realpath(directory):
        fail(f"{what}: base {base}, working directory {directory}")
    if "--check" in options:
        expected, status = text_findings(numtab, directory, names, stdin, options)
    else:
        # Only the files that cannot be opened; the listing and the
        # cross-reference have no place in the log.
        expected = [(name, None, None, "error", "cannot open: No such file or directory")
                    for name in names if name.startswith("nosuch")]
        status = 2 if expected else 0
    got = []
    for item in run_["results"]:
        if driver["rules"][item["ruleIndex"]]["id"] != item["ruleId"]:
            fail(f"{what}: ruleIndex {item['ruleIndex']} is not rule {item['ruleId']}")
        region = item["locations"][0]["physicalLocation"].get("region", {})
        got.append((result_file(item, base, directory), region.get("startLine"),
                    region.get("startColumn"), item["level"], item["message"]["text"]))
    if got != expected:
        fail(f"{what}: results {got[:4]}... differ from the text findings {expected[:4]}...")
    if result.returncode != status:
        fail(f"{what}: exit status {result.returncode}, text output's {status}")
    unreadable = any(f[1] is None for f in expected)
    if run_["invocations"][0]["executionSuccessful"] == unreadable:
        fail(f"{what}: executionSuccessful with {unreadable} unreadable files")
    print(f"ok: {what}: {len(got)} results, no validator error")
    return log


def main(numtab, validator, schema_path, fixtures, examples):
    numtab = os.path.abspath(numtab)
    if not os.access(validator, os.X_OK):
        fail(f"no SARIF validator at {validator}: run scripts/install-deps test")
        return 1
    with open(schema_path, encoding="utf-8") as file:
        codes = json.load(file)["definitions"]["finding"]["properties"]["code"]["enum"]
    with tempfile.TemporaryDirectory(prefix="numtab_sarif_") as directory:
        os.mkdir(os.path.join(directory, "sub dir"))
        with open(os.path.join(examples, "faults.f"), "rb") as file:
            faults = file.read()
        with open(os.path.join(directory, "sub dir", "faults.f"), "wb") as file:
            file.write(faults)
        blas = sorted(os.path.join(fixtures, "blas", n)
                      for n in os.listdir(os.path.join(fixtures, "blas")) if n.endswith(".f"))
        several = ["sub dir/faults.f", "nosuch.f", "-", *blas]
        log = None
        for options in (["--check"], ["--check", "--xref"], ["--xref"], []):
            for jobs in ("1", "3"):
                what = f"numtab {' '.join(options)} -j {jobs} --format sarif"
                found = check_log(numtab, validator, codes, directory, several, faults,
                                  [*options, "-j", jobs], what + f" on {len(several)} files")
                log = log or found
        check_log(numtab, validator, codes, directory, ["sub dir/faults.f"], b"", ["--check"],
                  "one file")
        check_log(numtab, validator, codes, directory, ["nosuch.f"], b"", ["--check"],
                  "one file that cannot be opened")
        check_log(numtab, validator, codes, directory, [], faults, [],
                  "the listing of standard input alone")
        if log is not None:
            # The check fails on a log the validator finds wrong.
            broken = copy.deepcopy(log)
            broken["runs"][0]["results"][0]["locations"][0]["physicalLocation"]["region"][
                "startLine"] = 0
            path = os.path.join(directory, "broken.sarif")
            with open(path, "w", encoding="utf-8") as file:
                json.dump(broken, file)
            if not validator_errors(validator, path, directory):
                fail("the validator finds no error in a result on line 0")
            else:
                print("ok: a result on line 0 draws a validator error")
    if FAILURES:
        print(f"{len(FAILURES)} failures", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 6:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(*sys.argv[1:]))
