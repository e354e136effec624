"""Reads the sample week's web page back with Python's html.parser.

    check_html.py EXPORT_SAMPLES    (the program that writes the exports; see tests/export)

The table as on paper (a lesson over several slots one cell, every text shown once, in its
subject's colour, no fixed column widths), the list a phone shows day by day, the style that
switches between them, and nothing loaded from elsewhere.
"""
import json
import re
import subprocess
import sys
import tempfile
from html.parser import HTMLParser
from pathlib import Path


class Page(HTMLParser):
    """The page's table rows, its days' lists, every tag and attribute seen, and the style."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tags = []
        self.attributes = []
        self.rows = []
        self.days = []  # [heading, [items], note]
        self.styles = []
        self.title = ""
        self._box = None  # the cell, heading, item or note being read
        self._in = None

    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)
        self.attributes.extend(attrs)
        if tag == "tr":
            self.rows.append([])
        elif tag in ("td", "th", "h2", "li", "p"):
            self._box = {"text": "", "attrs": dict(attrs), "tag": tag}
        elif tag == "br" and self._box is not None:
            self._box["text"] += "\n"
        elif tag in ("title", "style"):
            self._in = tag

    def handle_endtag(self, tag):
        box = self._box
        if box is not None and tag == box["tag"]:
            self._box = None
            if tag in ("td", "th"):
                self.rows[-1].append(box)
            elif tag == "h2":
                self.days.append([box["text"], [], None])
            elif tag == "li":
                self.days[-1][1].append(box)
            else:
                self.days[-1][2] = box["text"]
        elif tag == self._in:
            self._in = None

    def handle_data(self, data):
        if self._box is not None:
            self._box["text"] += data
        elif self._in == "title":
            self.title += data
        elif self._in == "style":
            self.styles.append(data)


def background(box):
    found = re.search(r"background:\s*(#[0-9a-f]{6})", box["attrs"].get("style") or "")
    return found.group(1) if found else None


def grid_of(rows):
    """The table's 7 by 16 places, each the cell that covers it and whether it starts there."""
    grid = [[None] * 16 for _ in range(len(rows))]
    for r, row in enumerate(rows):
        c = 0
        for box in row:
            while c < 16 and grid[r][c] is not None:
                c += 1
            if c >= 16:
                return None
            span = int(box["attrs"].get("rowspan") or 1)
            for k in range(span):
                if r + k >= len(rows):
                    return None
                grid[r + k][c] = (box, k == 0)
            c += 1
    return grid


def main():
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        folder = Path(scratch)
        subprocess.run([sys.argv[1], str(folder)], check=True)
        expected = json.loads((folder / "week.json").read_text(encoding="utf-8"))
        data = (folder / "week.html").read_bytes()

    page = Page()
    page.feed(data.decode("utf-8"))
    page.close()
    # The page shows a lesson without a type as its subject alone: no " - " joining nothing.
    texts, shown_texts, colours = expected["texts"], expected["shown"], expected["colours"]
    runs = expected["runs"]

    if page.title != expected["title"]:
        failures.append(f"title {page.title!r}")
    # Self-contained: no script, nothing loaded from elsewhere.
    for tag in ("script", "link", "img", "iframe", "object", "embed"):
        if tag in page.tags:
            failures.append(f"a <{tag}> element")
    for name, value in page.attributes:
        if name in ("src", "href") or name.startswith("on"):
            failures.append(f"attribute {name}={value!r}")
    style = "".join(page.styles)
    if "url(" in style or "@import" in style:
        failures.append("the style loads something")
    for needed in ("overflow-x: auto", "@media (max-width: 699px)", "@media print"):
        if needed not in style:
            failures.append(f"the style lacks {needed!r}")
    # Widths from the content: no fixed layout, no widths of columns; only a long word breaks.
    if "table-layout: fixed" in style or "col" in page.tags:
        failures.append("fixed column widths")
    for rule in re.findall(r"([^{}]*)\{([^}]*overflow-wrap[^}]*)\}", style):
        if rule[0].strip() != ".long":
            failures.append(f"overflow-wrap for {rule[0].strip()!r}")

    # The table: the run's first slot holds its text, the slots below it are the same cell.
    starts = {(day, first): last for day, first, last in runs}
    covered = {(day, slot) for day, first, last in runs for slot in range(first + 1, last + 1)}
    grid = grid_of(page.rows)
    if len(page.rows) != 7 or grid is None or any(p is None for row in grid for p in row):
        failures.append(f"table shape {[len(row) for row in page.rows]}, not 7 rows of 16")
    else:
        for row in range(7):
            for col in range(16):
                box, first = grid[row][col]
                where = f"row {row}, column {col}"
                fixed = row == 0 or col < 2
                day = (col - 2) // 2 + 1
                if not fixed and ((day, row) in covered) == first:
                    failures.append(f"{where}: covered {not first}")
                if not first:
                    continue
                if box["text"] != shown_texts[row][col]:
                    failures.append(f"{where}: {box['text']!r}, not {shown_texts[row][col]!r}")
                if (box["tag"] == "th") != fixed:
                    failures.append(f"{where}: <{box['tag']}>")
                subject = texts[row][col - col % 2] if not fixed else None
                if background(box) != colours.get(subject):
                    failures.append(f"{where}: background {background(box)}")
                span = starts.get((day, row), row) - row + 1 if not fixed else 1
                if int(box["attrs"].get("rowspan") or 1) != span:
                    failures.append(f"{where}: rowspan {box['attrs'].get('rowspan')}, not {span}")
    shown = {box["text"] for row in page.rows for box in row}
    for hostile in ("<script>alert(1)</script>", "&amp;"):
        if hostile not in shown:
            failures.append(f"{hostile!r} not shown as text")
    for alone in ("Физическая культура", "семинар"):
        if alone not in shown:
            failures.append(f"{alone!r} not shown alone")
    if any(text.endswith(" - ") or text.startswith(" - ") for text in shown):
        failures.append("a dangling ' - ' on the page")

    # The list: a heading per day, a line per lesson, in its subject's colour.
    headings = [h for h, _, _ in page.days]
    if headings != [texts[0][2 + 2 * d] for d in range(7)]:
        failures.append(f"days {headings}")
    lines = {}
    for day, (heading, items, note) in enumerate(page.days, start=1):
        wanted = [first for d, first, _ in runs if d == day]
        if len(items) != len(wanted):
            failures.append(f"{heading}: {len(items)} lessons, not {len(wanted)}")
        if not wanted and note != "Занятий нет":
            failures.append(f"{heading}: says {note!r} of no lessons")
        for item, first in zip(items, wanted):
            line = " ".join(item["text"].split())  # the blank before each "·" does not break
            lines[(day, first)] = line
            subject = texts[first][2 * day]
            if background(item) != colours.get(subject):
                failures.append(f"{line}: background {background(item)}")
    for where, line in {
        (1, 1): "1 пара · 8:30–10:00 · Мат. анализ - лекция · ауд. 214",
        (2, 2): "2–3 пары · 10:10–13:20 · Физика - лаб. · ауд. 12а",
        (3, 2): "2 пара · 10:10–11:40 · История - лекция · Акт.",
        (6, 2): "2 пара · 10:10–11:40 · семинар · ауд. 220",
        (7, 2): "2 пара · 10:10–11:40 · <script>alert(1)</script> · &amp;",
        (7, 4): "4 пара · 13:30–15:00 · Физическая культура · Зал",
    }.items():
        if lines.get(where) != line:
            failures.append(f"list: {lines.get(where)!r}, not {line!r}")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
