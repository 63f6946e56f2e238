"""The LaTeX tables set as a paper sets them, compiled with pdflatex:

- the summary table (--caption: a table float) on an article page of A4
  with 2.5 cm margins, for the examples (English, French) and generated
  models of 1 to 6 variants: no overfull or underfull box, no float too
  large for its page, and the text of the PDF (pdftotext -layout) shows,
  line by line in order, every section title, every row's label with its
  values and marks, the statistics under them, the footer rows and the
  notes (as the Markdown summary of the same run writes them);
- the summary table of 7 to 10 variants standalone: no overfull box;
- the full table standalone, and as a fragment in that article, for the
  examples and 10 variants: no overfull or underfull box, and a part
  broken across pages (its header repeated on the next page).

usage: check_latex_layout.py TABVAR EXAMPLES_DIR
"""

import os
import re
import subprocess
import sys
import tempfile
import unicodedata

from generated_models import write_generated_inputs
from tabvar_runs import REPORT_CARDS, fail, require_tool, run_tabvar

ARTICLE = (
    "\\documentclass{article}\n"
    "\\usepackage[a4paper,margin=2.5cm]{geometry}\n"
    "\\usepackage[utf8]{inputenc}\n"
    "\\usepackage[T1]{fontenc}\n"
    "\\usepackage{lmodern}\n"
    "\\usepackage{booktabs,dcolumn,tabularx,threeparttable,longtable,array,pdflscape}\n"
    "\\begin{document}\n"
    "Text before the table.\n\n")
BAD_BOXES = ("Overfull", "Underfull", "Float too large")


def compile_pdf(latex, directory, what, runs=1):
    """The text of the PDF (pdftotext -layout, lines normalized) and its
    number of pages; fails on an error or a bad box in the log."""
    with open(os.path.join(directory, "table.tex"), "wb") as file:
        file.write(latex)
    for _ in range(runs):
        result = subprocess.run(
            ["pdflatex", "-interaction=nonstopmode", "-halt-on-error", "table.tex"],
            cwd=directory, capture_output=True, check=False)
        if result.returncode != 0:
            log = result.stdout.decode("utf-8", "replace")
            fail(f"{what}: pdflatex failed:\n{log[-3000:]}")
    with open(os.path.join(directory, "table.log"), encoding="latin-1") as file:
        log = file.read()
    for bad in BAD_BOXES:
        at = log.find(bad)
        if at >= 0:
            fail(f"{what}: the log says:\n{log[at:at + 300]}")
    text = subprocess.run(["pdftotext", "-layout", "-enc", "UTF-8", "table.pdf", "-"],
                          cwd=directory, capture_output=True, check=True).stdout
    pages = subprocess.run(["pdfinfo", "table.pdf"], cwd=directory, capture_output=True,
                           check=True).stdout.decode()
    count = int(re.search(r"Pages:\s+(\d+)", pages).group(1))
    return [normalized(line) for line in text.decode("utf-8").splitlines()], count


def normalized(text):
    """Ligatures split, superscripts as digits, math minus and stars as
    ASCII, blanks single."""
    text = unicodedata.normalize("NFKC", text)
    text = text.replace("\u2212", "-").replace("\u2217", "*").replace("\u2019", "'")
    return " ".join(text.split())


def in_article(fragment):
    return ARTICLE.encode() + fragment + b"\\end{document}\n"


def markdown_summary(tabvar, directory, card):
    """The rows of the Markdown summary of the same run: (kind, texts),
    kind "section", "row" (label and values) or "statistics"; and the notes."""
    markdown = run_tabvar(tabvar, directory, card, "--format", "markdown", "--table",
                          "summary").decode("utf-8")
    rows, notes = [], []
    for line in markdown.splitlines():
        if line.startswith("| :"):
            continue
        if not line.startswith("|"):
            if line.strip():
                notes.append(normalized(unescaped(line)))
            continue
        cells = [normalized(unescaped(cell)) for cell in line.strip().strip("|").split(" | ")]
        if cells[0].startswith("**"):
            rows.append(("section", [cells[0].strip("*")]))
        elif cells[0]:
            rows.append(("row", cells))
        elif any(cells[1:]) and rows:
            rows.append(("statistics", cells[1:]))
    return rows[1:], notes  # the first row names the columns


def unescaped(markdown):
    return re.sub(r"\\(.)", r"\1", markdown)


