"""The LaTeX tables set as a paper sets them, compiled with pdflatex:

- the summary table on the two pages a paper most often has, an article
  with its default page (letter, a text block 345pt by 550pt) and one on
  A4 with 2.5 cm margins, for the examples (English, French) and generated
  models of 1 to 10 variants in both languages, as a fragment with
  --caption and --latex-label and as a fragment without them: no overfull
  or underfull box, no float too large for its page, and the text of the
  PDF (pdftotext -layout) shows, line by line in order, every section
  title, every row's label with its values and marks, the statistics under
  them, the footer rows and the notes (as the Markdown summary of the same
  run writes them); a table broken across pages repeats its column titles
  under a "continued" line, which the order check steps over. The
  fragments of one page are compiled together, each from a page of its
  own (twice when longtable asks for it);
- the summary table standalone for the same inputs: the same checks;
- the full table standalone, and as a fragment in the A4 article, for the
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

# The two pages: article's defaults, and A4 with 2.5 cm margins.
PAGES = {
    "article's default page": "",
    "A4 with 2.5 cm margins": "\\usepackage[a4paper,margin=2.5cm]{geometry}\n",
}
PREAMBLE = (
    "\\usepackage[utf8]{inputenc}\n"
    "\\usepackage[T1]{fontenc}\n"
    "\\usepackage{lmodern}\n"
    "\\usepackage{booktabs,dcolumn,tabularx,threeparttable,longtable,array,pdflscape}\n")
A4_ARTICLE = ("\\documentclass{article}\n" + PAGES["A4 with 2.5 cm margins"] + PREAMBLE +
              "\\begin{document}\nText before the table.\n\n")
BAD_BOXES = ("Overfull", "Underfull", "Float too large")
# What longtable writes when its columns have not settled yet.
RERUN = ("Table widths have changed", "Rerun LaTeX")
MARK = "TABLE-CHECK-MARK"


def compile_pdf(latex, directory, what, runs=1, bad_box=None):
    """The pages of the PDF (pdftotext -layout, each a list of normalized
    lines); fails on an error, or on a bad box in the log: bad_box(log
    line number, line of the .tex file) names what the box belongs to.
    Runs pdflatex `runs` times, and up to twice more while longtable asks
    for it."""
    with open(os.path.join(directory, "table.tex"), "wb") as file:
        file.write(latex)
    run = 0
    while True:
        result = subprocess.run(
            ["pdflatex", "-interaction=nonstopmode", "-halt-on-error", "table.tex"],
            cwd=directory, capture_output=True, check=False)
        if result.returncode != 0:
            log = result.stdout.decode("utf-8", "replace")
            fail(f"{what}: pdflatex failed:\n{log[-3000:]}")
        with open(os.path.join(directory, "table.log"), encoding="latin-1") as file:
            log = file.read()
        run += 1
        if run >= runs and (run >= runs + 2 or not any(text in log for text in RERUN)):
            break
    for bad in BAD_BOXES:
        at = log.find(bad)
        if at >= 0:
            found = re.search(r"lines? (\d+)", log[at:at + 300])
            where = bad_box(int(found.group(1))) if bad_box and found else what
            fail(f"{where}: the log says:\n{log[at:at + 300]}")
    text = subprocess.run(["pdftotext", "-layout", "-enc", "UTF-8", "table.pdf", "-"],
                          cwd=directory, capture_output=True, check=True).stdout
    pages = text.decode("utf-8").split("\f")
    if pages and not pages[-1].strip():
        pages.pop()  # after the last page's form feed
    return [[normalized(line) for line in page.splitlines()] for page in pages]


def lines_of(pages, first=0):
    """The lines with text of `pages`, the first of them page `first` of
    the document (0-based), without the page numbers (which pdftotext sets
    among the rows of a turned page, beside them)."""
    return [line for number, page in enumerate(pages, start=first + 1) for line in page
            if line and line != str(number)]


def normalized(text):
    """Ligatures split, superscripts as digits, math minus and stars as
    ASCII, blanks single."""
    text = unicodedata.normalize("NFKC", text)
    text = text.replace("\u2212", "-").replace("\u2217", "*").replace("\u2019", "'")
    return " ".join(text.split())


def in_article(fragment):
    return A4_ARTICLE.encode() + fragment + b"\\end{document}\n"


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


def find_row(lines, cursor, first_word, wanted, values):
    """The line of a row's label from `cursor` on, and the row's last line:
    the label's first word and the `wanted` texts on one line; or, as
    pdftotext may set them on a turned page, the `values` on a line just
    above or under the label's. (None, None) when neither is found."""
    for i in range(cursor, len(lines)):
        if lines[i].startswith(first_word) and holds_in_order(lines[i], wanted):
            return i, i
        if values and holds_in_order(lines[i], values):
            for label_at in (i - 1, i + 1):
                if cursor <= label_at < len(lines) and lines[label_at].startswith(first_word):
                    return label_at, max(i, label_at)
    return None, None


def without_marks(text):
    return " ".join(text.replace("*", " ").split())


