"""The CSV and SCSV outputs of the examples read back with Python's csv
module: UTF-8 without BOM, every record ended by CR LF, every record as
wide as the header; the header and one record per row of the JSON output
of the same run, with the same texts and the same values; SCSV the same
table as CSV but for the decimal commas of its values. A list-only run
gives the definitions of its JSON output.

usage: check_csv_tables.py TABVAR EXAMPLES_DIR
"""

import csv
import io
import json
import sys

from tabvar_runs import LIST_CARD, REPORT_CARDS, fail, run_tabvar

REPORT_HEADER = ["part", "block", "variable", "key", "label"]
LISTING_HEADER = ["record", "block", "block_name", "block_description", "type", "name",
                  "description"]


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
    return records


def json_rows(document):
    for part in document["parts"]:
        for block in part["blocks"]:
            for variable in block["variables"]:
                for row in variable["rows"]:
                    yield part["part"], block["key"], variable["name"], row


def same_value(field, value, fixed_word):
    if value is None:
        return field == ""
    if value == "fixed":
        return field == fixed_word
    if isinstance(value, str):  # NaN, Infinity, -Infinity
        return field == value
    if isinstance(value, int):
        return field.lstrip("-").isdigit() and int(field) == value
    return float(field) == value


def check_report(records, document, decimal_point, what):
    header = REPORT_HEADER + [variant["name"] for variant in document["variants"]]
    if records[0] != header:
        fail(f"{what}: header {records[0]}, expected {header}")
    rows = list(json_rows(document))
    if len(records) - 1 != len(rows):
        fail(f"{what}: {len(records) - 1} records, the JSON output has {len(rows)} rows")
    fixed_word = "Fixe" if document["language"] == "fr" else "Fixed"
    for number, (record, (part, block, variable, row)) in enumerate(
            zip(records[1:], rows), start=2):
        texts = [int(record[0]) if record[0].isdigit() else record[0]] + record[1:5]
        if texts != [part, block, variable, row["key"], row["label"]]:
            fail(f"{what}: record {number} {record[:5]} is not row "
                 f"{[part, block, variable, row['key'], row['label']]}")
        for field, value in zip(record[5:], row["values"]):
            if not same_value(field.replace(decimal_point, "."), value, fixed_word):
                fail(f"{what}: record {number} ({row['key']}): {field!r} is not {value!r}")


def check_decimal_commas(comma_records, semicolon_records, what):
    """SCSV: the CSV table, values with a comma for the decimal point."""
    if len(comma_records) != len(semicolon_records):
        fail(f"{what}: {len(semicolon_records)} records, CSV {len(comma_records)}")
    for number, (comma, semicolon) in enumerate(zip(comma_records, semicolon_records), 1):
        expected = comma[:5] + [field.replace(".", ",") for field in comma[5:]]
        if number == 1:
            expected = comma
        if semicolon != expected:
            fail(f"{what}: record {number} {semicolon} is not {expected}")


def check_listing(records, document, what):
    if records[0] != LISTING_HEADER:
        fail(f"{what}: header {records[0]}, expected {LISTING_HEADER}")
    expected = []
    for block in document["definitions"]["blocks"]:
        position = block["position"]
        expected.append(["block", position, block["name"], block["description"], "", "", ""])
        for category in block["categories"]:
            expected.append(["category", position, block["name"], block["description"],
                             category["type"], category["name"], category["description"]])
    for matrix in document["definitions"]["matrices"]:
        expected.append(["matrix", "", "", "", "", matrix["name"], matrix["description"]])
    read = [[int(field) if index in (1, 4) and field else field
             for index, field in enumerate(record)] for record in records[1:]]
    if read != expected:
        fail(f"{what}: the records are not the definitions of the JSON output:\n"
             f"{read}\n{expected}")


def main(tabvar, examples):
    for card in REPORT_CARDS + (LIST_CARD,):
        document = json.loads(run_tabvar(tabvar, examples, card, "--format", "json"))
        tables = {}
        for name, separator, decimal_point in (("csv", ",", "."), ("scsv", ";", ",")):
            what = f"{card} --format {name}"
            records = read_table(run_tabvar(tabvar, examples, card, "--format", name),
                                 separator, what)
            if card == LIST_CARD:
                check_listing(records, document, what)
            else:
                check_report(records, document, decimal_point, what)
            tables[name] = records
        if card == LIST_CARD:
            if tables["scsv"] != tables["csv"]:
                fail(f"{card}: SCSV and CSV list different definitions")
        else:
            check_decimal_commas(tables["csv"], tables["scsv"], f"{card} --format scsv")
        print(f"ok: {card}: CSV and SCSV, {len(tables['csv'])} records each")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        fail(__doc__)
    main(sys.argv[1], sys.argv[2])
