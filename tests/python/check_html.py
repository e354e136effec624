"""Reads the sample week's web page back with Python's html.parser.

    check_html.py EXPORT_SAMPLES    (the program that writes the exports; see tests/export)
"""
import json
import re
import subprocess
import sys
import tempfile
from html.parser import HTMLParser
from pathlib import Path


class Page(HTMLParser):
    """The page's table as texts, each cell's attributes, and every tag seen."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tags = []
        self.attributes = []
        self.rows = []
        self.styles = []
        self.title = ""
        self._cell = None
        self._in = None

    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)
        self.attributes.extend(attrs)
        if tag == "tr":
            self.rows.append([])
        elif tag in ("td", "th"):
            self._cell = {"text": "", "attrs": dict(attrs), "tag": tag}
        elif tag == "br" and self._cell is not None:
            self._cell["text"] += "\n"
        elif tag in ("title", "style"):
            self._in = tag

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self._cell is not None:
            self.rows[-1].append(self._cell)
            self._cell = None
        elif tag == self._in:
            self._in = None

    def handle_data(self, data):
        if self._cell is not None:
            self._cell["text"] += data
        elif self._in == "title":
            self.title += data
        elif self._in == "style":
            self.styles.append(data)


def background(cell):
    found = re.search(r"background:\s*(#[0-9a-f]{6})", cell["attrs"].get("style") or "")
    return found.group(1) if found else None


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
    for needed in ("overflow-x: auto", "min-width", "@media print"):
        if needed not in style:
            failures.append(f"the style lacks {needed!r}")

    if len(page.rows) != 7 or any(len(row) != 16 for row in page.rows):
        failures.append(f"table shape {[len(row) for row in page.rows]}, not 7 rows of 16")
    else:
        for row in range(7):
            for col in range(16):
                cell = page.rows[row][col]
                where = f"row {row}, column {col}"
                if cell["text"] != shown_texts[row][col]:
                    failures.append(f"{where}: {cell['text']!r}, not {shown_texts[row][col]!r}")
                fixed = row == 0 or col < 2
                if (cell["tag"] == "th") != fixed:
                    failures.append(f"{where}: <{cell['tag']}>")
                subject = texts[row][col - col % 2] if not fixed else None
                if background(cell) != colours.get(subject):
                    failures.append(f"{where}: background {background(cell)}")
    shown = {cell["text"] for row in page.rows for cell in row}
    for hostile in ("<script>alert(1)</script>", "&amp;"):
        if hostile not in shown:
            failures.append(f"{hostile!r} not shown as text")
    for alone in ("Физическая культура", "семинар"):
        if alone not in shown:
            failures.append(f"{alone!r} not shown alone")
    if any(text.endswith(" - ") or text.startswith(" - ") for text in shown):
        failures.append("a dangling ' - ' on the page")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
