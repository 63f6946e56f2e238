"""The JSON outputs of both tables, for the examples and for control inputs
of 1 to 10 variants made from them (generated_models.py), are RFC 8259
documents (UTF-8, no NaN or Infinity literals) that validate against
docs/tabvar.schema.json with the jsonschema module (draft 7); documents
broken on purpose do not, so that the schema is known to reject what it
should. A full table's document without "table", as written before the
summary table existed, stays valid.

usage: check_json_schema.py TABVAR EXAMPLES_DIR SCHEMA
"""

import copy
import json
import sys
import tempfile

from generated_models import write_generated_inputs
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
        "the summary's discriminator": lambda d: d.update(table="summary"),
        "a title as a number": lambda d: d.update(title=2),
        "a title of null": lambda d: d.update(title=None),
        "notes as a text": lambda d: d.update(notes="Source"),
        "no note in the notes": lambda d: d.update(notes=[]),
        "a note as a number": lambda d: d.update(notes=[1]),
    }


def first_estimate(document, state):
    for section in document["sections"]:
        for row in section["rows"]:
            for estimate in row["estimates"]:
                if estimate["state"] == state:
                    return estimate
    fail(f"the summary table has no estimate {state}")


def summary_breakages():
    """Changes that each make a summary document invalid (the document of
    the examples with the default options: estimates of every state, the
    t statistic)."""

    def estimate_update(wanted, **changes):
        return lambda d: first_estimate(d, wanted).update(changes)

    return {
        "no discriminator": lambda d: d.pop("table"),
        "the full table's discriminator": lambda d: d.update(table="full"),
        "an unknown top-level key": lambda d: d.update(extra=1),
        "no notes": lambda d: d.pop("notes"),
        "a note as a number": lambda d: d["notes"].append(1),
        "a title as a number": lambda d: d.update(title=1),
        "eleven columns": lambda d: d["columns"].extend(["x"] * (11 - len(d["columns"]))),
        "a group from column 0": lambda d: d["groups"].append({"title": "", "first": 0,
                                                               "last": 1}),
        "an unknown statistic": lambda d: d.update(statistic="z"),
        "a star level of 1": lambda d: d["star_levels"].append(1),
        "an unknown state": estimate_update("estimated", state="tested"),
        "an estimate without marks": lambda d: first_estimate(d, "estimated").pop("marks"),
        "negative marks": estimate_update("estimated", marks=-1),
        "a value as a decimal text": estimate_update("estimated", value="1.5"),
        "an estimated value of null": estimate_update("estimated", value=None),
        "an interval with the t statistic": estimate_update("estimated", ci=[0.5, 1.5]),
        "an interval of one bound": estimate_update("estimated", ci=[0.5]),
        "the statistic's value with ci": lambda d: d.update(statistic="ci"),
        "the statistic's value with none": lambda d: d.update(statistic="none"),
        "an absent estimate with a value": estimate_update("absent", value=1.0),
        "an absent estimate with marks": estimate_update("absent", marks=1),
        "a fixed estimate with a t-statistic": estimate_update("fixed", t=2.0),
        "a fixed estimate without its value": estimate_update("fixed", value=None),
        "a footer row of an unknown key": lambda d: d["footer"][0].update(key="r2"),
        "a footer value held fixed": lambda d: d["footer"][0]["values"].__setitem__(0, "fixed"),
        "a row without its label": lambda d: d["sections"][0]["rows"][0].pop("label"),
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


# Options of the summary runs besides the defaults.
SUMMARY_OPTIONS = (
    ("--statistic", "ci", "--title", "Prices", "--group", "Box-Cox=1-2", "--note", "Source"),
    ("--statistic", "se", "--no-stars", "--gof", "observations,degrees_of_freedom"),
    ("--statistic", "p", "--stars", "0.2,0.001"),
    ("--statistic", "none",),
)


def valid_document(validator, tabvar, directory, card, options):
    what = f"{card} --format json {' '.join(options)}".rstrip()
    document = strict_document(
        run_tabvar(tabvar, directory, card, "--format", "json", *options), what)
    errors = [error.message for error in validator.iter_errors(document)]
    if errors:
        fail(f"{what}: does not validate against the schema: {errors[:5]}")
    return document, what


def check_breakages(validator, document, breakages, what):
    for name, breakage in breakages.items():
        broken = copy.deepcopy(document)
        breakage(broken)
        if validator.is_valid(broken):
            fail(f"{what}: the schema accepts a document with {name}")
    print(f"ok: {what}: valid; {len(breakages)} broken copies rejected")


def main(tabvar, examples, schema_path):
    with open(schema_path, encoding="utf-8") as file:
        schema = json.load(file)
    jsonschema.Draft7Validator.check_schema(schema)
    validator = jsonschema.Draft7Validator(schema)
    for card in REPORT_CARDS + (LIST_CARD,):
        valid_document(validator, tabvar, examples, card, ("--title", "Prices", "--note", "Source"))
        document, what = valid_document(validator, tabvar, examples, card, ())
        earlier = copy.deepcopy(document)
        earlier.pop("table")
        if not validator.is_valid(earlier):
            fail(f"{what}: invalid without its \"table\"")
        breakages = listing_breakages() if card == LIST_CARD else report_breakages()
        check_breakages(validator, document, breakages, what)
    for card in REPORT_CARDS:
        document, what = valid_document(validator, tabvar, examples, card, ("--table", "summary"))
        check_breakages(validator, document, summary_breakages(), what)
        for options in SUMMARY_OPTIONS:
            valid_document(validator, tabvar, examples, card, ("--table", "summary") + options)
        print(f"ok: {card}: the summary table valid with {len(SUMMARY_OPTIONS)} sets of options")
    with tempfile.TemporaryDirectory() as directory:
        for variants in range(1, 11):
            for language in ("en", "fr"):
                card = write_generated_inputs(examples, directory, variants, language)
                for options in ((), ("--table", "summary")):
                    valid_document(validator, tabvar, directory, card, options)
        print("ok: generated models of 1 to 10 variants: both tables valid in both languages")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        fail(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3])