def holds_in_order(line, texts):
    """Whether `line` holds the non-empty `texts` in this order."""
    at = 0
    for text in texts:
        if not text:
            continue
        found = line.find(text, at)
        if found < 0:
            return False
        at = found + len(text)
    return True


def check_summary_text(lines, rows, notes, what):
    """Each row on a line of its own after the row before; a label broken
    into lines continues on the lines that follow its values."""
    cursor = 0
    for kind, texts in rows:
        if kind == "section" or kind == "row":
            label = texts[0]
            first_word = label.split()[0]
            wanted = [first_word] + texts[1:] if kind == "row" else [label]
            found = next((i for i in range(cursor, len(lines))
                          if lines[i].startswith(first_word) and holds_in_order(lines[i], wanted)),
                         None)
            if found is None:
                fail(f"{what}: no line after line {cursor} shows {wanted}")
            # The label whole: on its line, or continued on the next ones.
            following = " ".join(lines[found:found + 4])
            label_words = label.split()
            if not holds_in_order(following, label_words):
                fail(f"{what}: the label {label!r} is not shown whole near line {found}")
            cursor = found + 1
        else:
            found = next((i for i in range(cursor, min(cursor + 4, len(lines)))
                          if holds_in_order(lines[i], texts)), None)
            if found is None:
                fail(f"{what}: the statistics {texts} are not under their values "
                     f"(line {cursor})")
            cursor = found + 1
    rest = "".join(lines[cursor:]).replace(" ", "").replace("-", "")
    for note in notes:
        if note.replace(" ", "").replace("-", "") not in rest:
            fail(f"{what}: the note {note!r} is not under the table")


def check_summaries(tabvar, examples, work):
    inputs = [(examples, card) for card in REPORT_CARDS]
    for variants in range(1, 7):
        for language in ("en", "fr"):
            directory = os.path.join(work, f"{variants}-{language}")
            inputs.append((directory, write_generated_inputs(examples, directory, variants,
                                                             language)))
    for directory, card in inputs:
        what = f"{card} --table summary --caption (in an article)"
        fragment = run_tabvar(tabvar, directory, card, "--format", "latex", "--table", "summary",
                              "--caption", "Hedonic price models", "--latex-label", "tab:prices")
        with tempfile.TemporaryDirectory() as scratch:
            lines, _ = compile_pdf(in_article(fragment), scratch, what)
        rows, notes = markdown_summary(tabvar, directory, card)
        check_summary_text(lines, rows, notes, what)
        print(f"ok: {what}: no bad box; {len(rows)} rows and {len(notes)} notes in order")
    for variants in range(7, 11):
        directory = os.path.join(work, f"{variants}-en")
        card = write_generated_inputs(examples, directory, variants, "en")
        what = f"{card} --table summary --standalone"
        document = run_tabvar(tabvar, directory, card, "--format", "latex", "--table",
                              "summary", "--standalone")
        with tempfile.TemporaryDirectory() as scratch:
            compile_pdf(document, scratch, what)
        print(f"ok: {what}: compiles, no overfull box")


def check_full_tables(tabvar, examples, work):
    directory = os.path.join(work, "10-fr")
    inputs = [(examples, card) for card in REPORT_CARDS]
    inputs.append((directory, write_generated_inputs(examples, directory, 10, "fr")))
    for directory, card in inputs:
        for standalone in (True, False):
            what = f"{card} --format latex " + ("--standalone" if standalone else "(in an article)")
            options = ["--standalone"] if standalone else ["--caption", "Every statistic"]
            latex = run_tabvar(tabvar, directory, card, "--format", "latex", *options)
            with tempfile.TemporaryDirectory() as scratch:
                # Twice: longtable settles its column widths in the second run.
                lines, pages = compile_pdf(latex if standalone else in_article(latex), scratch,
                                           what, runs=2)
            heads = sum(1 for line in lines
                        if line.startswith(("Name of the variant", "Nom de la variante")))
            if heads <= 3:
                fail(f"{what}: no part continues on a next page ({heads} headers, "
                     f"{pages} pages)")
            print(f"ok: {what}: no bad box; {pages} pages, the header set {heads} times")


def main(tabvar, examples):
    require_tool("pdflatex", "texlive-latex-recommended")
    require_tool("pdftotext", "poppler-utils")
    with tempfile.TemporaryDirectory() as work:
        check_summaries(tabvar, examples, work)
        check_full_tables(tabvar, examples, work)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        fail(__doc__)
    main(sys.argv[1], sys.argv[2])