def check_summary_text(lines, rows, notes, what):
    """Each row on a line of its own after the row before; a label broken
    into lines continues on the lines that follow its values. The
    significance marks are counted apart: on a turned page, pdftotext
    may set the superscript marks of a row on a line of their own."""
    wanted_marks = (sum(text.count("*") for _, texts in rows for text in texts) +
                    sum(note.count("*") for note in notes))
    shown_marks = sum(line.count("*") for line in lines)
    if shown_marks != wanted_marks:
        fail(f"{what}: {shown_marks} significance marks and stars of the notes in the PDF, "
             f"{wanted_marks} in the table")
    lines = [line for line in map(without_marks, lines) if line]
    rows = [(kind, [without_marks(text) for text in texts]) for kind, texts in rows]
    notes = [without_marks(note) for note in notes]
    cursor = 0
    for kind, texts in rows:
        if kind == "section" or kind == "row":
            label = texts[0]
            first_word = label.split()[0]
            wanted = [first_word] + texts[1:] if kind == "row" else [label]
            values = [text for text in texts[1:] if text] if kind == "row" else []
            found, last = find_row(lines, cursor, first_word, wanted, values)
            if found is None:
                shown = "\n".join(lines[max(cursor - 2, 0):cursor + 6])
                fail(f"{what}: no line after line {cursor} shows {wanted}:\n{shown}")
            # The label whole: on its line, or continued on the next ones.
            following = " ".join(lines[found:found + 4])
            label_words = label.split()
            if not holds_in_order(following, label_words):
                shown = "\n".join(lines[max(found - 2, 0):found + 6])
                fail(f"{what}: the label {label!r} is not shown whole near line {found}:\n"
                     f"{shown}")
            cursor = last + 1
        else:
            found = next((i for i in range(cursor, min(cursor + 4, len(lines)))
                          if holds_in_order(lines[i], texts)), None)
            if found is None:
                shown = "\n".join(lines[max(cursor - 2, 0):cursor + 6])
                fail(f"{what}: the statistics {texts} are not under their values "
                     f"(line {cursor}):\n{shown}")
            cursor = found + 1
    rest = "".join(lines[cursor:]).replace(" ", "").replace("-", "")
    for note in notes:
        if note.replace(" ", "").replace("-", "") not in rest:
            fail(f"{what}: the note {note!r} is not under the table")


def summary_inputs(examples, work):
    inputs = [(examples, card) for card in REPORT_CARDS]
    for variants in range(1, 11):
        for language in ("en", "fr"):
            directory = os.path.join(work, f"{variants}-{language}")
            inputs.append((directory, write_generated_inputs(examples, directory, variants,
                                                             language)))
    return inputs


def check_fragments_on(page, head, tables):
    """Every fragment of `tables` (what, LaTeX, rows, notes) on pages of its
    own in one article document: bad boxes are traced back to the
    fragment by their line number, the text of each by the page of the
    mark before it."""
    latex = ("\\documentclass{article}\n" + head + PREAMBLE + "\\begin{document}\n").encode()
    starts = []
    for index, (_, fragment, _, _) in enumerate(tables):
        latex += f"\\clearpage\n{MARK} {index}\n\n".encode()
        starts.append(latex.count(b"\n") + 1)
        latex += fragment
    latex += b"\\end{document}\n"

    def owner(line):
        index = max([i for i, start in enumerate(starts) if start <= line] or [0])
        return f"{tables[index][0]} (in an article, {page})"

    with tempfile.TemporaryDirectory() as scratch:
        pages = compile_pdf(latex, scratch, f"the summary tables in an article, {page}",
                            bad_box=owner)
    first_pages = []
    for index in range(len(tables)):
        first_pages.append(next((number for number, lines in enumerate(pages)
                                 if f"{MARK} {index}" in lines), None))
        if first_pages[-1] is None:
            fail(f"{tables[index][0]}: its mark is not in the PDF's text")
    first_pages.append(len(pages))
    for index, (what, _, rows, notes) in enumerate(tables):
        lines = [line for line in lines_of(pages[first_pages[index]:first_pages[index + 1]],
                                           first_pages[index])
                 if not line.startswith(MARK)]
        check_summary_text(lines, rows, notes, f"{what} (in an article, {page})")
    print(f"ok: {len(tables)} summary tables in an article, {page}: no bad box; their rows "
          f"and notes in order")


def check_summaries(tabvar, examples, work):
    tables = []
    standalone = []
    for directory, card in summary_inputs(examples, work):
        rows, notes = markdown_summary(tabvar, directory, card)
        for options in (("--caption", "Hedonic price models", "--latex-label", "tab:prices"),
                        ()):
            what = " ".join((card, "--table summary") + options)
            fragment = run_tabvar(tabvar, directory, card, "--format", "latex", "--table",
                                  "summary", *options)
            tables.append((what, fragment, rows, notes))
        document = run_tabvar(tabvar, directory, card, "--format", "latex", "--table", "summary",
                              "--standalone")
        standalone.append((f"{card} --table summary --standalone", document, rows, notes))
    for page, head in PAGES.items():
        check_fragments_on(page, head, tables)
    for what, document, rows, notes in standalone:
        with tempfile.TemporaryDirectory() as scratch:
            lines = lines_of(compile_pdf(document, scratch, what))
        check_summary_text(lines, rows, notes, what)
    print(f"ok: {len(standalone)} standalone summary tables: no bad box; their rows and notes "
          "in order")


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
                pages = compile_pdf(latex if standalone else in_article(latex), scratch, what,
                                    runs=2)
            lines = lines_of(pages)
            heads = sum(1 for line in lines
                        if line.startswith(("Name of the variant", "Nom de la variante")))
            if heads <= 3:
                fail(f"{what}: no part continues on a next page ({heads} headers, "
                     f"{len(pages)} pages)")
            print(f"ok: {what}: no bad box; {len(pages)} pages, the header set {heads} times")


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
