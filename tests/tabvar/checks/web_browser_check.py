"""The web exports in a real browser, Debian's headless Chromium
(web_browser.py measures what it lays out):

- the full page of each report card: one table per PART with one column
  per variant, every table as wide as the others, and the decimal marks
  of each variant's numbers at one x (within 1 px) down the whole page,
  integers ending there too;
- the summary page of the English example, of the French one with
  intervals and a group, and of a generated model of 10 variants: one
  table with a column per variant whose decimal marks stand at one x
  (within 1 px), then the plot;
- a list-only page: one table per block and one of the matrices, all as
  wide;
- in every plot, screenshots show the colour of every variant's markers
  and dark ink (text, axes).

The screenshots stay in the artefacts directory: tabvar-page-*.png (the
full pages), tabvar-summary-*.png (the summary pages) and tabvar-plot.png
(the SVG export of english.card).

usage: web_browser_check.py TABVAR EXAMPLES_DIR CHROMIUM WORK_DIR ARTEFACTS_DIR"""

import math
import os
import shutil
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from generated_models import write_generated_inputs  # noqa: E402
from tabvar_runs import LIST_CARD, REPORT_CARDS, fail, run_tabvar  # noqa: E402
from web_cards import card_settings  # noqa: E402
from web_png import pixels  # noqa: E402

from web_browser import rendered_layout, screenshot  # noqa: E402

# The plot's colours, one per variant in column order.
PALETTE = ((0xD5, 0x5E, 0x00), (0x2A, 0x88, 0xC6), (0x00, 0x8F, 0x68), (0xB3, 0x18, 0x3C),
           (0x1B, 0x3F, 0x8B), (0x97, 0x7F, 0x00), (0xC2, 0x54, 0x9A), (0x00, 0x00, 0x00),
           (0x7A, 0x4F, 0xBF), (0x6F, 0x6F, 0x6F))
MARKER_PIXELS = 40  # a marker of radius 4.5 fills some 60 pixels
MARK_TOLERANCE = 1.0  # px between the decimal marks of one column
WIDTH_TOLERANCE = 0.5  # px between the widths of a page's tables


def check_drawn(name, image, box, variants):
    """Every variant's colour shows in box, and so does dark ink (text, axes)."""
    counts = [0] * variants
    ink = 0
    for r, g, b in pixels(image, box):
        if max(r, g, b) < 100:
            ink += 1
        for j in range(variants):
            pr, pg, pb = PALETTE[j]
            if abs(r - pr) + abs(g - pg) + abs(b - pb) <= 24:
                counts[j] += 1
    if ink < 2000:
        fail(f"{name}: {ink} dark pixels in the plot: its text and axes are not drawn")
    for j, count in enumerate(counts):
        if count < MARKER_PIXELS:
            fail(f"{name}: {count} pixels of variant {j + 1}'s colour: its markers are not drawn")
    return counts


def check_marks_aligned(name, layout, variants):
    """Every variant column has numbers, and their marks stand within
    MARK_TOLERANCE of each other; returns the largest spread."""
    widest = 0.0
    for column in range(1, variants + 1):
        found = layout.marks.get(column)
        if found is None or found.numbers == 0:
            fail(f"{name}: no number in column {column}")
        spread = found.high - found.low
        if spread > MARK_TOLERANCE:
            fail(f"{name}: the decimal marks of column {column} ({found.numbers} numbers) "
                 f"stand from x = {found.low} to {found.high}: {spread:.2f} px apart")
        widest = max(widest, spread)
    return widest


def check_equal_widths(name, tables):
    widths = [t.width for t in tables]
    if not widths or max(widths) - min(widths) > WIDTH_TOLERANCE or min(widths) <= 0:
        fail(f"{name}: tables of widths {widths} px, not all as wide")
    return widths[0]


def mark_of(language, options=()):
    if "--decimal-mark" in options:
        return "," if options[options.index("--decimal-mark") + 1] == "comma" else "."
    return "," if language == "fr" else "."


def check_report_page(browser, examples, card, tabvar, work, artefacts):
    settings = card_settings(examples, card)
    page_path = os.path.join(work, card.replace(".card", ".html"))
    with open(page_path, "wb") as f:
        f.write(run_tabvar(tabvar, examples, card, "--format", "html"))
    layout = rendered_layout(browser, page_path, work, mark_of(settings.language))
    parts = [t for t in layout.tables if t.kind == "part"]
    if len(parts) != 3 or len(layout.tables) != 3:
        fail(f"{card}: the rendered page has {len(parts)} PART tables of {len(layout.tables)}, "
             "not 3")
    for number, table in enumerate(parts, 1):
        if table.cells != settings.variants + 1:
            fail(f"{card}: PART {number} renders {table.cells - 1} variant columns "
                 f"(card: {settings.variants})")
    width = check_equal_widths(f"page of {card}", parts)
    spread = check_marks_aligned(f"page of {card}", layout, settings.variants)
    plot = layout.plot
    if plot is None or plot[2] <= 0 or plot[3] <= 0:
        fail(f"{card}: the plot has no size on the rendered page: {plot}")
    shot = os.path.join(artefacts, "tabvar-page-" + card.replace(".card", ".png"))
    image = screenshot(browser, "file://" + page_path, shot, 1400, 2400)
    if plot[1] + plot[3] > image[1]:
        fail(f"{card}: the plot ({plot}) does not fit the 2400 px screenshot")
    counts = check_drawn(f"page of {card}", image, plot, settings.variants)
    print(f"{card}: 3 PART tables of {settings.variants} variant columns, each {width:.1f} px "
          f"wide; decimal marks of a column within {spread:.2f} px; plot "
          f"{plot[2]:.0f} x {plot[3]:.0f} px, variant colour pixels {counts}")


