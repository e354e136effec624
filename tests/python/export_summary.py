"""Tells what an exported file holds, as read by each format's own tools, in one line.

    export_summary.py FILE

pdf: pages and whether the first day's heading is text in it (pdfinfo, pdftotext); png: the
picture's size from its header; ics: the events, the last day of the first one's repetition
in the calendar's zone, the zone and the days off left out of the repetitions (icalendar);
html: tables, rows and script elements (html.parser); csv: rows by columns (csv); xlsx: the
sheets, the merged ranges, the lessons' fills and the fill of the first lesson cell, C2
(openpyxl).
"""
import csv
import io
import struct
import subprocess
import sys
from html.parser import HTMLParser
from pathlib import Path

path = Path(sys.argv[1])
kind = path.suffix.lower()
data = path.read_bytes()

if kind == ".pdf":
    info = subprocess.run(["pdfinfo", str(path)], capture_output=True, text=True, check=True).stdout
    pages = next(line.split()[-1] for line in info.splitlines() if line.startswith("Pages:"))
    text = subprocess.run(["pdftotext", str(path), "-"], capture_output=True, text=True,
                          check=True).stdout
    print(f"pdf pages {pages}, Понедельник {'yes' if 'Понедельник' in text else 'no'}")
elif kind == ".png":
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "no PNG signature"
    width, height = struct.unpack(">II", data[16:24])
    print(f"png {width}x{height}")
elif kind == ".ics":
    import icalendar

    import zoneinfo

    calendar = icalendar.Calendar.from_ical(data)
    events = calendar.walk("VEVENT")
    zone = str(calendar.get("X-WR-TIMEZONE", "-"))
    until = "-"
    if events:
        until = events[0]["RRULE"]["UNTIL"][0].astimezone(zoneinfo.ZoneInfo(zone))
        until = until.strftime("%Y-%m-%d")
    days_off = set()
    for event in events:
        for exdate in event.get("EXDATE", []) if isinstance(event.get("EXDATE"), list) \
                else [event["EXDATE"]] if "EXDATE" in event else []:
            days_off.update(moment.dt.date() for moment in exdate.dts)
    print(f"ics events {len(events)}, until {until}, zone {zone}, days off {len(days_off)}")
elif kind == ".html":
    class Count(HTMLParser):
        def __init__(self):
            super().__init__()
            self.tags = {}

        def handle_starttag(self, tag, attrs):
            self.tags[tag] = self.tags.get(tag, 0) + 1

    page = Count()
    page.feed(data.decode("utf-8"))
    print(f"html tables {page.tags.get('table', 0)}, rows {page.tags.get('tr', 0)}, "
          f"scripts {page.tags.get('script', 0)}")
elif kind == ".csv":
    rows = list(csv.reader(io.StringIO(data.decode("utf-8-sig"), newline="")))
    print(f"csv {len(rows)} x {max(len(row) for row in rows)}")
elif kind == ".xlsx":
    import openpyxl

    book = openpyxl.load_workbook(path)
    sheet = book.worksheets[0]

    def fill(cell):
        if cell.fill is None or cell.fill.fill_type != "solid":
            return "none"
        return "#" + str(cell.fill.fgColor.rgb)[-6:].lower()

    lessons = {fill(cell) for row in sheet.iter_rows(min_row=2, min_col=3) for cell in row
               if cell.value}
    print(f"xlsx sheets {', '.join(book.sheetnames)}, merged {len(sheet.merged_cells.ranges)}, "
          f"fills {len(lessons - {'none'})}, C2 {fill(sheet['C2'])}")
else:
    sys.exit(f"unknown kind {kind}")
