"""Reads calendars made from the calendar's rules with real iCalendar parsers, as a client does.

    check_zones.py CALENDAR_SAMPLES    (the program that writes them; see tests/calendar)

python3-icalendar reads each file and python3-recurring-ical-events expands its lessons over
the term; the list of (local start, local end, summary, location, description) must be exactly
the one worked out here from the lessons, the term, the fixed holidays and the two weeks. Every
lesson keeps its wall-clock time across a summer-time switch, and the file's own VTIMEZONE,
which a client without the zone's rules goes by, gives every lesson the zone's true offset.
"""
import datetime as dt
import json
import re
import subprocess
import sys
import tempfile
import zoneinfo
from pathlib import Path

import icalendar
import recurring_ical_events

HOLIDAYS = [(1, day) for day in range(1, 9)] + [(2, 23), (3, 8), (5, 1), (5, 9), (6, 12), (11, 4)]
DASH = "\u2013"

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def clock(text):
    """'8:30-10:00' -> (08:30, 10:00)."""
    hours = [dt.time(int(h), int(m)) for h, m in re.findall(r"(\d{1,2})[:.](\d{2})", text)]
    return hours[0], hours[1]


def zone_of(sample):
    try:
        return zoneinfo.ZoneInfo(sample["zone"])
    except zoneinfo.ZoneInfoNotFoundError:
        return dt.timezone(dt.timedelta(seconds=sample["offset"]))


def description(lesson, start, end):
    slots = str(lesson["firstSlot"])
    if lesson["lastSlot"] != lesson["firstSlot"]:
        slots += DASH + str(lesson["lastSlot"])
    noun = "пара" if lesson["lastSlot"] == lesson["firstSlot"] else "пары"
    return f"{slots} {noun}, {start.hour}:{start:%M}{DASH}{end.hour}:{end:%M}"


def expected(sample):
    """What a client must show, from the lessons and the term alone."""
    first = dt.date.fromisoformat(sample["first"])
    last = dt.date.fromisoformat(sample["last"])
    first_monday = first - dt.timedelta(days=first.weekday())
    first_kind = sample["firstWeek"]
    other_kind = "denominator" if first_kind == "numerator" else "numerator"
    rows = []
    day = first
    while day <= last:
        kind = first_kind if (day - first_monday).days // 7 % 2 == 0 else other_kind
        for lesson in sample["lessons"]:
            if day.isoweekday() != lesson["day"] or (day.month, day.day) in HOLIDAYS:
                continue
            if lesson["weeks"] not in ("every", kind):
                continue
            start = clock(lesson["firstTime"])[0]
            end = clock(lesson["lastTime"])[1]
            rows.append((dt.datetime.combine(day, start), dt.datetime.combine(day, end),
                         lesson["subject"], lesson["room"], description(lesson, start, end)))
        day += dt.timedelta(days=1)
    return sorted(rows)


def raw_lines(data, name):
    check(data.endswith(b"\r\n"), f"{name}: the last line is not ended by CR LF")
    for number, line in enumerate(data[:-2].split(b"\r\n"), 1):
        check(b"\n" not in line and b"\r" not in line, f"{name}:{number}: a bare line break")
        check(len(line) <= 75, f"{name}:{number}: {len(line)} octets")


