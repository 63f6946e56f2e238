"""The Word documents tabvar writes, read by independent readers.

  pandoc       the archive opens with Python's zipfile and every XML part
               parses; the language and the page are set; the same run
               gives the same bytes; pandoc reads each document back and
               shows every table's rows (the non-empty cells, in order)
               and every heading and note, as the Markdown output of the
               same run has them.
  libreoffice  LibreOffice (headless) turns each document into a PDF
               whose text (pdftotext) holds every heading, label, value
               and note in order.

The runs: the example cards (english, french, list), both tables; the
options that change the content (--title, --note, --parts, --digits,
--group, --statistic, --model-names, --decimal-mark); generated inputs of
1 and 10 variants; a list-only run over every printable ISO 8859-1
character, XML's special characters and control bytes.

usage: check_docx.py pandoc|libreoffice TABVAR EXAMPLES_DIR WORK_DIR
"""

import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unicodedata
import xml.etree.ElementTree as ElementTree
import zipfile

from generated_models import write_generated_inputs
from tabvar_runs import fail, require_tool, run_tabvar

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"
PARTS = ("[Content_Types].xml", "_rels/.rels", "word/document.xml",
         "word/_rels/document.xml.rels", "word/styles.xml", "word/settings.xml",
         "docProps/core.xml", "docProps/app.xml")


class Run:
    """One tabvar run: a card in a directory, options; `groups` when the
    summary has a row of group titles."""

    def __init__(self, name, directory, card, options, language, landscape=False,
                 groups=False):
        self.name, self.directory, self.card = name, directory, card
        self.options, self.language = list(options), language
        self.landscape, self.groups = landscape, groups

    def __str__(self):
        card = self.card if isinstance(self.card, str) else "every-character input"
        return f"{card} {' '.join(self.options)}".strip()

    def output(self, tabvar, fmt):
        return run_tabvar(tabvar, self.directory, self.card, "--format", fmt, *self.options)


def runs(examples, work):
    summary = ["--table", "summary"]
    options = ["--title", "Income & <rent> \"2024\"", "--note", "Source: 'survey' & co.",
               "--parts", "I,III", "--digits", "2"]
    group = ["--group", "First & second=1-2", "--statistic", "ci", "--model-names",
             "Box-Cox,Hetero,Spatial", "--note", "Our <note>"]
    found = [
        Run("english", examples, "english.card", [], "en-GB"),
        Run("english-summary", examples, "english.card", summary, "en-GB"),
        Run("french", examples, "french.card", [], "fr-FR"),
        Run("french-summary", examples, "french.card", summary, "fr-FR"),
        Run("list", examples, "list.card", [], "en-GB"),
        Run("list-summary", examples, "list.card", summary, "en-GB"),
        Run("english-options", examples, "english.card", options, "en-GB"),
        Run("english-groups", examples, "english.card", summary + group, "en-GB", groups=True),
        Run("french-point", examples, "french.card", summary + ["--decimal-mark", "point"],
            "fr-FR"),
    ]
    for variants, language, table in ((1, "en", summary), (10, "en", summary),
                                      (10, "fr", [])):
        directory = os.path.join(work, f"generated-{variants}-{language}")
        card = write_generated_inputs(examples, directory, variants, language)
        found.append(Run(f"generated-{variants}-{language}{'-summary' if table else ''}",
                         directory, card, table, "en-GB" if language == "en" else "fr-FR",
                         landscape=variants > 5))
    directory = os.path.join(work, "every-character")
    found.append(Run("every-character", directory, every_character_input(directory), [],
                     "en-GB"))
    return found


def definitions_record(code, name, description):
    """A record of a definitions file: code, name, the French description
    (left blank), the English one."""
    return code + name.ljust(8, b" ") + b" " * 35 + description + b"\n"


