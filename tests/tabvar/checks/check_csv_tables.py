"""The CSV and SCSV outputs of both tables read back with Python's csv
module and compared with the JSON output of the same run and options:
UTF-8 without BOM, every record ended by CR LF, every record as wide as
the header, no record of empty fields alone; the numeric columns hold
numbers (float() reads them) or nothing; SCSV the same table as CSV but
for the decimal commas of its numbers.

The full table: the header, the variants' four header rows (part 0), one
record per row of the JSON output with the same texts and values, a
fixed parameter's cell empty and its column in the `fixed` field, then
the JSON output's title and notes as part-0 records. The
summary table: one record per row and variant, per footer row and
variant, per note, with the values, t-statistics, statistics, intervals,
marks and states of the JSON output. A list-only run gives the
definitions of its JSON output, between its title and its notes.

Runs: the examples with several options, and control inputs of 1 to 10
variants made from them (generated_models.py).

usage: check_csv_tables.py TABVAR EXAMPLES_DIR
"""

import csv
import io
import json
import math
import sys
import tempfile

from generated_models import write_generated_inputs
from tabvar_runs import LIST_CARD, REPORT_CARDS, fail, run_tabvar

REPORT_HEADER = ["part", "block", "variable", "key", "label"]
HEADER_ROWS = ("model_type", "version", "dependent_variable", "reference_variable")
LISTING_HEADER = ["record", "block", "block_name", "block_description", "type", "name",
                  "description"]
SUMMARY_HEADER = ["record", "section", "section_title", "key", "name", "label", "column",
                  "variant", "group", "value", "t", "statistic", "ci_low", "ci_high", "marks",
                  "state"]
SUMMARY_NUMBERS = ("value", "t", "statistic", "ci_low", "ci_high")

# Options of the example runs; every run also goes without options.
FULL_OPTIONS = (
    ("--parts", "I,III", "--drop", "mean_*", "--label", "SIZE=Taille; \"m\""),
    ("--model-names", "x;y,\"q\",z", "--keep", "box_cox", "--keep", "general"),
    ("--title", "Prices; \"2024\"", "--note", "Source: tests, 2024"),
    ("--note", "Note alone"),
)
LIST_OPTIONS = ((), ("--title", "Definitions; \"all\"", "--note", "From the file, as read"))
SUMMARY_OPTIONS = (
    ("--statistic", "ci", "--title", "Prices; \"2024\"", "--group", "Box-Cox=1-2",
     "--note", "Source: tests"),
    ("--statistic", "se", "--no-stars", "--gof", "observations,degrees_of_freedom"),
    ("--statistic", "p", "--stars", "0.2,0.001", "--keep", "S*", "--model-names", "a,b,c"),
    ("--statistic", "none",),
)


def read_table(data, separator, what):
    if data.startswith(b"\xef\xbb\xbf"):
        fail(f"{what}: starts with a byte order mark")
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as error:
        fail(f"{what}: not UTF-8: {error}")
    if not text.endswith("\r\n") or text.count("\n") != text.count("\r\n"):
        fail(f"{what}: a record does not end with CR LF")
    try:
        records = list(csv.reader(io.StringIO(text, newline=""), delimiter=separator,
                                  strict=True))
    except csv.Error as error:
        fail(f"{what}: not read by the csv module: {error}")
    for number, record in enumerate(records, start=1):
        if len(record) != len(records[0]):
            fail(f"{what}: record {number} has {len(record)} fields, the header "
                 f"{len(records[0])}")
        if not any(record):
            fail(f"{what}: record {number} is empty")
    return records


def number_of(field, decimal_point, what):
    """The float of a numeric field, None when empty."""
    if field == "":
        return None
    if decimal_point == "," and "." in field:
        fail(f"{what}: {field!r} has a decimal point in SCSV")
    try:
        return float(field.replace(decimal_point, "."))
    except ValueError:
        fail(f"{what}: {field!r} is not a number")


def same_number(read, value):
    """A number read from CSV against a JSON number, string (NaN,
    Infinity, -Infinity) or null."""
    if value is None or read is None:
        return value is None and read is None
    if isinstance(value, str):
        value = float(value)
    if math.isnan(value):
        return math.isnan(read)
    return read == value


def json_rows(document):
    for part in document["parts"]:
        for block in part["blocks"]:
            for variable in block["variables"]:
                for row in variable["rows"]:
                    yield part["part"], block["key"], variable["name"], row


def check_header_rows(records, document, what):
    variants = document["variants"]
    expected_values = {
        "model_type": [v["model_type"] for v in variants],
        "version": [str(v["version"]) for v in variants],
        "dependent_variable": [v["dependent_variable"] for v in variants],
        "reference_variable": [v["reference_variable"] for v in variants],
    }
    for number, (record, key) in enumerate(zip(records[1:5], HEADER_ROWS), start=2):
        if record[0] != "0" or record[1:4] != ["", "", key] or not record[4]:
            fail(f"{what}: record {number} {record[:5]} is not the header row {key}")
        if record[5:-1] != expected_values[key] or record[-1] != "":
            fail(f"{what}: header row {key}: {record[5:]}, expected {expected_values[key]}")


