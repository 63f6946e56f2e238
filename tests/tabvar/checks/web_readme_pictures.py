"""The README's pictures of the web exports, made with Debian's headless
Chromium from the English example (examples/tabvar/english.card):

- tabvar-summary.png: the summary table's page (--format html --table
  summary), cropped to its heading, table and notes (as wide as the
  table), 16 px around;
- tabvar-plot.png: the coefficient plot (--format svg) at its own size.

Both at one pixel per CSS pixel, as the browser checks take them.

usage: web_readme_pictures.py TABVAR EXAMPLES_DIR CHROMIUM OUTPUT_DIR
(from the top of the source tree: /usr/bin/python3 tests/tabvar/checks/web_readme_pictures.py
build/tabvar/tabvar examples/tabvar /usr/bin/chromium docs/images)"""

import math
import os
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tabvar_runs import fail, run_tabvar  # noqa: E402
from web_browser import rendered_layout, screenshot  # noqa: E402
from web_png import crop, write_png  # noqa: E402

CARD = "english.card"
MARGIN = 16  # px of page kept around the summary
WINDOW_WIDTH = 1000


def summary_picture(tabvar, examples, browser, work, output):
    page_path = os.path.join(work, "summary.html")
    with open(page_path, "wb") as f:
        f.write(run_tabvar(tabvar, examples, CARD, "--format", "html", "--table", "summary"))
    wanted = ("h1", "table.summary", "figure.summary")
    layout = rendered_layout(browser, page_path, work, ".", wanted, WINDOW_WIDTH)
    if set(layout.boxes) != set(wanted):
        fail(f"{page_path}: heading, table or notes not laid out: {layout.boxes}")
    heading, table = layout.boxes["h1"], layout.boxes["table.summary"]
    figure = layout.boxes["figure.summary"]  # the table and the notes under it
    # The heading's box is as wide as the page; its text is shorter than the table.
    left = min(heading[0], table[0]) - MARGIN
    top = heading[1] - MARGIN
    right = table[0] + table[2] + MARGIN
    bottom = figure[1] + figure[3] + MARGIN
    height = math.ceil(bottom) + 1
    image = screenshot(browser, "file://" + page_path, os.path.join(work, "summary.png"),
                       WINDOW_WIDTH, height)
    picture = crop(image, (left, top, right - left, bottom - top))
    write_png(output, picture)
    print(f"{output}: {picture[0]} x {picture[1]} px")


def plot_picture(tabvar, examples, browser, work, output):
    svg = run_tabvar(tabvar, examples, CARD, "--format", "svg")
    svg_path = os.path.join(work, "plot.svg")
    with open(svg_path, "wb") as f:
        f.write(svg)
    root = ElementTree.fromstring(svg)
    width, height = (math.ceil(float(root.get(a))) for a in ("width", "height"))
    image = screenshot(browser, "file://" + svg_path, os.path.join(work, "plot.png"), width,
                       height)
    write_png(output, image)
    print(f"{output}: {width} x {height} px")


def main():
    tabvar, examples, browser, output_dir = sys.argv[1:5]
    os.makedirs(output_dir, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="tabvar-pictures-") as work:
        summary_picture(tabvar, examples, browser, work,
                        os.path.join(output_dir, "tabvar-summary.png"))
        plot_picture(tabvar, examples, browser, work, os.path.join(output_dir, "tabvar-plot.png"))


if __name__ == "__main__":
    main()