def every_character_input(directory):
    """A list-only run over definitions holding every printable ISO 8859-1
    character, XML's special characters and control bytes."""
    os.makedirs(directory, exist_ok=True)
    latin1 = bytes(range(0xA0, 0x100))
    descriptions = [latin1[i:i + 32] for i in range(0, len(latin1), 32)]
    descriptions += [b"& &amp; <w:t> \"quoted\" 'single' ]]>",
                     b"bell\x07 esc\x1b del\x7f nel\x85 end"]
    records = definitions_record(b" 1", b"LATIN1", b"Every character")
    for number, description in enumerate(descriptions, start=1):
        records += definitions_record(b" 1", b"C%d" % number, description)
    records += definitions_record(b" 1", b"<&>\"'", b"name of XML specials")
    records += definitions_record(b"  ", b"", b"(end of block)")
    records += b"  MATRICES\n" + definitions_record(b"  ", b"W<1>", b"\x01control\x1f")
    with open(os.path.join(directory, "every_character.txt"), "wb") as file:
        file.write(records)
    return b"&CARD NVS=1 NLIST=1 NEQ=1 NBLOC=1 NMATR=1 /\nX\nevery_character.txt\n"


def normalized(text):
    text = unicodedata.normalize("NFKC", text)
    text = text.replace("\u2212", "-").replace("\u2019", "'").replace("\u2018", "'")
    return " ".join(text.split())


# --- What the Markdown output of the same run says ---------------------------

DELIMITER_ROW = re.compile(r"^\|( *:?-+:? *\|)+$")


def markdown_cell(cell):
    """A pipe table cell or a paragraph as plain text: emphasis markers
    and backslash escapes removed."""
    cell = re.sub(r"(?<!\\)\*", "", cell)
    return normalized(re.sub(r"\\(.)", r"\1", cell))


def markdown_document(markdown, groups):
    """The paragraphs (headings included) and the tables of a Markdown
    output; a table is its rows, a row its non-empty cells."""
    paragraphs, tables, table = [], [], None
    for line in markdown.splitlines():
        if line.startswith("|"):
            if table is None:
                table = []
                tables.append(table)
            if not DELIMITER_ROW.match(line):
                cells = re.split(r"(?<!\\)\|", line.strip()[1:-1])
                table.append([text for text in map(markdown_cell, cells) if text])
            continue
        table = None
        if line.strip():
            paragraphs.append(markdown_cell(line.lstrip("#")))
    if groups:
        # Pipe tables cannot put the groups above the column titles: the
        # Word table can, and does.
        for rows in tables:
            rows[0], rows[1] = rows[1], rows[0]
    return paragraphs, [[row for row in rows if row] for rows in tables]


# --- The archive and its XML ---------------------------------------------------

def check_package(what, data, run):
    try:
        archive = zipfile.ZipFile(io.BytesIO(data))
    except zipfile.BadZipFile as error:
        fail(f"{what}: not a zip archive: {error}")
    if archive.testzip() is not None:
        fail(f"{what}: entry {archive.testzip()} is damaged")
    names = archive.namelist()
    missing = [name for name in PARTS if name not in names]
    if missing:
        fail(f"{what}: the archive lacks {missing}")
    if names[0] != "[Content_Types].xml":
        fail(f"{what}: the archive starts with {names[0]}, not [Content_Types].xml")
    parsed = {}
    for name in names:
        if name.endswith(".xml") or name.endswith(".rels"):
            try:
                parsed[name] = ElementTree.fromstring(archive.read(name))
            except ElementTree.ParseError as error:
                fail(f"{what}: {name} is not well-formed XML: {error}")
    languages = {element.get(W + "val") for element in parsed["word/styles.xml"].iter(W + "lang")}
    if languages != {run.language}:
        fail(f"{what}: the styles set the language {languages}, not {run.language}")
    page = parsed["word/document.xml"].find(f"{W}body/{W}sectPr/{W}pgSz")
    if page is None:
        fail(f"{what}: the document has no page size")
    width, height = int(page.get(W + "w")), int(page.get(W + "h"))
    if (width, height) != ((16838, 11906) if run.landscape else (11906, 16838)):
        fail(f"{what}: page {width} x {height} twips, not A4 "
             f"{'landscape' if run.landscape else 'portrait'}")
    tables = parsed["word/document.xml"].iter(W + "tbl")
    if not any(row.find(f"{W}trPr/{W}tblHeader") is not None
               for table in tables for row in table.iter(W + "tr")):
        fail(f"{what}: no table row repeats as a header")


# --- pandoc --------------------------------------------------------------------

