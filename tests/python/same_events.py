"""Tells how many events of a calendar a second one would replace on import, as a calendar
program that knows events by their UID does.

    same_events.py FIRST.ics SECOND.ics

prints "events N, same M": N events in the first, M of them with a UID the second has too.
"""
import sys
from pathlib import Path

import icalendar


def uids(path):
    calendar = icalendar.Calendar.from_ical(Path(path).read_bytes())
    return [str(event["UID"]) for event in calendar.walk("VEVENT")]


first = uids(sys.argv[1])
second = set(uids(sys.argv[2]))
if len(set(first)) != len(first):
    sys.exit(f"{sys.argv[1]}: a UID given twice")
print(f"events {len(first)}, same {sum(uid in second for uid in first)}")
