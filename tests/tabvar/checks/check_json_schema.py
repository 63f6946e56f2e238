"""The JSON outputs of the examples are RFC 8259 documents (UTF-8, no NaN
or Infinity literals) that validate against docs/tabvar.schema.json with
the jsonschema module (draft 7); documents broken on purpose do not, so
that the schema is known to reject what it should.

usage: check_json_schema.py TABVAR EXAMPLES_DIR SCHEMA
"""

import copy
import json
import sys

from tabvar_runs import LIST_CARD, REPORT_CARDS, fail, run_tabvar

try:
    import jsonschema
except ImportError:
    fail("Python module jsonschema not found: install the Debian package python3-jsonschema")


def strict_document(data, what):
    def no_literal(name):
        fail(f"{what}: {name} is not a JSON value")

    if not data.endswith(b"\n"):
        fail(f"{what}: does not end with a line end")
    try:
        return json.loads(data.decode("utf-8"), parse_constant=no_literal)
    except (UnicodeDecodeError, json.JSONDecodeError) as error:
        fail(f"{what}: not a JSON document: {error}")


def first_row(document):
    for part in document["parts"]:
        for block in part["blocks"]:
            for variable in block["variables"]:
                for row in variable["rows"]:
                    return row
    fail("the report has no row")


def count_row(document):
    for part in document["parts"]:
        for block in part["blocks"]:
            for variable in block["variables"]:
                for row in variable["rows"]:
                    if row["layout"] == "I10":
                        return row
    fail("the report has no count row")


def report_breakages():
    """Changes that each make a report document invalid."""

    def set_value(document, value):
        first_row(document)["values"][0] = value

    def set_count(document):
        count_row(document)["values"][0] = 1.5

    return {
        "an unknown top-level key": lambda d: d.update(extra=1),
        "no variants": lambda d: d.pop("variants"),
        "a value as a decimal text": lambda d: set_value(d, "1.5"),
        "a value as an object": lambda d: set_value(d, {"value": 1}),
        "a count with a fraction": set_count,
        "an unknown layout": lambda d: first_row(d).update(layout="F9.9"),
        "an unknown row key": lambda d: first_row(d).update(key="beta_coefficient"),
        "a row without its label": lambda d: first_row(d).pop("label"),
        "a variant not loaded": lambda d: d["variants"][0].update(status="failed"),
        "eleven variants": lambda d: d["variants"].extend(d["variants"][0:1] * 8),
        "a list-only flag without definitions": lambda d: d.update(list_only=True),
        "two parts": lambda d: d["parts"].pop(),
        "parts out of order": lambda d: d["parts"].reverse(),
        "a language other than en and fr": lambda d: d.update(language="de"),
    }


def listing_breakages():
    return {
        "no definitions": lambda d: d.pop("definitions"),
        "a part in a list-only run": lambda d: d["parts"].append(
            {"part": 1, "title": "", "blocks": []}),
        "a category without type": lambda d: d["definitions"]["blocks"][0]["categories"][0].pop(
            "type"),
        "a block at position 0": lambda d: d["definitions"]["blocks"][0].update(position=0),
    }


def main(tabvar, examples, schema_path):
    with open(schema_path, encoding="utf-8") as file:
        schema = json.load(file)
    jsonschema.Draft7Validator.check_schema(schema)
    validator = jsonschema.Draft7Validator(schema)
    for card in REPORT_CARDS + (LIST_CARD,):
        what = f"{card} --format json"
        document = strict_document(run_tabvar(tabvar, examples, card, "--format", "json"), what)
        errors = [error.message for error in validator.iter_errors(document)]
        if errors:
            fail(f"{what}: does not validate against {schema_path}: {errors[:5]}")
        breakages = listing_breakages() if card == LIST_CARD else report_breakages()
        for name, breakage in breakages.items():
            broken = copy.deepcopy(document)
            breakage(broken)
            if validator.is_valid(broken):
                fail(f"{what}: the schema accepts a document with {name}")
        print(f"ok: {what}: valid; {len(breakages)} broken copies rejected")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        fail(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3])