def check_sample(folder, sample):
    name = sample["name"]
    data = (folder / f"{name}.ics").read_bytes()
    raw_lines(data, name)
    calendar = icalendar.Calendar.from_ical(data)
    zone = zone_of(sample)
    last = dt.date.fromisoformat(sample["last"])

    zones = calendar.walk("VTIMEZONE")
    if not check(len(zones) == 1, f"{name}: {len(zones)} VTIMEZONE components"):
        return
    check(str(zones[0]["TZID"]) == sample["zone"], f"{name}: TZID {zones[0]['TZID']}")
    check(any(zones[0].walk("STANDARD")), f"{name}: no STANDARD part (Outlook needs one)")
    own_rules = zones[0].to_tz()

    end_of_term = dt.datetime.combine(last, dt.time(23, 59, 59), zone).astimezone(dt.timezone.utc)
    for event in calendar.walk("VEVENT"):
        where = f"{name}: {event['SUMMARY']}"
        for key in ("DTSTART", "DTEND"):
            check(event[key].params.get("TZID") == sample["zone"],
                  f"{where}: {key} has TZID {event[key].params.get('TZID')}")
        until = event["RRULE"]["UNTIL"][0]
        check(until.tzinfo is not None and until.utcoffset() == dt.timedelta(0),
              f"{where}: UNTIL {until!r} is not in UTC")
        check(until == end_of_term, f"{where}: UNTIL {until}, not the term's end {end_of_term}")

    first = dt.date.fromisoformat(sample["first"])
    occurrences = recurring_ical_events.of(calendar).between(first, last + dt.timedelta(days=1))
    found = []
    for event in occurrences:
        start, end = event["DTSTART"].dt, event["DTEND"].dt
        what = f"{name}: {event['SUMMARY']} on {start}"
        for moment in (start, end):
            wall = moment.replace(tzinfo=None)
            # The parser's own rules for the zone put the lesson at the same instant...
            check(moment.astimezone(dt.timezone.utc) ==
                  wall.replace(tzinfo=zone).astimezone(dt.timezone.utc),
                  f"{what}: {moment.isoformat()} is not {wall} in {sample['zone']}")
            # ...and so do the file's own rules, which a client without them goes by.
            check(own_rules.localize(wall).utcoffset() == wall.replace(tzinfo=zone).utcoffset(),
                  f"{what}: the file's VTIMEZONE gives {own_rules.localize(wall).utcoffset()}")
        found.append((start.replace(tzinfo=None), end.replace(tzinfo=None),
                      str(event["SUMMARY"]), str(event["LOCATION"]),
                      str(event["DESCRIPTION"])))
    wanted = expected(sample)
    found.sort()
    if found != wanted:
        for row in sorted(set(wanted) - set(found)):
            failures.append(f"{name}: missing {row}")
        for row in sorted(set(found) - set(wanted)):
            failures.append(f"{name}: not expected {row}")
        check(len(found) == len(wanted), f"{name}: {len(found)} lessons, not {len(wanted)}")
    return found


def main():
    with tempfile.TemporaryDirectory() as scratch:
        folder = Path(scratch)
        subprocess.run([sys.argv[1], str(folder)], check=True)
        samples = json.loads((folder / "samples.json").read_text(encoding="utf-8"))
        found = {s["name"]: check_sample(folder, s) or [] for s in samples}

    # The switches themselves, spelt out: 8:30 on the clock before and after, an hour apart in
    # UTC; Moscow always three hours ahead.
    def utc_hours(name, summary):
        zone = zone_of(next(s for s in samples if s["name"] == name))
        return {row[0].date(): row[0].replace(tzinfo=zone).utcoffset()
                for row in found[name] if row[2] == summary}

    berlin = utc_hours("berlin-march", "Мат. анализ - лекция")
    check(berlin.get(dt.date(2027, 3, 22)) == dt.timedelta(hours=1), f"Berlin before: {berlin}")
    check(berlin.get(dt.date(2027, 3, 29)) == dt.timedelta(hours=2), f"Berlin after: {berlin}")
    check(dt.date(2027, 3, 8) not in berlin, "Berlin: a lesson on 8 March")
    moscow = set(utc_hours("moscow-spring", "Мат. анализ - лекция").values())
    check(moscow == {dt.timedelta(hours=3)}, f"Moscow offsets {moscow}")
    new_year = {row[0].date() for row in found["moscow-new-year"]}
    check(dt.date(2026, 12, 31) in new_year, "no lesson on 31 December")
    check(not {d for d in new_year if d.month == 1 and d.day <= 8}, "lessons on 1-8 January")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
