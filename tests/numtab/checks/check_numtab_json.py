"""numtab --format json writes one RFC 8259 document (UTF-8, ending in a
line end) that validates against docs/numtab.schema.json with the
jsonschema module (draft 7), in each of its four modes, over several files
one of which is standard input; the counts it gives agree with its
findings and with the summary on standard error. Documents broken on
purpose must not validate, so that the schema is known to reject them.

usage: check_numtab_json.py NUMTAB SCHEMA FIXTURES_DIR
"""

import copy
import json
import os
import subprocess
import sys
import tempfile

try:
    import jsonschema
except ImportError:
    print("FAIL: Python module jsonschema not found: install the Debian package "
          "python3-jsonschema", file=sys.stderr)
    sys.exit(1)

FAILURES = []
# A file that is not there: a finding under --check, an "error" in every mode.
MISSING = b"nosuch.f"


def fail(message):
    FAILURES.append(message)
    print("FAIL: " + message, file=sys.stderr)


def source(*lines):
    return "".join(line + "\n" for line in lines).encode("latin-1")


# Every form of reference the checks know.
KINDS = source(
    "      PROGRAM KINDS",
    "      INTEGER K",
    "      ASSIGN 30 TO K",
    "      GO TO 10",
    "   10 GO TO (20, 30) K",
    "   20 GO TO K, (30, 40)",
    "   30 IF (K) 40, 50, 60",
    "   40 DO 50 I = 1, 3",
    "   50 CONTINUE",
    "   60 READ (5, 100, ERR=70, END=80) K",
    "   70 WRITE (6, FMT=100) K",
    "   80 READ (5, 110, EOR=90, ADVANCE='NO') K",
    "   90 CALL SUB(K, *10, &20)",
    "  100 FORMAT (I5)",
    "  110 FORMAT (4HABCD, 'IT''S')",
    "      PRINT 100, K",
    "      END")

# Every kind of finding, a reference of more than five digits, and text
# in ISO 8859-1.
FINDINGS = source(
    "      SUBROUTINE F",
    "   10 CONTINUE",
    "   10 CONTINUE",
    "   20 FORMAT (I5)",
    "      GO TO 20",
    "      WRITE (6, 10)",
    "   1A CONTINUE",
    "  000 CONTINUE",
    "   30 CONTINUE",
    "      X = 1 +",
    "   40&  2",
    "      Y = '\xe9t\xe9",
    "      GO TO 1234567",
    "      END",
    "      FUNCTION G(X)",
    "      G = X",
    "      end")

# Every finding of the flow checks, and an undefined label.
FLOW = source(
    "      SUBROUTINE FLOW(N)",
    "   10 INTEGER K",
    "      GO TO 10",
    "      DO 20 I = 1, N",
    "   20 RETURN",
    "      DO 30 I = 1, N",
    "   30 GO TO (20, 30) I",
    "      DO 30 I = 1, N",
    "      DO 40 I = 1, N",
    "      DO 50 J = 1, N",
    "   40 CONTINUE",
    "   50 CONTINUE",
    "      IF (N .GT. 0) THEN",
    "   60    N = 0",
    "      END IF",
    "      GO TO 60",
    "      FORMAT (I5)",
    "      GO TO 123456",
    "      GO TO 99",
    "      END")

# Tab-format lines, whose references stand before column 7: label 70 is
# referenced in column 3 of line 3.
TABS = source(
    "\tGO TO 70",
    "\tGO TO",
    "\t170",
    "70\tCONTINUE",
    "\tEND")

# The listing's own cases: a module without its end line, label fields
# that are not numbers.
LISTING = source(
    "      SUBROUTINE L \xc0 \xff",
    "   20 CONTINUE",
    "  1 0 CONTINUE",
    "   9A CONTINUE",
    "      end",
    "      FUNCTION M(X)",
    "   30 M = X")

# GO TO with a label of zero.
ZERO_REFERENCE = source(
    "      GO TO 0",
    "      END")


def strict_document(data, what):
    def no_literal(name):
        raise ValueError(f"{name} is not a JSON value")

    if not data.endswith(b"\n"):
        fail(f"{what}: does not end with a line end")
    try:
        return json.loads(data.decode("utf-8"), parse_constant=no_literal)
    except (UnicodeDecodeError, ValueError) as error:
        fail(f"{what}: not a JSON document: {error}")
        return None


def run_numtab(numtab, directory, arguments, stdin):
    return subprocess.run([os.path.abspath(numtab), *arguments], input=stdin, cwd=directory,
                          capture_output=True, check=False)


def shown_name(name):
    if name == b"-":
        return "<stdin>"
    return name.decode("utf-8", errors="replace")


