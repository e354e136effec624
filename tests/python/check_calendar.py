"""Exports a group's calendar with the real program and reads it as the students' calendars do.

    check_calendar.py ZORVEL SAMPLE_FOLDER

Each case copies the sample group into a folder of its own and runs `zorvel --export`.
python3-icalendar reads the file; python3-recurring-ical-events expands every event between
the term's first and last day, and the list of (local start, local end, summary, location) must
be exactly the one worked out here from the week in the group's file.txt, the term and its
fixed holidays. Then the group is moved, a lesson moved, a lesson removed, and each export again
is compared with the one before by the events' UIDs. Last, khal imports a calendar and lists its
first two weeks, which must be the grid's lessons on those days.
"""
import datetime as dt
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zoneinfo
from pathlib import Path

import icalendar
import recurring_ical_events

ZORVEL = sys.argv[1]
SAMPLE = Path(sys.argv[2])
GROUP = "ИВТ-21"
HOLIDAYS = [(1, day) for day in range(1, 9)] + [(2, 23), (3, 8), (5, 1), (5, 9), (6, 12), (11, 4)]
ROWS = 7
CELLS = 112
DASH = "\u2013"

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


# The week, read here from file.txt on its own: 112 items, column after column.

def read_items(path):
    data = path.read_bytes()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        text = data.decode("cp1251")
    items = []
    for line in text.split("\r\n"):
        if line.startswith('"') and line.endswith('"') and len(line) > 1:
            line = line[1:-1].replace('""', '"')
        items.append(line)
    return items[:CELLS]


def write_items(path, items):
    for item in items:
        assert not re.search(r'^[ "]|[,"\r\n]', item), f"an item needing quotes: {item!r}"
    path.write_bytes("".join(item + "\r\n" for item in items).encode("cp1251"))


def cell(items, col, row):
    return items[col * ROWS + row]


def set_cell(items, col, row, text):
    items[col * ROWS + row] = text


def subject_col(day):
    return 2 + 2 * (day - 1)


def clock(text):
    """'8:30-10:00' -> (08:30, 10:00); None when it holds no two times."""
    hours = [dt.time(int(h), int(m)) for h, m in re.findall(r"(\d{1,2})[:.](\d{2})", text)]
    return (hours[0], hours[1]) if len(hours) >= 2 else None


def title(subject):
    """The subject cell as the calendar shows it: without a ' - ' that joins nothing."""
    if subject.endswith(" - "):
        subject = subject[:-3]
    if subject.startswith(" - "):
        subject = subject[3:]
    return subject


def lessons(items):
    """(day 1-7, first slot, last slot, start, end, summary, location) of every run."""
    found = []
    for day in range(1, 8):
        col = subject_col(day)
        slot = 1
        while slot <= 6:
            lesson = (cell(items, col, slot), cell(items, col + 1, slot))
            times = clock(cell(items, 1, slot))
            if lesson == ("", "") or times is None:
                slot += 1
                continue
            last, end = slot, times[1]
            while last < 6:
                after = clock(cell(items, 1, last + 1))
                if (cell(items, col, last + 1), cell(items, col + 1, last + 1)) != lesson \
                        or after is None or after[0] < end:
                    break
                last, end = last + 1, after[1]
            found.append((day, slot, last, times[0], end, title(lesson[0]), lesson[1]))
            slot = last + 1
    return found


def week_kind(day, first, first_kind):
    """'numerator' or 'denominator': calendar weeks counted from the one holding the term's
    first day, whatever days off lie between."""
    weeks = (day - dt.timedelta(days=day.weekday()) -
             (first - dt.timedelta(days=first.weekday()))).days // 7
    other = "denominator" if first_kind == "numerator" else "numerator"
    return first_kind if weeks % 2 == 0 else other


def expected(items, first, last, second=None, first_kind="numerator"):
    """Every lesson of the term: with a second week, the week of each date by its kind."""
    rows = []
    day = first
    while day <= last:
        week = items
        if second is not None and week_kind(day, first, first_kind) == "denominator":
            week = second
        if (day.month, day.day) not in HOLIDAYS:
            for weekday, _, _, start, end, summary, location in lessons(week):
                if weekday == day.isoweekday():
                    rows.append((dt.datetime.combine(day, start), dt.datetime.combine(day, end),
                                 summary, location))
        day += dt.timedelta(days=1)
    return sorted(rows)


