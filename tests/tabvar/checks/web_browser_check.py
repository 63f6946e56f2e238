"""The web exports of the examples in a real browser, Debian's headless
Chromium: the rendered page holds one table per PART with one column per
variant (a list-only page, one table per block and one of the matrices),
the plot has a size, and screenshots show it drawn, with the colour of
every variant's markers. The screenshots stay in the artefacts directory:
tabvar-page.png (the English page) and tabvar-plot.png (the SVG export).

usage: web_browser_check.py TABVAR EXAMPLES_DIR CHROMIUM WORK_DIR ARTEFACTS_DIR"""

import math
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tabvar_runs import LIST_CARD, REPORT_CARDS, fail, run_tabvar  # noqa: E402
from web_cards import card_settings  # noqa: E402
from web_png import pixels, read_png  # noqa: E402

try:
    import html5lib
except ImportError:
    fail("Python module html5lib missing: install the Debian package python3-html5lib "
         f"(this is {sys.executable})")

BROWSER_SECONDS = 120
# The plot's colours, one per variant in column order.
PALETTE = ((0xD5, 0x5E, 0x00), (0x2A, 0x88, 0xC6), (0x00, 0x8F, 0x68), (0xB3, 0x18, 0x3C),
           (0x1B, 0x3F, 0x8B), (0x97, 0x7F, 0x00), (0xC2, 0x54, 0x9A), (0x00, 0x00, 0x00),
           (0x7A, 0x4F, 0xBF), (0x6F, 0x6F, 0x6F))
MARKER_PIXELS = 40  # a marker of radius 4.5 fills some 60 pixels

# Appended to a copy of a page (never to the page itself, which has no
# script): writes what the browser laid out into the DOM that --dump-dom
# prints.
PROBE = """<script>
const box = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height].join(' '); };
const plot = document.querySelector('svg');
if (plot) document.body.setAttribute('data-plot-box', box(plot));
document.body.setAttribute('data-tables', Array.from(document.querySelectorAll('table')).map(
  (t) => [t.className, t.rows[0].cells.length, Math.round(t.getBoundingClientRect().width)].join(':')).join(' '));
</script>
"""


def chromium(browser, *arguments):
    """Standard output of one headless run with a fresh profile, ended with
    its whole process group when it takes too long."""
    with tempfile.TemporaryDirectory(prefix="tabvar-chromium-") as profile:
        command = [browser, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                   "--no-first-run", "--disable-background-networking",
                   "--disable-component-update", "--disable-sync", "--hide-scrollbars",
                   "--force-device-scale-factor=1", f"--user-data-dir={profile}", *arguments]
        process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   start_new_session=True)
        try:
            out, err = process.communicate(timeout=BROWSER_SECONDS)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.communicate()
            fail(f"chromium {' '.join(arguments)}: no result within {BROWSER_SECONDS} s")
        if process.returncode != 0:
            fail(f"chromium {' '.join(arguments)}: exit status {process.returncode}: "
                 f"{err.decode(errors='replace')[-2000:]}")
        return out


def rendered_layout(browser, page_path, work):
    """(plot box or None, [(class, cells in the first row, width)]) of the page as laid out."""
    with open(page_path, encoding="utf-8") as f:
        page = f.read()
    probe_path = os.path.join(work, "probe-" + os.path.basename(page_path))
    with open(probe_path, "w", encoding="utf-8") as f:
        f.write(page.replace("</body>", PROBE + "</body>"))
    dom = chromium(browser, "--window-size=1400,2400", "--dump-dom", "file://" + probe_path)
    body = html5lib.parse(dom, namespaceHTMLElements=False).find("body")
    if body is None or body.get("data-tables") is None:
        fail(f"{page_path}: the browser's DOM has no measured body")
    plot = body.get("data-plot-box")
    tables = [entry.split(":") for entry in body.get("data-tables").split()]
    return ([float(v) for v in plot.split()] if plot else None,
            [(kind, int(cells), int(width)) for kind, cells, width in tables])


def screenshot(browser, url, path, width, height):
    chromium(browser, f"--screenshot={path}", f"--window-size={width},{height}", url)
    if not os.path.exists(path):
        fail(f"chromium wrote no screenshot of {url}")
    return read_png(path)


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


def check_report_page(browser, examples, card, tabvar, work, artefacts):
    settings = card_settings(examples, card)
    page_path = os.path.join(work, card.replace(".card", ".html"))
    with open(page_path, "wb") as f:
        f.write(run_tabvar(tabvar, examples, card, "--format", "html"))
    plot, tables = rendered_layout(browser, page_path, work)
    parts = [t for t in tables if t[0] == "part"]
    if len(parts) != 3:
        fail(f"{card}: the rendered page has {len(parts)} PART tables, not 3")
    for number, (_, cells, width) in enumerate(parts, 1):
        if cells != settings.variants + 1 or width <= 0:
            fail(f"{card}: PART {number} renders {cells - 1} variant columns "
                 f"(card: {settings.variants}), {width} px wide")
    if plot is None or plot[2] <= 0 or plot[3] <= 0:
        fail(f"{card}: the plot has no size on the rendered page: {plot}")
    shot = os.path.join(artefacts, "tabvar-page-" + card.replace(".card", ".png"))
    image = screenshot(browser, "file://" + page_path, shot, 1400, 2400)
    if plot[1] + plot[3] > image[1]:
        fail(f"{card}: the plot ({plot}) does not fit the 2400 px screenshot")
    counts = check_drawn(f"page of {card}", image, plot, settings.variants)
    print(f"{card}: 3 PART tables of {settings.variants} variant columns; plot "
          f"{plot[2]:.0f} x {plot[3]:.0f} px, variant colour pixels {counts}")


def check_listing_page(browser, examples, tabvar, work):
    settings = card_settings(examples, LIST_CARD)
    page_path = os.path.join(work, "list.html")
    with open(page_path, "wb") as f:
        f.write(run_tabvar(tabvar, examples, LIST_CARD, "--format", "html"))
    plot, tables = rendered_layout(browser, page_path, work)
    expected = settings.blocks + (1 if settings.matrices > 0 else 0)
    listing = [t for t in tables if t[0] == "listing" and t[2] > 0]
    if plot is not None or len(listing) != expected or len(tables) != expected:
        fail(f"{LIST_CARD}: rendered {len(listing)} definition tables of {len(tables)} "
             f"(expected {expected}), plot {plot}")
    print(f"{LIST_CARD}: {expected} definition tables, no plot")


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
    check_listing_page(browser, examples, tabvar, work)
    check_plot_alone(browser, examples, tabvar, work, artefacts)
    print("web browser checks passed")


if __name__ == "__main__":
    main()
