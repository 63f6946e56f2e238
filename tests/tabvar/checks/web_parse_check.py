"""The web exports read by independent parsers: every HTML page parses as
HTML5 with html5lib in strict mode (any parse error fails) and fetches
nothing (no script, no link, no URL in any attribute or in the style
sheet); every SVG parses as XML in the SVG namespace with a size.

Pages: the full page and the summary page of the examples (the summary
with groups, each statistic, --title, --note, model names and decimal
marks), and of generated control inputs of 1 to 10 variants in both
languages (generated_models.py). A summary page holds one table with a
column per variant, its group headers spanning the columns they name,
then the plot.

usage: web_parse_check.py TABVAR EXAMPLES_DIR"""

import os
import re
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from generated_models import write_generated_inputs  # noqa: E402
from tabvar_runs import LIST_CARD, REPORT_CARDS, fail, run_tabvar  # noqa: E402
from web_cards import card_settings  # noqa: E402

try:
    import html5lib
except ImportError:
    fail("Python module html5lib missing: install the Debian package python3-html5lib "
         f"(this is {sys.executable})")

SVG = "{http://www.w3.org/2000/svg}"
XHTML = "{http://www.w3.org/1999/xhtml}"
FETCHING_ELEMENTS = {"script", "link", "img", "iframe", "object", "embed", "base", "audio",
                     "video", "source", "image", "use", "foreignObject"}
URL_ATTRIBUTES = {"src", "href", "srcset", "action", "data", "poster", "background"}


def local(name):
    return name.rsplit("}", 1)[-1]


def parse_strict(name, page):
    parser = html5lib.HTMLParser(strict=True, namespaceHTMLElements=True)
    try:
        return parser.parse(page)
    except html5lib.html5parser.ParseError as error:
        line, column = parser.errors[0][0] if parser.errors else ("?", "?")
        fail(f"{name}: not valid HTML5 at line {line}, column {column}: {error}")


def check_fetches_nothing(name, root):
    for element in root.iter():
        if not isinstance(element.tag, str):
            continue
        if local(element.tag) in FETCHING_ELEMENTS:
            fail(f"{name}: element <{local(element.tag)}>")
        for attribute, value in element.attrib.items():
            if local(attribute) in URL_ATTRIBUTES:
                fail(f"{name}: attribute {local(attribute)}={value!r}")
            if "url(" in value:
                fail(f"{name}: url( in attribute {local(attribute)}")
        if local(element.tag) == "style" and re.search(r"url\(|@import", element.text or ""):
            fail(f"{name}: the style sheet loads something")


def check_page(name, page, language, variants, list_only):
    root = parse_strict(name, page)
    check_fetches_nothing(name, root)
    if root.get("lang") != language:
        fail(f"{name}: lang={root.get('lang')!r}, the card asks for {language!r}")
    charset = [m.get("charset") for m in root.iter(XHTML + "meta") if m.get("charset")]
    if [c.lower() for c in charset] != ["utf-8"]:
        fail(f"{name}: meta charset {charset}")
    tables = list(root.iter(XHTML + "table"))
    plots = list(root.iter(SVG + "svg"))
    if list_only:
        if plots:
            fail(f"{name}: a list-only page with a plot")
        return
    if len(tables) != 3:
        fail(f"{name}: {len(tables)} tables, one per PART expected")
    for number, table in enumerate(tables, 1):
        if table.find(XHTML + "caption") is None:
            fail(f"{name}: table {number} without caption")
        head = table.find(XHTML + "thead")
        columns = [th for th in head.iter(XHTML + "th") if th.get("scope") == "col"]
        if len(columns) != variants:
            fail(f"{name}: table {number} has {len(columns)} variant columns, not {variants}")
    if len(plots) != 1:
        fail(f"{name}: {len(plots)} inline SVG plots, 1 expected")