def description(group, first_slot, last_slot, start, end):
    slots = str(first_slot) if first_slot == last_slot else f"{first_slot}{DASH}{last_slot}"
    noun = "пара" if first_slot == last_slot else "пары"
    return f"{slots} {noun}, {start.hour}:{start:%M}{DASH}{end.hour}:{end:%M}\nГруппа: {group}"


# The program.

def export(folder, file, *options):
    # The system's zone is UTC, as on a fresh machine: the zone comes from --tz.
    environment = dict(os.environ, TZ="UTC", QT_QPA_PLATFORM="offscreen")
    run = subprocess.run([ZORVEL, "--export", str(file), *options], cwd=folder,
                         env=environment, capture_output=True, text=True)
    check(run.returncode == 0, f"{file.name}: exit {run.returncode}: {run.stderr}")
    return icalendar.Calendar.from_ical(file.read_bytes())


def events_of(calendar):
    return calendar.walk("VEVENT")


def live(calendar):
    """The calendar as a client that honours cancelled events keeps it."""
    kept = icalendar.Calendar()
    for key, value in calendar.items():
        kept.add(key, value)
    for component in calendar.subcomponents:
        if component.name != "VEVENT" or str(component.get("STATUS", "")) != "CANCELLED":
            kept.add_component(component)
    return kept


def expanded(calendar, first, last):
    rows = []
    for event in recurring_ical_events.of(live(calendar)).between(first,
                                                                   last + dt.timedelta(days=1)):
        rows.append((event["DTSTART"].dt, event["DTEND"].dt, str(event["SUMMARY"]),
                     str(event.get("LOCATION", ""))))
    return rows


def compare(name, calendar, items, first, last, zone, group=GROUP, second=None,
            first_kind="numerator"):
    """The expansion against the table, and the file's parts that every client needs."""
    tz = zoneinfo.ZoneInfo(zone)
    check(str(calendar.get("X-WR-CALNAME")) == group, f"{name}: X-WR-CALNAME")
    check(str(calendar.get("NAME")) == group, f"{name}: NAME")
    check(str(calendar.get("X-WR-TIMEZONE")) == zone, f"{name}: X-WR-TIMEZONE")
    check(str(calendar.get("METHOD")) == "PUBLISH", f"{name}: METHOD")
    zones = [str(z["TZID"]) for z in calendar.walk("VTIMEZONE")]
    check(zones == [zone], f"{name}: VTIMEZONE {zones}")
    end_of_term = dt.datetime.combine(last, dt.time(23, 59, 59), tz).astimezone(dt.timezone.utc)
    runs = {}
    for week in (items, second) if second is not None else (items,):
        for _, first_slot, last_slot, start, end, summary, location in lessons(week):
            runs.setdefault((summary, location), set()).add(
                description(group, first_slot, last_slot, start, end))
    for event in events_of(calendar):
        if str(event.get("STATUS", "")) == "CANCELLED":
            continue
        where = f"{name}: {event['SUMMARY']}"
        start = event["DTSTART"]
        for key in ("DTSTART", "DTEND"):
            check(event[key].params.get("TZID") == zone, f"{where}: {key} not in {zone}")
        until = event["RRULE"]["UNTIL"][0]
        check(until.utcoffset() == dt.timedelta(0) and until == end_of_term,
              f"{where}: UNTIL {until!r}, not {end_of_term}")
        exdates = event.get("EXDATE", [])
        for exdate in exdates if isinstance(exdates, list) else [exdates]:
            check(exdate.params.get("TZID") == zone, f"{where}: EXDATE not in {zone}")
            for moment in exdate.dts:
                check(moment.dt.time() == start.dt.time(), f"{where}: EXDATE at {moment.dt}")
        run = runs.get((str(event["SUMMARY"]), str(event.get("LOCATION", ""))))
        if check(run is not None, f"{where}: no such lesson"):
            check(str(event["DESCRIPTION"]) in run,
                  f"{where}: DESCRIPTION {str(event['DESCRIPTION'])!r}")

    found = expanded(calendar, first, last)
    for start, end, summary, _ in found:
        for moment in (start, end):
            check(moment.utcoffset() == moment.replace(tzinfo=tz).utcoffset(),
                  f"{name}: {summary} at {moment.isoformat()} is not local time in {zone}")
    rows = sorted((start.replace(tzinfo=None), end.replace(tzinfo=None), summary, location)
                  for start, end, summary, location in found)
    wanted = expected(items, first, last, second, first_kind)
    if rows != wanted:
        for row in sorted(set(wanted) - set(rows))[:5]:
            failures.append(f"{name}: missing {row}")
        for row in sorted(set(rows) - set(wanted))[:5]:
            failures.append(f"{name}: not expected {row}")
        check(len(rows) == len(wanted), f"{name}: {len(rows)} lessons, not {len(wanted)}")
    return found