def check_counts(document, result, what):
    """The document's counts against its findings and standard error."""
    files = document["files"]
    errors = sum(1 for f in files for x in f.get("findings", []) if x["severity"] == "error")
    warnings = sum(1 for f in files for x in f.get("findings", []) if x["severity"] == "warning")
    if (document.get("errors"), document.get("warnings")) != (errors, warnings):
        fail(f"{what}: counts {document.get('errors')}, {document.get('warnings')} for "
             f"findings with {errors} errors, {warnings} warnings")
    plural = lambda n, noun: f"{n} {noun}" + ("" if n == 1 else "s")
    summary = f"numtab: {plural(errors, 'error')}, {plural(warnings, 'warning')}\n".encode()
    if result.stderr != summary:
        fail(f"{what}: standard error {result.stderr!r}, expected {summary!r}")
    unreadable = any("error" in f for f in files)
    if result.returncode != (2 if unreadable else 1 if errors else 0):
        fail(f"{what}: exit status {result.returncode} with {errors} errors")


def only_warnings(stderr):
    """Whether standard error holds nothing but warnings about the input
    (sources without a lower-case end line draw one), which leave the
    document and the exit status as they are, and the diagnostics of files
    that cannot be opened."""
    return all(line.startswith((b"numtab: warning: ", b"numtab: cannot open file: "))
               for line in stderr.splitlines())


def validate_run(numtab, validator, directory, names, stdin, options, what):
    result = run_numtab(numtab, directory, [*options, "--format", "json", *names], stdin)
    document = strict_document(result.stdout, what)
    if document is None:
        fail(f"{what}: exit status {result.returncode}, standard error {result.stderr!r}")
        return None
    errors = [f"{list(e.absolute_path)}: {e.message}" for e in validator.iter_errors(document)]
    if errors:
        fail(f"{what}: does not validate: {errors[:5]}")
    if [f.get("name") for f in document.get("files", [])] != [shown_name(n) for n in names]:
        fail(f"{what}: files {[f.get('name') for f in document.get('files', [])]}, "
             f"not in the order of the arguments")
    if "--check" in options:
        check_counts(document, result, what)
    elif (result.returncode != (2 if MISSING in names else 0)
          or not only_warnings(result.stderr)):
        fail(f"{what}: exit status {result.returncode}, standard error {result.stderr!r}")
    return document


def first(items, what):
    for item in items:
        return item
    raise LookupError(f"no {what}")


def first_module(d):
    return first((m for f in d["files"] for m in f.get("modules", [])), "module")


def first_label(d):
    return first((l for f in d["files"] for u in f.get("units", []) for l in u["labels"]
                  if l["definition"] is not None and l["references"]), "label")


def first_finding(d):
    return first((x for f in d["files"] for x in f.get("findings", [])), "finding")


def common_breakages():
    return {
        "another format": lambda d: d.update(format="tabvar"),
        "format version 2": lambda d: d.update(format_version=2),
        "an unknown top-level key": lambda d: d.update(extra=1),
        "no files": lambda d: d.pop("files"),
        "a file without its name": lambda d: d["files"][0].pop("name"),
        "check as a string": lambda d: d.update(check="true"),
    }


def listing_breakages():
    return {
        "counts without --check": lambda d: d.update(errors=0, warnings=0),
        "a module without ended": lambda d: first_module(d).pop("ended"),
        "a module numbered 0": lambda d: first_module(d).update(number=0),
        "a label of six characters": lambda d: first_module(d)["labels"].append("123456"),
        "an empty label": lambda d: first_module(d)["labels"].append(""),
        "a listed file with units": lambda d: d["files"][0].update(units=[]),
    }


def check_breakages():
    return {
        "no errors count": lambda d: d.pop("errors"),
        "a negative warnings count": lambda d: d.update(warnings=-1),
        "a finding of an unknown code": lambda d: first_finding(d).update(code="bad-label"),
        "a finding of severity note": lambda d: first_finding(d).update(severity="note"),
        "a finding without its label": lambda d: first_finding(d).pop("label"),
        "a finding in column 73": lambda d: first_finding(d).update(column=73),
        "a finding with an empty message": lambda d: first_finding(d).update(message=""),
        "a finding on line 0": lambda d: first_finding(d).update(line=0),
        "an empty error": lambda d: d["files"][0].update(error=""),
        "a checked file with modules": lambda d: d["files"][0].update(modules=[]),
    }


def xref_breakages():
    return {
        "a label of 100001": lambda d: first_label(d).update(label=100001),
        "a label of -1": lambda d: first_label(d).update(label=-1),
        "a definition in column 6": lambda d: first_label(d)["definition"].update(column=6),
        "a definition without format": lambda d: first_label(d)["definition"].pop("format"),
        "a reference in column 2": lambda d: first_label(d)["references"][0].update(column=2),
        "a reference of kind goto": lambda d: first_label(d)["references"][0].update(kind="goto"),
        "a unit without labels": lambda d: d["files"][0]["units"][0].pop("labels"),
    }