def check_full(records, document, decimal_point, what):
    header = REPORT_HEADER + [variant["name"] for variant in document["variants"]] + ["fixed"]
    if records[0] != header:
        fail(f"{what}: header {records[0]}, expected {header}")
    check_header_rows(records, document, what)
    rows = list(json_rows(document))
    # --title and --note: part-0 records after the values.
    texts = [("title", document["title"])] if "title" in document else []
    texts += [("note", note) for note in document.get("notes", [])]
    empty = [""] * (len(document["variants"]) + 1)
    expected_texts = [["0", "", "", key, text] + empty for key, text in texts]
    if records[len(records) - len(texts):] != expected_texts:
        fail(f"{what}: the last records {records[len(records) - len(texts):]} are not "
             f"{expected_texts}")
    records = records[:len(records) - len(texts)]
    if len(records) - 5 != len(rows):
        fail(f"{what}: {len(records) - 5} rows, the JSON output has {len(rows)}")
    for number, (record, (part, block, variable, row)) in enumerate(
            zip(records[5:], rows), start=6):
        where = f"{what}: record {number} ({row['key']})"
        if record[:5] != [str(part), block, variable, row["key"], row["label"]]:
            fail(f"{where}: {record[:5]} is not row "
                 f"{[part, block, variable, row['key'], row['label']]}")
        fixed_columns = []
        for column, (field, value) in enumerate(zip(record[5:-1], row["values"]), start=1):
            read = number_of(field, decimal_point, where)
            if value == "fixed":
                fixed_columns.append(str(column))
                value = None
            if not same_number(read, value):
                fail(f"{where}: variant {column}: {field!r} is not {value!r}")
            if isinstance(value, int) and field != str(value):
                fail(f"{where}: variant {column}: the count {field!r} is not {value}")
        if record[-1] != " ".join(fixed_columns):
            fail(f"{where}: fixed {record[-1]!r}, expected {' '.join(fixed_columns)!r}")


def group_title(document, column):
    for group in document["groups"]:
        if group["first"] <= column <= group["last"]:
            return group["title"]
    return ""


def expected_summary(document):
    """The records the JSON summary document gives, numbers as JSON has
    them (compared apart) and texts as the CSV has them."""
    empty10 = [""] * 10
    if document["title"] is not None:
        yield ["title", "", "", "", "", document["title"]] + empty10, None
    columns = document["columns"]
    for section in document["sections"]:
        for row in section["rows"]:
            for j, estimate in enumerate(row["estimates"]):
                texts = ["estimate", section["key"], section["title"], row["key"], row["name"],
                         row["label"], str(j + 1), columns[j], group_title(document, j + 1)]
                yield texts, estimate
    for row in document["footer"]:
        for j, value in enumerate(row["values"]):
            texts = ["footer", "", "", row["key"], "", row["label"], str(j + 1), columns[j],
                     group_title(document, j + 1)]
            yield texts, {"footer": value}
    for note in document["notes"]:
        yield ["note", "", "", "", "", note] + empty10, None


def check_estimate_fields(fields, estimate, decimal_point, stars, where):
    numbers = {name: number_of(fields[name], decimal_point, f"{where} {name}")
               for name in SUMMARY_NUMBERS}
    if "footer" in estimate:
        if not same_number(numbers["value"], estimate["footer"]):
            fail(f"{where}: value {fields['value']!r} is not {estimate['footer']!r}")
        if any(fields[name] for name in SUMMARY_HEADER[10:]):
            fail(f"{where}: a footer record with more than a value: {fields}")
        return
    ci = estimate["ci"] or [None, None]
    expected = {"value": estimate["value"], "t": estimate["t"],
                "statistic": estimate["statistic"], "ci_low": ci[0], "ci_high": ci[1]}
    for name, value in expected.items():
        if not same_number(numbers[name], value):
            fail(f"{where}: {name} {fields[name]!r} is not {value!r}")
    tested = estimate["t"] is not None and estimate["state"] == "estimated"
    marks = str(estimate["marks"]) if tested and stars else ""
    if fields["marks"] != marks:
        fail(f"{where}: marks {fields['marks']!r}, expected {marks!r}")
    if fields["state"] != estimate["state"]:
        fail(f"{where}: state {fields['state']!r} is not {estimate['state']!r}")