def uids(calendar, cancelled=False):
    return {str(e["UID"]): e for e in events_of(calendar)
            if (str(e.get("STATUS", "")) == "CANCELLED") == cancelled}


def new_group(root, name=GROUP):
    folder = root / name
    shutil.copytree(SAMPLE, folder)
    return folder


# The cases.

def term_cases(root):
    items = read_items(SAMPLE / "file.txt")
    cases = [
        ("moscow-autumn", "Europe/Moscow", dt.date(2026, 9, 1), dt.date(2026, 12, 31)),
        ("moscow-new-year", "Europe/Moscow", dt.date(2026, 12, 14), dt.date(2027, 1, 31)),
        ("berlin-march", "Europe/Berlin", dt.date(2027, 3, 1), dt.date(2027, 4, 30)),
    ]
    found = {}
    for name, zone, first, last in cases:
        folder = new_group(root / name)
        calendar = export(folder, root / f"{name}.ics", "--from", first.isoformat(),
                          "--to", last.isoformat(), "--tz", zone)
        found[name] = compare(name, calendar, items, first, last, zone)

    # Across New Year: 31 December has its lessons, 1 to 8 January none.
    new_year = {row[0].date() for row in found["moscow-new-year"]}
    check(dt.date(2026, 12, 31) in new_year, "no lesson on 31 December")
    check(not {d for d in new_year if d.year == 2027 and d.month == 1 and d.day <= 8},
          "lessons on 1-8 January")
    check(dt.date(2027, 1, 11) in new_year, "no lesson after the holidays")
    # Berlin: Monday's first lesson at 8:30 on the clock before and after the switch of 28 March,
    # an hour apart in UTC; Moscow always three hours ahead.
    berlin = {row[0].date(): row[0].utcoffset() for row in found["berlin-march"]
              if row[2] == "Мат. анализ - лекция"}
    check(berlin.get(dt.date(2027, 3, 22)) == dt.timedelta(hours=1), f"Berlin before: {berlin}")
    check(berlin.get(dt.date(2027, 3, 29)) == dt.timedelta(hours=2), f"Berlin after: {berlin}")
    check(dt.date(2027, 3, 8) not in berlin, "Berlin: a lesson on 8 March")
    check({row[0].time() for row in found["berlin-march"] if row[2] == "Мат. анализ - лекция"}
          == {dt.time(8, 30)}, "Berlin: the first lesson leaves 8:30")
    moscow = {row[0].utcoffset() for row in found["moscow-autumn"]}
    check(moscow == {dt.timedelta(hours=3)}, f"Moscow offsets {moscow}")
    return root / "moscow-autumn.ics", items


