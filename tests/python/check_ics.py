"""Reads the sample week's calendars back with a real iCalendar parser.

    check_ics.py EXPORT_SAMPLES    (the program that writes the exports; see tests/export)
"""
import datetime as dt
import subprocess
import sys
import tempfile
from pathlib import Path

import icalendar

LONG = ("Теория вероятностей и математическая статистика, углублённый курс; "
        "часть вторая - лекция")
WHERE = "Корпус 2, ауд. 5; вход со двора"

# The term runs from Wednesday 3 February 2027, so Monday's and Tuesday's lessons start on the
# next week's days. (weekday from 0 = Monday, start, end, SUMMARY, LOCATION, DESCRIPTION's
# first line; its second names the group)
EXPECTED = [
    (0, "08:30", "10:00", "Мат. анализ - лекция", "214", "1 пара, 8:30–10:00"),
    (0, "10:10", "11:40", "Мат. анализ - практика", "305", "2 пара, 10:10–11:40"),
    (0, "13:30", "15:00", "Физкультура - практика", "Зал", "4 пара, 13:30–15:00"),
    (1, "08:30", "10:00", "Физика - лекция", "101", "1 пара, 8:30–10:00"),
    (1, "10:10", "13:20", "Физика - лаб.", "12а", "2–3 пары, 10:10–13:20"),
    (2, "10:10", "11:40", "История - лекция", "Акт.", "2 пара, 10:10–11:40"),
    (2, "11:50", "13:20", "Англ. язык - практика", "409", "3 пара, 11:50–13:20"),
    (3, "08:30", "10:00", "Информатика - лекция", "214", "1 пара, 8:30–10:00"),
    (3, "10:10", "13:20", "Информатика - лаб.", "31", "2–3 пары, 10:10–13:20"),
    (4, "08:30", "10:00", "Алгебра - лекция", "101", "1 пара, 8:30–10:00"),
    (4, "10:10", "11:40", "Алгебра - практика", "305", "2 пара, 10:10–11:40"),
    (5, "08:30", "10:00", "Философия - семинар", "220", "1 пара, 8:30–10:00"),
    (5, "10:10", "11:40", "семинар", "220", "2 пара, 10:10–11:40"),
    (6, "08:30", "10:00", LONG, WHERE, "1 пара, 8:30–10:00"),
    (6, "10:10", "11:40", "<script>alert(1)</script>", "&amp;", "2 пара, 10:10–11:40"),
    (6, "11:50", "13:20", "Кабинет \"А\"\nвторая строка", "C:\\учёба", "3 пара, 11:50–13:20"),
    (6, "13:30", "15:00", "Физическая культура", "Зал", "4 пара, 13:30–15:00"),
    (6, "15:10", "16:40", "------", "=1+1", "5 пара, 15:10–16:40"),
    (6, "16:50", "18:20", " пробелы по краям ", None, "6 пара, 16:50–18:20"),
]
TERM_FIRST = dt.date(2027, 2, 3)
ZONE = "Europe/Moscow"
GROUP = "ИВТ-21"
# The end of the term's last day in Moscow, in UTC.
UNTIL = dt.datetime(2027, 6, 30, 20, 59, 59, tzinfo=dt.timezone.utc)
FIRST_STAMP = dt.datetime(2027, 1, 20, 9, 15, 30, tzinfo=dt.timezone.utc)

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def raw_lines(data, name):
    """The physical lines: CR LF ended, at most 75 octets, each valid UTF-8."""
    check(data.endswith(b"\r\n"), f"{name}: the last line is not ended by CR LF")
    lines = data[:-2].split(b"\r\n")
    for number, line in enumerate(lines, 1):
        check(b"\n" not in line and b"\r" not in line, f"{name}:{number}: a bare line break")
        check(len(line) <= 75, f"{name}:{number}: {len(line)} octets")
        try:
            line.decode("utf-8")
        except UnicodeDecodeError:
            failures.append(f"{name}:{number}: a character split across lines")
    return lines


def read(folder, name):
    data = (folder / name).read_bytes()
    lines = raw_lines(data, name)
    calendar = icalendar.Calendar.from_ical(data)
    check(str(calendar["VERSION"]) == "2.0", f"{name}: VERSION {calendar.get('VERSION')}")
    check(str(calendar.get("PRODID", "")).startswith("-//"), f"{name}: no PRODID")
    check(str(calendar.get("X-WR-CALNAME")) == GROUP, f"{name}: X-WR-CALNAME")
    check(str(calendar.get("NAME")) == GROUP, f"{name}: NAME")
    check(str(calendar.get("X-WR-TIMEZONE")) == ZONE, f"{name}: X-WR-TIMEZONE")
    zones = [str(z["TZID"]) for z in calendar.walk("VTIMEZONE")]
    check(zones == [ZONE], f"{name}: VTIMEZONE {zones}")
    return data, lines, calendar.walk("VEVENT")


