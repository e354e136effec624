"""Reads the sample week's table, and a group's two weeks, back with Python's csv module.

    check_csv.py EXPORT_SAMPLES    (the program that writes the exports; see tests/export)
"""
import csv
import io
import json
import subprocess
import sys
import tempfile
from pathlib import Path


def check_two_weeks(data, weeks):
    """The числитель's 7 rows, an empty row, then the знаменатель's, each after its name."""
    failures = []
    if not data.startswith(b"\xef\xbb\xbf") or data.count(b"\xef\xbb\xbf") != 1:
        failures.append("two weeks: not one byte order mark at the start")
    rows = list(csv.reader(io.StringIO(data.decode("utf-8-sig"), newline=""), strict=True))
    blank = [""] * 16
    wanted = ([[weeks[0]["name"]] + [""] * 15] + weeks[0]["texts"] + [blank]
              + [[weeks[1]["name"]] + [""] * 15] + weeks[1]["texts"])
    if [w["name"] for w in weeks] != ["Числитель", "Знаменатель"]:
        failures.append(f"two weeks: names {[w['name'] for w in weeks]}")
    if len(rows) != len(wanted):
        failures.append(f"two weeks: {len(rows)} rows, not {len(wanted)}")
    for index, (found, row) in enumerate(zip(rows, wanted)):
        if found != row:
            failures.append(f"two weeks, row {index}: {found!r}, not {row!r}")
    if weeks[0]["texts"] == weeks[1]["texts"]:
        failures.append("two weeks: the weeks are alike")
    return failures


def main():
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        folder = Path(scratch)
        subprocess.run([sys.argv[1], str(folder)], check=True)
        expected = json.loads((folder / "week.json").read_text(encoding="utf-8"))["texts"]
        data = (folder / "week.csv").read_bytes()
        two = json.loads((folder / "two-weeks.json").read_text(encoding="utf-8"))["weeks"]
        two_data = (folder / "two-weeks.csv").read_bytes()

    if not data.startswith(b"\xef\xbb\xbf"):
        failures.append("no byte order mark")
    if not data.endswith(b"\r\n"):
        failures.append("the last row is not ended by CR LF")
    rows = list(csv.reader(io.StringIO(data.decode("utf-8-sig"), newline=""), strict=True))
    if len(rows) != 7 or any(len(row) != 16 for row in rows):
        failures.append(f"shape {[len(row) for row in rows]}, not 7 rows of 16")
    texts = [text for row in rows for text in row]
    wanted = [text for row in expected for text in row]
    if len(texts) == 112:
        for index, (found, text) in enumerate(zip(texts, wanted)):
            if found != text:
                failures.append(f"row {index // 16}, column {index % 16}: {found!r}, not {text!r}")
    # Each row ends in CR LF; a line break inside a cell stays as the cell has it.
    breaks_in_cells = sum(text.count("\n") for text in wanted)
    if data.count(b"\r\n") != 7 or data.count(b"\n") != 7 + breaks_in_cells:
        failures.append("rows not ended by CR LF alone")
    if not any("\n" in text for text in wanted) or not any("," in text for text in wanted):
        failures.append("the sample lacks a cell with a line break or a comma")
    failures += check_two_weeks(two_data, two)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