def edit_cases(root):
    """The same group exported again and again: moved, a lesson moved, a lesson removed."""
    first, last, zone = dt.date(2027, 2, 8), dt.date(2027, 6, 30), "Europe/Moscow"
    term = ("--from", first.isoformat(), "--to", last.isoformat(), "--tz", zone)
    folder = new_group(root / "edits")
    items = read_items(folder / "file.txt")
    before = export(folder, root / "edits-1.ics", *term)
    compare("edits-1", before, items, first, last, zone)
    known = uids(before)
    check(len(known) == 12, f"edits-1: {len(known)} events")

    def sequences(calendar):
        return {int(e["SEQUENCE"]) for e in events_of(calendar)}

    # The folder renamed and moved: every event keeps its identity.
    moved_folder = root / "edits" / "архив" / "ИВТ-21 (2026)"
    moved_folder.parent.mkdir()
    shutil.move(str(folder), str(moved_folder))
    moved = export(moved_folder, root / "edits-2.ics", *term)
    check(uids(moved).keys() == known.keys(), "a moved folder changed the events' UIDs")
    check(not uids(moved, cancelled=True), "a moved folder cancelled events")
    check(min(sequences(moved)) > max(sequences(before)), "edits-2: SEQUENCE not higher")

    # Monday's fourth lesson moved to Wednesday's fifth slot: the same event, elsewhere.
    sport = "Физкультура - практика"
    sport_uid = next(u for u, e in known.items() if str(e["SUMMARY"]) == sport)
    monday, wednesday = subject_col(1), subject_col(3)
    for col, row, text in ((monday, 4, ""), (monday + 1, 4, ""), (wednesday, 5, sport),
                           (wednesday + 1, 5, "Зал")):
        set_cell(items, col, row, text)
    write_items(moved_folder / "file.txt", items)
    shifted = export(moved_folder, root / "edits-3.ics", *term)
    compare("edits-3", shifted, items, first, last, zone, moved_folder.name)
    check(uids(shifted).keys() == known.keys(), "a moved lesson changed the events' UIDs")
    check(not uids(shifted, cancelled=True), "a moved lesson cancelled an event")
    start = uids(shifted)[sport_uid]["DTSTART"].dt
    check(start.replace(tzinfo=None) == dt.datetime(2027, 2, 10, 15, 10),
          f"the moved lesson starts {start}")

    # Saturday's lesson removed: it comes back once, cancelled, and then no more.
    seminar = "Философия - семинар"
    gone = next(u for u, e in known.items() if str(e["SUMMARY"]) == seminar)
    saturday = subject_col(6)
    set_cell(items, saturday, 1, "")
    set_cell(items, saturday + 1, 1, "")
    write_items(moved_folder / "file.txt", items)
    removed = export(moved_folder, root / "edits-4.ics", *term)
    compare("edits-4", removed, items, first, last, zone, moved_folder.name)
    cancelled = uids(removed, cancelled=True)
    check(list(cancelled) == [gone], f"edits-4: cancelled {list(cancelled)}, not the seminar")
    check(uids(removed).keys() == known.keys() - {gone}, "edits-4: other events changed")
    if gone in cancelled:
        check(cancelled[gone]["DTSTART"].dt == dt.datetime(2027, 2, 13, 5, 30,
                                                           tzinfo=dt.timezone.utc),
              f"the cancelled lesson's start {cancelled[gone]['DTSTART'].dt}")
        check(int(cancelled[gone]["SEQUENCE"]) > max(sequences(shifted)),
              "the cancellation's SEQUENCE is not higher")
    again = export(moved_folder, root / "edits-5.ics", *term)
    check(gone not in uids(again) and gone not in uids(again, cancelled=True),
          "the removed lesson is cancelled twice")
    check(uids(again).keys() == known.keys() - {gone}, "edits-5: other events changed")


def second_week(items):
    """The знаменатель: a double lesson single, a lesson of another subject, one gone, one
    lengthened into the next slot, one more of its own."""
    second = list(items)
    monday, tuesday, wednesday, thursday, friday = (subject_col(day) for day in range(1, 6))
    for col, row, text in ((tuesday, 3, ""), (tuesday + 1, 3, ""),
                           (wednesday, 2, "Социология - лекция"),
                           (monday, 4, ""), (monday + 1, 4, ""),
                           (friday, 3, "Алгебра - практика"), (friday + 1, 3, "305"),
                           (thursday, 5, "Информатика - лаб."), (thursday + 1, 5, "31")):
        set_cell(second, col, row, text)
    return second


