"""Reads the sample weeks' workbook back with openpyxl.

    check_xlsx.py WORKBOOK_SAMPLES    (the program that writes the workbook; see tests/export)

Every cell's text, as a text, a lesson's as its title (no dangling " - "); the merged cells of lessons over several slots; the fills against
the subject colours; the columns wide enough for their longest word; wrapping; each sheet on
one A4 landscape page with the title in its header.
"""
import json
import subprocess
import sys
import tempfile
from pathlib import Path

import openpyxl
from openpyxl.utils import get_column_letter

ELLIPSIS = "\u2026"
LONGEST_WORD = 40


def expected_text(text, limit):
    return text if len(text) <= limit else text[: limit - 1] + ELLIPSIS


def fill_of(cell):
    fill = cell.fill
    if fill is None or fill.fill_type is None:
        return None
    if fill.fill_type != "solid":
        return f"pattern {fill.fill_type}"
    return "#" + str(fill.fgColor.rgb)[-6:].lower()


def check_sheet(sheet, want, title, limit, failures):
    name = want["name"]
    merged = sorted(
        (r.min_row - 1, r.min_col - 1, r.max_row - 1)
        for r in sheet.merged_cells.ranges
        if r.min_col == r.max_col
    )
    if len(merged) != len(sheet.merged_cells.ranges):
        failures.append(f"{name}: a merged range over several columns")
    if merged != sorted(tuple(m) for m in want["merged"]):
        failures.append(f"{name}: merged {merged}, not {want['merged']}")
    covered = {(r, c) for first, c, last in merged for r in range(first + 1, last + 1)}

    if sheet.max_row != 7 or sheet.max_column != 16:
        failures.append(f"{name}: {sheet.max_row} rows by {sheet.max_column} columns, not 7 by 16")
    for r, row in enumerate(want["texts"]):
        for c, text in enumerate(row):
            cell = sheet.cell(row=r + 1, column=c + 1)
            where = f"{name}!{cell.coordinate}"
            if (r, c) in covered:
                # What shows is the merged range's first cell; openpyxl keeps no style here.
                if cell.value is not None:
                    failures.append(f"{where}: a covered cell holds {cell.value!r}")
                continue
            if text == "":
                if cell.value not in (None, ""):
                    failures.append(f"{where}: {cell.value!r}, not empty")
            else:
                if cell.data_type != "s":
                    failures.append(f"{where}: type {cell.data_type!r}, not a string")
                wanted = expected_text(text, limit)
                if cell.value != wanted:
                    failures.append(f"{where}: {str(cell.value)[:60]!r}, not {wanted[:60]!r}")
            if not cell.alignment.wrap_text:
                failures.append(f"{where}: no wrapping")
            found = fill_of(cell)
            if found != want["fills"][r][c]:
                failures.append(f"{where}: fill {found}, not {want['fills'][r][c]}")

    # Each column at least as wide as its longest word (in characters, a little to spare); a
    # word longer than LONGEST_WORD wraps inside its cell.
    for c in range(16):
        words = [w for row in want["texts"] for w in row[c].split()]
        longest = min(max((len(w) for w in words), default=0), LONGEST_WORD)
        width = sheet.column_dimensions[get_column_letter(c + 1)].width
        if width is None or width < longest:
            failures.append(f"{name}: column {get_column_letter(c + 1)} is {width} wide, "
                            f"its longest word {longest}")

    setup = sheet.page_setup
    if setup.orientation != "landscape":
        failures.append(f"{name}: orientation {setup.orientation}")
    if str(setup.paperSize) != "9":
        failures.append(f"{name}: paper {setup.paperSize}, not A4 (9)")
    if not sheet.sheet_properties.pageSetUpPr.fitToPage:
        failures.append(f"{name}: not fitted to the page")
    if (setup.fitToWidth, setup.fitToHeight) not in ((1, 1), (None, None)):
        failures.append(f"{name}: fitted to {setup.fitToWidth} by {setup.fitToHeight} pages")
    header = sheet.oddHeader.center.text or ""
    if header.replace("&&", "&") != title:
        failures.append(f"{name}: header {header!r}, not {title!r}")


def main():
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        folder = Path(scratch)
        subprocess.run([sys.argv[1], str(folder)], check=True)
        want = json.loads((folder / "weeks.json").read_text(encoding="utf-8"))
        data = (folder / "weeks.xlsx").read_bytes()
        book = openpyxl.load_workbook(folder / "weeks.xlsx")

    if not data.startswith(b"PK\x03\x04"):
        failures.append("not a zip container")
    names = [w["name"] for w in want["sheets"]]
    if book.sheetnames != names:
        failures.append(f"sheets {book.sheetnames}, not {names}")
    if book.properties.title != want["title"]:
        failures.append(f"document title {book.properties.title!r}")
    for sheet, expected in zip(book.worksheets, want["sheets"]):
        check_sheet(sheet, expected, want["title"], want["cellLimit"], failures)

    # The sample holds what the checks are about.
    first = want["sheets"][0]
    if not any(text == "=1+1" for row in first["texts"] for text in row):
        failures.append("the sample lacks the formula-like text")
    if not any(last - r >= 2 for r, _, last in first["merged"]):
        failures.append("the sample lacks a lesson over three slots")
    if not any(len(text) > want["cellLimit"] for row in first["texts"] for text in row):
        failures.append("the sample lacks a text longer than a cell holds")
    if not any(text == "Физическая культура" for row in first["texts"] for text in row):
        failures.append("the sample lacks a lesson without a type")
    for sheet in book.worksheets:
        for row in sheet.iter_rows():
            for cell in row:
                if isinstance(cell.value, str) and cell.value.rstrip(ELLIPSIS).endswith(" - "):
                    failures.append(f"{sheet.title}!{cell.coordinate}: a dangling ' - '")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