def inline_text(node):
    """The text of pandoc inlines (JSON), styles dropped."""
    if isinstance(node, list):
        return "".join(inline_text(item) for item in node)
    kind, content = node["t"], node.get("c")
    if kind == "Str":
        return content
    if kind in ("Space", "SoftBreak", "LineBreak"):
        return " "
    if kind in ("Emph", "Strong", "Underline", "Strikeout", "Superscript", "Subscript",
                "SmallCaps"):
        return inline_text(content)
    if kind in ("Span", "Link", "Image"):
        return inline_text(content[1])
    if kind == "Quoted":
        quote = '"' if content[0]["t"] == "DoubleQuote" else "'"
        return quote + inline_text(content[1]) + quote
    if kind in ("Code", "Math", "RawInline"):
        return content[1]
    return ""


def block_text(blocks):
    texts = []
    for block in blocks:
        if block["t"] in ("Para", "Plain"):
            texts.append(inline_text(block["c"]))
        elif block["t"] == "Header":
            texts.append(inline_text(block["c"][2]))
        elif block["t"] == "Div":
            texts.append(block_text(block["c"][1]))
        elif block["t"] == "BlockQuote":  # what pandoc makes of an indented paragraph
            texts.append(block_text(block["c"]))
    return " ".join(texts)


def pandoc_document(path):
    """The paragraphs and tables pandoc reads in a .docx, as
    markdown_document gives them."""
    result = subprocess.run(["pandoc", "-f", "docx", "-t", "json", path], capture_output=True,
                            check=False)
    if result.returncode != 0:
        fail(f"pandoc cannot read {path}: {result.stderr.decode('utf-8', 'replace')}")
    paragraphs, tables = [], []

    def rows_of(row_list):
        return [[text for text in (normalized(block_text(cell[4])) for cell in row[1]) if text]
                for row in row_list]

    def walk(blocks):
        for block in blocks:
            kind = block["t"]
            if kind == "Table":
                _, _, _, head, bodies, foot = block["c"]
                rows = rows_of(head[1])
                for body in bodies:
                    rows += rows_of(body[2]) + rows_of(body[3])
                rows += rows_of(foot[1])
                tables.append([row for row in rows if row])
            elif kind == "Div":
                walk(block["c"][1])
            elif kind == "BlockQuote":
                walk(block["c"])
            elif kind in ("Para", "Plain", "Header"):
                text = normalized(block_text([block]))
                if text:
                    paragraphs.append(text)

    walk(json.loads(result.stdout)["blocks"])
    return paragraphs, tables


def check_with_pandoc(tabvar, all_runs, work):
    require_tool("pandoc", "pandoc")
    for run in all_runs:
        what = f"{run} --format docx"
        data = run.output(tabvar, "docx")
        check_package(what, data, run)
        if run.output(tabvar, "docx") != data:
            fail(f"{what}: a second run gives other bytes")
        path = os.path.join(work, run.name + ".docx")
        with open(path, "wb") as file:
            file.write(data)
        paragraphs, tables = pandoc_document(path)
        expected_paragraphs, expected_tables = markdown_document(
            run.output(tabvar, "markdown").decode("utf-8"), run.groups)
        if paragraphs != expected_paragraphs:
            fail(f"{what}: pandoc reads other paragraphs:\n"
                 f"{first_difference(paragraphs, expected_paragraphs)}")
        if len(tables) != len(expected_tables):
            fail(f"{what}: pandoc reads {len(tables)} tables, the Markdown output has "
                 f"{len(expected_tables)}")
        if tables != expected_tables:
            fail(f"{what}: pandoc reads other tables:\n"
                 f"{first_difference(tables, expected_tables)}")
        cells = sum(len(row) for table in tables for row in table)
        print(f"ok: {what}: well-formed; pandoc reads {len(paragraphs)} paragraphs and "
              f"{len(tables)} tables of {cells} cells, as expected")


def first_difference(found, expected):
    for index, (a, b) in enumerate(zip(found, expected)):
        if a != b:
            if isinstance(a, list) and isinstance(b, list):
                return f"in item {index}: " + first_difference(a, b)
            return f"item {index}: read {a!r}, expected {b!r}"
    return f"read {len(found)} items, expected {len(expected)}: " \
           f"{found[len(expected):][:3]!r} / {expected[len(found):][:3]!r}"


# --- LibreOffice ---------------------------------------------------------------