def check_summary(records, document, decimal_point, what):
    if records[0] != SUMMARY_HEADER:
        fail(f"{what}: header {records[0]}, expected {SUMMARY_HEADER}")
    expected = list(expected_summary(document))
    if len(records) - 1 != len(expected):
        fail(f"{what}: {len(records) - 1} records, the JSON output gives {len(expected)}")
    stars = bool(document["star_levels"])
    for number, (record, (texts, estimate)) in enumerate(zip(records[1:], expected), start=2):
        where = f"{what}: record {number} ({record[0]} {record[3]} {record[6]})"
        if estimate is None:
            if record != texts:
                fail(f"{where}: {record} is not {texts}")
            continue
        if record[:9] != texts:
            fail(f"{where}: {record[:9]} is not {texts}")
        check_estimate_fields(dict(zip(SUMMARY_HEADER, record)), estimate, decimal_point, stars,
                              where)


def check_decimal_commas(comma_records, semicolon_records, number_columns, what):
    """SCSV: the CSV table, numbers with a comma for the decimal point."""
    if len(comma_records) != len(semicolon_records):
        fail(f"{what}: {len(semicolon_records)} records, CSV {len(comma_records)}")
    for number, (comma, semicolon) in enumerate(zip(comma_records, semicolon_records), 1):
        columns = number_columns(comma) if number > 1 else ()
        expected = [field.replace(".", ",") if index in columns else field
                    for index, field in enumerate(comma)]
        if semicolon != expected:
            fail(f"{what}: record {number} {semicolon} is not {expected}")


def full_number_columns(record):
    return range(5, len(record) - 1) if record[0] != "0" else ()


def summary_number_columns(record):
    return [SUMMARY_HEADER.index(name) for name in SUMMARY_NUMBERS]


def check_listing(records, document, what):
    if records[0] != LISTING_HEADER:
        fail(f"{what}: header {records[0]}, expected {LISTING_HEADER}")
    expected = []
    if "title" in document:
        expected.append(["title", "", "", "", "", "", document["title"]])
    for block in document["definitions"]["blocks"]:
        position = block["position"]
        expected.append(["block", position, block["name"], block["description"], "", "", ""])
        for category in block["categories"]:
            expected.append(["category", position, block["name"], block["description"],
                             category["type"], category["name"], category["description"]])
    for matrix in document["definitions"]["matrices"]:
        expected.append(["matrix", "", "", "", "", matrix["name"], matrix["description"]])
    expected += [["note", "", "", "", "", "", note] for note in document.get("notes", [])]
    read = [[int(field) if index in (1, 4) and field else field
             for index, field in enumerate(record)] for record in records[1:]]
    if read != expected:
        fail(f"{what}: the records are not the definitions of the JSON output:\n"
             f"{read}\n{expected}")


def check_run(tabvar, directory, card, options):
    """CSV and SCSV of one run against its JSON output; the records read."""
    document = json.loads(run_tabvar(tabvar, directory, card, "--format", "json", *options))
    summary = document["table"] == "summary"
    listing = not summary and document["list_only"]
    tables = {}
    for name, separator, decimal_point in (("csv", ",", "."), ("scsv", ";", ",")):
        what = f"{card} --format {name} {' '.join(options)}".rstrip()
        records = read_table(run_tabvar(tabvar, directory, card, "--format", name, *options),
                             separator, what)
        if listing:
            check_listing(records, document, what)
        elif summary:
            check_summary(records, document, decimal_point, what)
        else:
            check_full(records, document, decimal_point, what)
        tables[name] = records
    what = f"{card} --format scsv {' '.join(options)}".rstrip()
    if listing:
        if tables["scsv"] != tables["csv"]:
            fail(f"{what}: SCSV and CSV list different definitions")
    else:
        columns = summary_number_columns if summary else full_number_columns
        check_decimal_commas(tables["csv"], tables["scsv"], columns, what)
    return tables["csv"]


def main(tabvar, examples):
    full_runs = [()] + list(FULL_OPTIONS)
    summary_runs = [("--table", "summary")] + [("--table", "summary") + o for o in SUMMARY_OPTIONS]
    for card in REPORT_CARDS:
        for options in full_runs + summary_runs:
            records = check_run(tabvar, examples, card, options)
            print(f"ok: {' '.join((card,) + options)}: CSV and SCSV, {len(records)} records")
    for options in LIST_OPTIONS:
        records = check_run(tabvar, examples, LIST_CARD, options)
        print(f"ok: {' '.join((LIST_CARD,) + options)}: CSV and SCSV, {len(records)} records each")
    with tempfile.TemporaryDirectory() as directory:
        for variants in range(1, 11):
            for language in ("en", "fr"):
                card = write_generated_inputs(examples, directory, variants, language)
                for options in ((), ("--table", "summary")):
                    check_run(tabvar, directory, card, options)
            print(f"ok: generated models of {variants} variants, both tables and languages")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        fail(__doc__)
    main(sys.argv[1], sys.argv[2])