def check_summary_page(browser, directory, card, options, name, tabvar, work, artefacts):
    settings = card_settings(directory, card)
    page_path = os.path.join(work, f"summary-{name}.html")
    with open(page_path, "wb") as f:
        f.write(run_tabvar(tabvar, directory, card, "--format", "html", "--table", "summary",
                           *options))
    layout = rendered_layout(browser, page_path, work, mark_of(settings.language, options))
    if [t.kind for t in layout.tables] != ["summary"]:
        fail(f"summary page of {name}: tables {layout.tables}, one summary table expected")
    spread = check_marks_aligned(f"summary page of {name}", layout, settings.variants)
    plot = layout.plot
    if plot is None or plot[2] <= 0 or plot[3] <= 0:
        fail(f"summary page of {name}: the plot has no size: {plot}")
    shot = os.path.join(artefacts, f"tabvar-summary-{name}.png")
    height = min(6000, math.ceil(plot[1] + plot[3]) + 40)
    image = screenshot(browser, "file://" + page_path, shot, 1400, height)
    counts = check_drawn(f"summary page of {name}", image, plot, settings.variants)
    numbers = sum(column.numbers for column in layout.marks.values())
    print(f"summary page of {name}: {settings.variants} columns, {numbers} numbers, decimal "
          f"marks of a column within {spread:.2f} px; {layout.tables[0].width:.0f} px wide; "
          f"variant colour pixels {counts}; screenshot {shot}")


def check_listing_page(browser, examples, tabvar, work):
    settings = card_settings(examples, LIST_CARD)
    page_path = os.path.join(work, "list.html")
    with open(page_path, "wb") as f:
        f.write(run_tabvar(tabvar, examples, LIST_CARD, "--format", "html"))
    layout = rendered_layout(browser, page_path, work)
    expected = settings.blocks + (1 if settings.matrices > 0 else 0)
    listing = [t for t in layout.tables if t.kind == "listing" and t.width > 0]
    if layout.plot is not None or len(listing) != expected or len(layout.tables) != expected:
        fail(f"{LIST_CARD}: rendered {len(listing)} definition tables of {len(layout.tables)} "
             f"(expected {expected}), plot {layout.plot}")
    width = check_equal_widths(LIST_CARD, listing)
    print(f"{LIST_CARD}: {expected} definition tables, each {width:.1f} px wide, no plot")


def check_plot_alone(browser, examples, tabvar, work, artefacts):
    settings = card_settings(examples, REPORT_CARDS[0])
    svg_path = os.path.join(work, "plot.svg")
    svg = run_tabvar(tabvar, examples, REPORT_CARDS[0], "--format", "svg")
    with open(svg_path, "wb") as f:
        f.write(svg)
    root = ElementTree.fromstring(svg)
    width, height = (math.ceil(float(root.get(a))) for a in ("width", "height"))
    shot = os.path.join(artefacts, "tabvar-plot.png")
    image = screenshot(browser, "file://" + svg_path, shot, width, height)
    counts = check_drawn("SVG export", image, (0, 0, width, height), settings.variants)
    print(f"{REPORT_CARDS[0]} --format svg: {width} x {height} px, variant colour pixels "
          f"{counts}; screenshot {shot}")


def main():
    tabvar, examples, browser, work, artefacts = sys.argv[1:6]
    if shutil.which(browser) is None:
        fail(f"{browser} not found: install the Debian package chromium")
    os.makedirs(work, exist_ok=True)
    os.makedirs(artefacts, exist_ok=True)
    for card in REPORT_CARDS:
        check_report_page(browser, examples, card, tabvar, work, artefacts)
    check_summary_page(browser, examples, "english.card", (), "english", tabvar, work, artefacts)
    check_summary_page(browser, examples, "french.card", ("--statistic", "ci", "--group",
                                                          "Spatial=2-3"),
                       "french-ci", tabvar, work, artefacts)
    generated = os.path.join(work, "generated-10")
    card = write_generated_inputs(examples, generated, 10)
    check_summary_page(browser, generated, card, (), "10-variants", tabvar, work, artefacts)
    check_listing_page(browser, examples, tabvar, work)
    check_plot_alone(browser, examples, tabvar, work, artefacts)
    print("web browser checks passed")


if __name__ == "__main__":
    main()