def check_summary_page(name, page, language, variants, groups=()):
    """`groups`: the (first, last) columns of each --group, in order."""
    root = parse_strict(name, page)
    check_fetches_nothing(name, root)
    if root.get("lang") != language:
        fail(f"{name}: lang={root.get('lang')!r}, the card asks for {language!r}")
    tables = list(root.iter(XHTML + "table"))
    if len(tables) != 1 or tables[0].get("class") != "summary":
        fail(f"{name}: {len(tables)} tables, one summary table expected")
    table = tables[0]
    head_rows = list(table.find(XHTML + "thead").iter(XHTML + "tr"))
    columns = [th for th in head_rows[-1].iter(XHTML + "th") if th.get("scope") == "col"]
    if len(columns) != variants:
        fail(f"{name}: {len(columns)} column titles, not {variants}")
    if groups:
        spans, column = [], 1
        for cell in list(head_rows[0])[1:]:
            width = int(cell.get("colspan", "1"))
            if cell.tag == XHTML + "th":
                spans.append((column, column + width - 1))
            column += width
        if spans != list(groups) or column != variants + 1:
            fail(f"{name}: group headers over columns {spans}, asked {list(groups)}")
    elif len(head_rows) != 1:
        fail(f"{name}: a group row without --group")
    for row in table.iter(XHTML + "tr"):
        cells = sum(int(cell.get("colspan", "1")) for cell in row)
        if cells != variants + 1:
            fail(f"{name}: a row of {cells} columns in a table of {variants + 1}")
    bodies = table.findall(XHTML + "tbody")
    if not bodies or not any(body.find(XHTML + "tr") is not None for body in bodies):
        fail(f"{name}: no estimate rows")
    if table.find(XHTML + "tfoot") is None:
        fail(f"{name}: no footer rows")
    plots = list(root.iter(SVG + "svg"))
    if len(plots) != 1:
        fail(f"{name}: {len(plots)} inline SVG plots, 1 expected")


# Summary runs of the examples: (card, options, groups).
SUMMARY_RUNS = (
    ("english.card", (), ()),
    ("english.card", ("--statistic", "ci", "--group", "Box-Cox=1-2", "--title", "Hedonic <prices>",
                      "--note", "Source: \"census\" & survey."), ((1, 2),)),
    ("english.card", ("--statistic", "se", "--group", "A=1-1", "--group", "B=3-3",
                      "--model-names", "One,Two,Three", "--digits", "2"), ((1, 1), (3, 3))),
    ("french.card", ("--statistic", "p", "--decimal-mark", "point"), ()),
    ("french.card", ("--statistic", "none", "--stars", "0.05,0.01", "--group",
                     "Tous=1-3"), ((1, 3),)),
)


def check_generated_pages(tabvar, examples):
    with tempfile.TemporaryDirectory(prefix="tabvar-web-parse-") as work:
        for language in ("en", "fr"):
            for variants in range(1, 11):
                directory = os.path.join(work, f"{variants}-{language}")
                card = write_generated_inputs(examples, directory, variants, language)
                name = f"generated {variants} variants ({language})"
                check_page(f"html of {name}", run_tabvar(tabvar, directory, card, "--format",
                                                         "html"), language, variants, False)
                groups = ((1, variants),) if variants > 1 else ()
                options = ("--group", f"All=1-{variants}") if groups else ()
                check_summary_page(f"summary html of {name}",
                                   run_tabvar(tabvar, directory, card, "--format", "html",
                                              "--table", "summary", *options),
                                   language, variants, groups)
            print(f"generated models of 1 to 10 variants ({language}): full and summary pages parse")


def check_svg(name, svg):
    try:
        root = ElementTree.fromstring(svg)
    except ElementTree.ParseError as error:
        fail(f"{name}: not well-formed XML: {error}")
    if root.tag != SVG + "svg":
        fail(f"{name}: root element {root.tag}, not svg in the SVG namespace")
    width, height = float(root.get("width", "0")), float(root.get("height", "0"))
    if width <= 0 or height <= 0 or root.get("viewBox") != f"0 0 {root.get('width')} {root.get('height')}":
        fail(f"{name}: size {root.get('width')} x {root.get('height')}, viewBox {root.get('viewBox')}")
    if not any(element.text for element in root.iter(SVG + "text")):
        fail(f"{name}: no text")


def main():
    tabvar, examples = sys.argv[1], sys.argv[2]
    for card, options, groups in SUMMARY_RUNS:
        settings = card_settings(examples, card)
        page = run_tabvar(tabvar, examples, card, "--format", "html", "--table", "summary",
                          *options)
        check_summary_page(f"summary html of {card} {' '.join(options)}", page,
                           settings.language, settings.variants, groups)
    print(f"{len(SUMMARY_RUNS)} summary pages of the examples parse")
    check_generated_pages(tabvar, examples)
    for card in (*REPORT_CARDS, LIST_CARD):
        settings = card_settings(examples, card)
        page = run_tabvar(tabvar, examples, card, "--format", "html")
        check_page(f"html of {card}", page, settings.language, settings.variants,
                   settings.list_only)
        check_svg(f"svg of {card}", run_tabvar(tabvar, examples, card, "--format", "svg"))
        print(f"{card}: HTML5 page and SVG plot parse")
    print("web parse checks passed")


if __name__ == "__main__":
    main()