def check_coverage(schema, document, what):
    """The sources give every finding code and every reference kind."""
    definitions = schema["definitions"]
    files = document["files"]
    if "findings" in files[0]:
        codes = {x["code"] for f in files for x in f["findings"]}
        missing = set(definitions["finding"]["properties"]["code"]["enum"]) - codes
        if missing:
            fail(f"{what}: no finding of {sorted(missing)}")
    if "units" in files[0]:
        kinds = {r["kind"] for f in files for u in f["units"] for l in u["labels"]
                 for r in l["references"]}
        reference = definitions["unit"]["properties"]["labels"]["items"]["properties"]
        missing = set(reference["references"]["items"]["properties"]["kind"]["enum"]) - kinds
        if missing:
            fail(f"{what}: no reference of kind {sorted(missing)}")


def check_breakages_rejected(validator, document, breakages, what):
    for name, breakage in breakages.items():
        broken = copy.deepcopy(document)
        try:
            breakage(broken)
        except LookupError as error:
            fail(f"{what}: cannot break the document with {name}: {error}")
            continue
        if validator.is_valid(broken):
            fail(f"{what}: the schema accepts a document with {name}")


def main(numtab, schema_path, fixtures):
    with open(schema_path, encoding="utf-8") as file:
        schema = json.load(file)
    jsonschema.Draft7Validator.check_schema(schema)
    validator = jsonschema.Draft7Validator(schema)
    fixtures = os.path.abspath(fixtures)
    blas = sorted(os.path.join(fixtures, "blas", n).encode()
                  for n in os.listdir(os.path.join(fixtures, "blas")) if n.endswith(".f"))
    with tempfile.TemporaryDirectory(prefix="numtab_json_") as directory:
        sources = {b"kinds.f": KINDS, b"findings.f": FINDINGS, "l\xe9.f".encode("latin-1"): LISTING,
                   b"empty.f": b"", b"zero.f": ZERO_REFERENCE, b"flow.f": FLOW,
                   b"tabs.f": TABS}
        for name, data in sources.items():
            with open(os.path.join(directory.encode(), name), "wb") as file:
                file.write(data)
        names = [b"kinds.f", b"-", "l\xe9.f".encode("latin-1"), MISSING, b"empty.f", b"flow.f",
                 *blas]
        modes = {
            "listing": ([], listing_breakages()),
            "--check": (["--check"], check_breakages()),
            "--xref": (["--xref"], {"counts without --check": lambda d: d.update(errors=0, warnings=0),
                                    **xref_breakages()}),
            "--check --xref": (["--check", "--xref"], {**check_breakages(), **xref_breakages()}),
        }
        for mode, (options, breakages) in modes.items():
            for jobs in ("1", "3"):
                what = f"numtab {mode} -j {jobs} --format json on {len(names)} files"
                document = validate_run(numtab, validator, directory, names, FINDINGS,
                                        [*options, "-j", jobs], what)
                if document is not None:
                    check_coverage(schema, document, what)
                if document is not None and jobs == "1":
                    all_breakages = {**common_breakages(), **breakages}
                    check_breakages_rejected(validator, document, all_breakages, what)
                    print(f"ok: {what}: valid; {len(all_breakages)} broken copies rejected")
            # One file alone, standard input alone.
            for alone in ([b"findings.f"], [b"-"]):
                validate_run(numtab, validator, directory, alone, LISTING, options,
                             f"numtab {mode} --format json {alone[0].decode()}")
        # A reference written with zeros is to label 0, which no unit defines.
        what = "numtab --check --xref --format json on GO TO 0"
        document = validate_run(numtab, validator, directory, [b"zero.f"], b"",
                                ["--check", "--xref"], what)
        if document is not None:
            zero = document["files"][0]
            labels = [l["label"] for u in zero["units"] for l in u["labels"]]
            findings = [(x["code"], x["label"]) for x in zero["findings"]]
            if labels != [0] or findings != [("undefined-label", 0)]:
                fail(f"{what}: labels {labels}, findings {findings}")
        # Tab format (the listing's warning about the tabs set aside).
        what = "numtab --check --xref --format json on tab-format lines"
        document = validate_run(numtab, validator, directory, [b"tabs.f"], b"",
                                ["--check", "--xref", "--no-warnings"], what)
        if document is not None:
            tabs = document["files"][0]
            places = [(r["line"], r["column"]) for u in tabs["units"] for l in u["labels"]
                      for r in l["references"]]
            if places != [(1, 8), (3, 3)] or tabs["findings"] != []:
                fail(f"{what}: references at {places}, findings {tabs['findings']}")
    if FAILURES:
        print(f"{len(FAILURES)} failures", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    main(sys.argv[1], sys.argv[2], sys.argv[3])