def two_week_cases(root):
    """Two groups of two weeks, the term kept in their settings: one whose first week is the
    числитель, one whose first is the знаменатель. The expansion must give every date its
    week's lessons, a lesson the same in both weeks must be one weekly event and a lesson of
    one week every other week from its week's first date."""
    items = read_items(SAMPLE / "file.txt")
    second = second_week(items)
    cases = [
        ("two-numerator", "numerator", dt.date(2026, 9, 1), dt.date(2026, 12, 31)),
        ("two-denominator", "denominator", dt.date(2027, 2, 8), dt.date(2027, 6, 30)),
    ]
    for name, first_kind, first, last in cases:
        folder = new_group(root / name)
        write_items(folder / "file2.txt", second)
        (folder / "zorvel.ini").write_text(
            f"[weeks]\ntwo=true\n\n[term]\nfirst={first.isoformat()}\n"
            f"last={last.isoformat()}\nparity={first_kind}\n", encoding="utf-8")
        calendar = export(folder, root / f"{name}.ics", "--tz", "Europe/Moscow")
        compare(name, calendar, items, first, last, "Europe/Moscow", second=second,
                first_kind=first_kind)

        both = set(lessons(items)) & set(lessons(second))
        weekly, every_other = [], []
        for event in uids(calendar).values():
            interval = event["RRULE"].get("INTERVAL", [1])[0]
            start = event["DTSTART"].dt
            lesson = (start.isoweekday(), start.time(), event["DTEND"].dt.time(),
                      str(event["SUMMARY"]), str(event.get("LOCATION", "")))
            (weekly if interval == 1 else every_other).append(lesson)
            if interval == 2:
                # Its first date is the first of its week's kind in the term: two weeks on
                # falls outside the term, or in the other week's lessons.
                kind = week_kind(start.date(), first, first_kind)
                week = items if kind == "numerator" else second
                check(lesson[1:] in {(l[0], l[3], l[4], l[5], l[6])[1:]
                                     for l in lessons(week) if l[0] == lesson[0]},
                      f"{name}: {lesson} starts in the {kind}, which has no such lesson")
                earlier = start.date() - dt.timedelta(days=14)
                check(earlier < first or (earlier.month, earlier.day) in HOLIDAYS,
                      f"{name}: {lesson} starts {start.date()}, not on its first date")
        shared = sorted((l[0], l[3], l[4], l[5], l[6]) for l in both)
        check(sorted(weekly) == shared, f"{name}: weekly events {sorted(weekly)}")
        check(len(weekly) == 8 and len(every_other) == 8,
              f"{name}: {len(weekly)} weekly and {len(every_other)} every other week")
        check(len(uids(calendar)) == 16, f"{name}: {len(uids(calendar))} UIDs")


def khal_case(root, file, items):
    """khal, a calendar program of its own, imports the file and lists the first two weeks."""
    home = root / "khal"
    (home / "calendar").mkdir(parents=True)
    config = home / "config"
    config.write_text(f"""[calendars]
[[zorvel]]
path = {home / "calendar"}
type = calendar
[sqlite]
path = {home / "khal.db"}
[locale]
local_timezone = Europe/Moscow
default_timezone = Europe/Moscow
timeformat = %H:%M
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
[default]
default_calendar = zorvel
""", encoding="utf-8")
    environment = dict(os.environ, HOME=str(home), XDG_CONFIG_HOME=str(home),
                       XDG_DATA_HOME=str(home), TZ="UTC")
    khal = ["khal", "-c", str(config)]
    run = subprocess.run(khal + ["import", "--batch", "-a", "zorvel", str(file)],
                         env=environment, capture_output=True, text=True)
    if not check(run.returncode == 0, f"khal import: {run.stderr}"):
        return
    first, last = dt.date(2026, 9, 1), dt.date(2026, 9, 14)
    run = subprocess.run(khal + ["list", "--day-format", "", "--format",
                                 "{start-date} {start-time} {end-time} {title} | {location}",
                                 first.isoformat(), last.isoformat()],
                         env=environment, capture_output=True, text=True)
    check(run.returncode == 0, f"khal list: {run.stderr}")
    listed = [line for line in run.stdout.splitlines() if line.strip()]
    wanted = [f"{start:%Y-%m-%d %H:%M} {end:%H:%M} {summary} | {location}"
              for start, end, summary, location in expected(items, first, last)]
    if not check(listed == wanted, "khal lists other lessons"):
        for line in sorted(set(wanted) - set(listed)):
            failures.append(f"khal: missing {line}")
        for line in sorted(set(listed) - set(wanted)):
            failures.append(f"khal: not expected {line}")
    check(len(wanted) == 24, f"the first two weeks hold {len(wanted)} lessons")


def main():
    with tempfile.TemporaryDirectory() as scratch:
        root = Path(scratch)
        file, items = term_cases(root)
        edit_cases(root)
        two_week_cases(root)
        khal_case(root, file, items)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
