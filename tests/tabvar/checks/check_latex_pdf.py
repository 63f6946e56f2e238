"""The standalone LaTeX outputs compile with pdflatex, and the text of the
PDF (pdftotext) holds what the report says: every row label (as the CSV
output of the same run has them), every variant name and value cell (as
the Markdown output writes them); for a list-only run, every block,
category and matrix. A list-only run over definitions holding every
printable ISO 8859-1 character, the characters LaTeX reads as markup and
control bytes compiles too, and its PDF shows the accented letters.

usage: check_latex_pdf.py TABVAR EXAMPLES_DIR
"""

import csv
import io
import json
import os
import subprocess
import sys
import tempfile
import unicodedata

from tabvar_runs import LIST_CARD, REPORT_CARDS, fail, require_tool, run_tabvar


def pdf_text(latex, directory, what):
    """The text of the PDF that pdflatex makes of `latex`, normalized:
    ligatures split, typographic minus and quotes as ASCII, blanks single."""
    source = os.path.join(directory, "report.tex")
    with open(source, "wb") as file:
        file.write(latex)
    # Twice: longtable settles its column widths in the second run.
    for _ in range(2):
        result = subprocess.run(
            ["pdflatex", "-interaction=nonstopmode", "-halt-on-error", "report.tex"],
            cwd=directory, capture_output=True, check=False)
        if result.returncode != 0:
            log = result.stdout.decode("utf-8", "replace")
            fail(f"{what}: pdflatex failed:\n{log[-3000:]}")
    result = subprocess.run(["pdftotext", "-enc", "UTF-8", "report.pdf", "-"],
                            cwd=directory, capture_output=True, check=False)
    if result.returncode != 0:
        fail(f"{what}: pdftotext failed: {result.stderr!r}")
    return normalized(result.stdout.decode("utf-8"))


def normalized(text):
    text = unicodedata.normalize("NFKC", text)
    text = text.replace("\u2212", "-").replace("\u2019", "'").replace("\u2018", "`")
    return " ".join(text.split())


def report_texts(tabvar, examples, card):
    """Labels and variant names from the CSV output, value cells from the
    Markdown output of the same run."""
    data = run_tabvar(tabvar, examples, card, "--format", "csv").decode("utf-8")
    records = list(csv.reader(io.StringIO(data, newline="")))
    label = records[0].index("label")
    # The variants' names come with the Markdown table's header.
    texts = {record[label] for record in records[1:]}
    markdown = run_tabvar(tabvar, examples, card, "--format", "markdown").decode("utf-8")
    for line in markdown.splitlines():
        if line.startswith("| ") and not line.startswith("| :"):
            texts.update(cell.strip() for cell in line.strip("|").split(" | ")[1:])
    return {normalized(text) for text in texts} - {""}


def listing_texts(tabvar, examples, card):
    document = json.loads(run_tabvar(tabvar, examples, card, "--format", "json"))
    texts = set()
    for block in document["definitions"]["blocks"]:
        texts.update((block["name"], block["description"]))
        for category in block["categories"]:
            texts.update((category["name"], category["description"]))
    for matrix in document["definitions"]["matrices"]:
        texts.update((matrix["name"], matrix["description"]))
    return {normalized(text) for text in texts} - {""}


def definitions_record(code, name, description):
    """A record of an English definitions file: code, name, a French
    description left blank, the English one."""
    return code + name.ljust(8, b" ") + b" " * 35 + description + b"\n"


def every_character_input(directory):
    """A list-only run over a definitions file with every printable
    ISO 8859-1 character, LaTeX's special characters and control bytes."""
    latin1 = bytes(range(0xA0, 0x100))
    descriptions = [latin1[i:i + 32] for i in range(0, len(latin1), 32)]
    descriptions += [b"#$%&_{}~^\\<>|[]*\"'`", b"-- '' `` ,, !` ?` << >>",
                     b"bell\x07 del\x7f nel\x85 \x9f end"]
    records = definitions_record(b" 1", b"LATIN1", b"Every character")
    for number, description in enumerate(descriptions, start=1):
        records += definitions_record(b" 1", b"C%d" % number, description)
    records += definitions_record(b" 1", b"[#$%&_]", b"*starts with a star")
    records += definitions_record(b"  ", b"", b"(end of block)")
    records += b"  MATRICES\n" + definitions_record(b"  ", b"W~^\\{}", b"\x01control\x1f")
    with open(os.path.join(directory, "every_character.txt"), "wb") as file:
        file.write(records)
    return b"&CARD NVS=1 NLIST=1 NEQ=1 NBLOC=1 NMATR=1 /\nX\nevery_character.txt\n"


def main(tabvar, examples):
    require_tool("pdflatex", "texlive-latex-recommended")
    require_tool("pdftotext", "poppler-utils")
    for card in REPORT_CARDS + (LIST_CARD,):
        what = f"{card} --format latex --standalone"
        latex = run_tabvar(tabvar, examples, card, "--format", "latex", "--standalone")
        expected = (listing_texts if card == LIST_CARD else report_texts)(tabvar, examples,
                                                                           card)
        with tempfile.TemporaryDirectory() as directory:
            text = pdf_text(latex, directory, what)
        missing = sorted(item for item in expected if item not in text)
        if missing:
            fail(f"{what}: the PDF does not show {missing[:10]} ({len(missing)} missing)")
        print(f"ok: {what}: compiles; the PDF shows all {len(expected)} texts and values")

    with tempfile.TemporaryDirectory() as directory:
        what = "every ISO 8859-1 character --format latex --standalone"
        latex = run_tabvar(tabvar, directory, every_character_input(directory), "--format",
                           "latex", "--standalone")
        text = pdf_text(latex, directory, what)
    letters = [chr(code) for code in range(0xC0, 0x100) if chr(code).isalpha()]
    expected = letters + ["#$%&_{}~^\\<>|[]*\"'`", "-- '' `` ,, !` ?` << >>",
                          "bell? del? nel? ? end", "[#$%&_]", "*starts with a star",
                          "W~^\\{}", "?control?"]
    missing = [item for item in expected if item not in text]
    if missing:
        fail(f"{what}: the PDF does not show {missing}")
    print(f"ok: {what}: compiles; the PDF shows the {len(letters)} accented letters and the "
          "escaped characters")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        fail(__doc__)
    main(sys.argv[1], sys.argv[2])