def key(event):
    start = event["DTSTART"].dt
    return (start.weekday(), start.strftime("%H:%M"))


def check_events(name, events):
    check(len(events) == len(EXPECTED), f"{name}: {len(events)} events, not {len(EXPECTED)}")
    found = {key(e): e for e in events}
    check(len(found) == len(events), f"{name}: two events start together")
    for weekday, start, end, summary, location, description in EXPECTED:
        event = found.get((weekday, start))
        if not check(event is not None, f"{name}: no event on day {weekday} at {start}"):
            continue
        where = f"{name}: day {weekday} {start}"
        begin, finish = event["DTSTART"].dt, event["DTEND"].dt
        for name in ("DTSTART", "DTEND"):
            check(event[name].params.get("TZID") == ZONE, f"{where}: {name} not in {ZONE}")
        first_day = TERM_FIRST + dt.timedelta(days=(weekday - TERM_FIRST.weekday()) % 7)
        check(begin.date() == first_day, f"{where}: starts {begin.date()}, not {first_day}")
        check(finish.date() == first_day, f"{where}: ends on {finish.date()}")
        check(finish.strftime("%H:%M") == end, f"{where}: ends {finish:%H:%M}, not {end}")
        check(str(event["SUMMARY"]) == summary, f"{where}: SUMMARY {str(event['SUMMARY'])!r}")
        check((str(event["LOCATION"]) if "LOCATION" in event else None) == location,
              f"{where}: LOCATION {event.get('LOCATION')!r}")
        check(str(event["DESCRIPTION"]) == f"{description}\nГруппа: {GROUP}",
              f"{where}: DESCRIPTION {str(event['DESCRIPTION'])!r}")
        rule = event["RRULE"]
        check(rule.get("FREQ") == ["WEEKLY"], f"{where}: FREQ {rule.get('FREQ')}")
        until = rule.get("UNTIL", [None])[0]
        check(until == UNTIL and until.utcoffset() == dt.timedelta(0), f"{where}: UNTIL {until!r}")
    return found


def sequences(events):
    return {int(e["SEQUENCE"]) for e in events}


def main():
    with tempfile.TemporaryDirectory() as scratch:
        folder = Path(scratch)
        subprocess.run([sys.argv[1], str(folder)], check=True)

        data, lines, first = read(folder, "first.ics")
        by_start = check_events("first.ics", first)

        # The long subject is folded in the file and read back whole (checked above); its
        # commas and semicolons are escaped on the wire.
        check(any(line.startswith(b" ") for line in lines), "nothing folded")
        unfolded = data.replace(b"\r\n ", b"").decode("utf-8")
        check("LOCATION:Корпус 2\\, ауд. 5\\; вход со двора\r\n" in unfolded,
              "commas and semicolons not escaped")
        check("SUMMARY:Кабинет \"А\"\\nвторая строка\r\n" in unfolded, "line break not escaped")
        check("LOCATION:C:\\\\учёба\r\n" in unfolded, "backslash not escaped")
        check("RRULE:FREQ=WEEKLY;UNTIL=20270630T205959Z\r\n" in unfolded, "UNTIL not in UTC")
        stamps = {e["DTSTAMP"].dt for e in first}
        check(stamps == {FIRST_STAMP}, f"DTSTAMP {stamps}")
        uids = [str(e["UID"]) for e in first]
        check(len(set(uids)) == len(uids), "two events share a UID")
        check(len(sequences(first)) == 1, "one export, several SEQUENCEs")

        # Exported again, and again after a lesson's text changed: the same events by UID, each
        # with a higher SEQUENCE.
        previous = first
        for name in ("second.ics", "edited.ics"):
            _, _, events = read(folder, name)
            found = {key(e): e for e in events}
            check(found.keys() == by_start.keys(), f"{name}: other events")
            for at, event in found.items():
                check(str(event["UID"]) == str(by_start[at]["UID"]), f"{name}: UID of {at} changed")
            check(min(sequences(events)) > max(sequences(previous)), f"{name}: SEQUENCE not higher")
            previous = events
        edited = {key(e): str(e["SUMMARY"]) for e in previous}
        check(edited[(0, "08:30")] == "Мат. анализ - лекция (перенос)", "the edit is missing")

        # Another group's calendar never replaces this one's events.
        _, _, other = read(folder, "other-group.ics")
        check(not set(uids) & {str(e["UID"]) for e in other}, "two groups share a UID")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