def texts_in_order(run, tabvar):
    """Every heading, cell and note in the order a reader meets them:
    the Markdown output's headings and paragraphs before the table that
    follows them, the notes after the last."""
    markdown = run.output(tabvar, "markdown").decode("utf-8")
    texts, rows, table_rows = [], [], []
    for line in markdown.splitlines() + [""]:
        if line.startswith("|"):
            if not DELIMITER_ROW.match(line):
                cells = re.split(r"(?<!\\)\|", line.strip()[1:-1])
                table_rows.append([text for text in map(markdown_cell, cells) if text])
            continue
        if table_rows:
            if run.groups:
                table_rows[0], table_rows[1] = table_rows[1], table_rows[0]
            for row in table_rows:
                rows.extend(row)
            texts += rows
            rows, table_rows = [], []
        if line.strip():
            texts.append(markdown_cell(line.lstrip("#")))
    return texts


def pdf_texts(documents, work):
    """The text of each document as LibreOffice prints it to PDF: one
    start of LibreOffice for all, in a profile of its own."""
    soffice = require_tool("soffice", "libreoffice-writer-nogui")
    require_tool("pdftotext", "poppler-utils")
    pdf_dir = os.path.join(work, "pdf")
    os.makedirs(pdf_dir, exist_ok=True)
    profile = tempfile.mkdtemp(prefix="tabvar-docx-lo-")
    try:
        command = [soffice, f"-env:UserInstallation=file://{profile}", "--headless",
                   "--norestore", "--convert-to", "pdf", "--outdir", pdf_dir, *documents]
        result = subprocess.run(command, capture_output=True, check=False, timeout=900)
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    if result.returncode != 0:
        fail(f"LibreOffice failed ({result.returncode}): {result.stderr!r}")
    texts = {}
    for document in documents:
        pdf = os.path.join(pdf_dir, os.path.basename(document)[:-5] + ".pdf")
        if not os.path.exists(pdf):
            fail(f"LibreOffice made no PDF of {document}: {result.stdout!r} {result.stderr!r}")
        # Content-stream order: a cell's lines together, cells row by row.
        text = subprocess.run(["pdftotext", "-raw", "-enc", "UTF-8", pdf, "-"],
                              capture_output=True, check=True).stdout.decode("utf-8")
        texts[document] = normalized(text)
    return texts


def printed(text):
    """`text` as a PDF's text can show it in order: without the blanks
    after its hyphens, as a narrow cell breaks a line after a hyphen
    ("BOXCOX-" / "YX"); without soft hyphens, which print nothing; without
    U+FFFD, whose glyph comes from another font, printed apart."""
    text = text.replace("\u00ad", "").replace("\ufffd", "")
    return " ".join(re.sub(r"- +", "-", text).split())


def check_with_libreoffice(tabvar, all_runs, work):
    documents = []
    for run in all_runs:
        path = os.path.join(work, run.name + ".docx")
        with open(path, "wb") as file:
            file.write(run.output(tabvar, "docx"))
        documents.append(path)
    texts = pdf_texts(documents, work)
    for run, document in zip(all_runs, documents):
        what = f"{run} --format docx, printed by LibreOffice"
        text, at = printed(texts[document]), 0
        in_order = texts_in_order(run, tabvar)
        replaced = sum(item.count("\ufffd") for item in in_order)
        if texts[document].count("\ufffd") != replaced:
            fail(f"{what}: the PDF shows {texts[document].count(chr(0xFFFD))} replacement "
                 f"characters, not {replaced}")
        expected = [item for item in map(printed, in_order) if item]
        for item in expected:
            found = text.find(item, at)
            if found < 0:
                context = text[max(0, at - 60):at + 200]
                elsewhere = "elsewhere" if item in text else "nowhere"
                fail(f"{what}: {item!r} not found after position {at} ({elsewhere} in the "
                     f"PDF); the text from there: {context!r}")
            at = found + len(item)
        print(f"ok: {what}: the PDF shows all {len(expected)} texts in order")


def main(mode, tabvar, examples, work):
    os.makedirs(work, exist_ok=True)
    all_runs = runs(os.path.abspath(examples), os.path.abspath(work))
    if mode == "pandoc":
        check_with_pandoc(tabvar, all_runs, work)
    elif mode == "libreoffice":
        check_with_libreoffice(tabvar, all_runs, work)
    else:
        fail(__doc__)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        fail(__doc__)
    main(*sys.argv[1:])
