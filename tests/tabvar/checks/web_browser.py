"""Debian's headless Chromium for the web checks and the README pictures:
one run per page with a fresh profile, screenshots, and what the browser
laid out, read back from the DOM that --dump-dom prints after a small
measuring script (appended to a copy of the page, never to the page
itself, which has no script) has written it into attributes of <body>.

What is measured, in CSS pixels:
- the box of the plot (the page's first <svg>) and of a few elements;
- each table's class, cells in its first row and width;
- for each value column (a cell's index in its row), the x of the decimal
  mark of every number in the <tbody> and <tfoot> cells of every table:
  the left edge of the mark's glyph, or for a number without one (an
  integer) the right edge of its last digit, where its mark would stand.
  A number is a cell text that starts with an optional bracket and sign
  and a digit; the mark looked for is the first character after those
  digits, so that the second number of an interval does not count. The
  glyphs are found in the text of the cell whatever its markup."""

import collections
import os
import signal
import subprocess
import tempfile

from tabvar_runs import fail
from web_png import read_png

try:
    import html5lib
except ImportError:
    fail("Python module html5lib missing: install the Debian package python3-html5lib "
         "and run Debian's /usr/bin/python3")

BROWSER_SECONDS = 120

PROBE = """<script>
const MARK = %MARK%;
const rect = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height].map((v) => v.toFixed(2)).join(' '); };
const plot = document.querySelector('svg');
if (plot) document.body.setAttribute('data-plot-box', rect(plot));
document.body.setAttribute('data-boxes', %SELECTORS%.map((s) => document.querySelector(s))
  .filter((e) => e).map((e) => e.tagName.toLowerCase() + (e.className ? '.' + e.className : '') + '=' + rect(e)).join(';'));
document.body.setAttribute('data-tables', Array.from(document.querySelectorAll('table')).map(
  (t) => [t.className || '-', t.rows[0].cells.length, t.getBoundingClientRect().width.toFixed(2)].join(':')).join(' '));
function markX(cell) {
  const pieces = [];
  let text = '';
  const walker = document.createTreeWalker(cell, NodeFilter.SHOW_TEXT);
  while (walker.nextNode()) { pieces.push([walker.currentNode, text.length]); text += walker.currentNode.data; }
  const lead = /^[(\\[]?[-+]?[0-9]+/.exec(text);
  if (!lead) return null;
  const glyph = (at) => {
    for (const [node, start] of pieces) {
      if (at < start + node.data.length) {
        const range = document.createRange();
        range.setStart(node, at - start);
        range.setEnd(node, at - start + 1);
        return range.getBoundingClientRect();
      }
    }
    return null;
  };
  const end = lead[0].length;
  return text[end] === MARK ? glyph(end).left : glyph(end - 1).right;
}
const columns = new Map();
for (const cell of document.querySelectorAll('tbody td, tfoot td')) {
  const x = markX(cell);
  if (x === null) continue;
  if (!columns.has(cell.cellIndex)) columns.set(cell.cellIndex, []);
  columns.get(cell.cellIndex).push(x);
}
document.body.setAttribute('data-marks', Array.from(columns.entries()).map(([column, xs]) =>
  [column, xs.length, Math.min(...xs).toFixed(2), Math.max(...xs).toFixed(2)].join(':')).join(' '));
</script>
"""

Table = collections.namedtuple("Table", "kind cells width")
MarkColumn = collections.namedtuple("MarkColumn", "numbers low high")
Layout = collections.namedtuple("Layout", "plot boxes tables marks")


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


def _box(text):
    return tuple(float(v) for v in text.split())


def rendered_layout(browser, page_path, work, mark=".", selectors=(), width=1400):
    """The Layout of the page as a window `width` px wide lays it out:
    plot box or None; {"tag.class": box} of the first element of each
    selector; [Table]; {column index: MarkColumn}."""
    with open(page_path, encoding="utf-8") as f:
        page = f.read()
    probe = PROBE.replace("%MARK%", repr(mark)).replace(
        "%SELECTORS%", "[" + ", ".join(repr(s) for s in selectors) + "]")
    probe_path = os.path.join(work, "probe-" + os.path.basename(page_path))
    with open(probe_path, "w", encoding="utf-8") as f:
        f.write(page.replace("</body>", probe + "</body>"))
    dom = chromium(browser, f"--window-size={width},2400", "--dump-dom", "file://" + probe_path)
    body = html5lib.parse(dom, namespaceHTMLElements=False).find("body")
    if body is None or body.get("data-marks") is None:
        fail(f"{page_path}: the browser's DOM has no measured body")
    plot = body.get("data-plot-box")
    boxes = {}
    for entry in filter(None, body.get("data-boxes", "").split(";")):
        name, box = entry.split("=")
        boxes[name] = _box(box)
    tables = []
    for entry in body.get("data-tables").split():
        kind, cells, table_width = entry.split(":")
        tables.append(Table(kind, int(cells), float(table_width)))
    marks = {}
    for entry in body.get("data-marks").split():
        column, count, low, high = entry.split(":")
        marks[int(column)] = MarkColumn(int(count), float(low), float(high))
    return Layout(_box(plot) if plot else None, boxes, tables, marks)


def screenshot(browser, url, path, width, height):
    chromium(browser, f"--screenshot={path}", f"--window-size={width},{height}", url)
    if not os.path.exists(path):
        fail(f"chromium wrote no screenshot of {url}")
    return read_png(path)
