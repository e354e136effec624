#!/usr/bin/python3
"""What a screen reader finds in Зорвел, read through AT-SPI as Orca reads it.

Run inside a D-Bus session on an X server (a11y.sh sets both up):
    walk.py <zorvel> <current cell probe> <work folder>
The work folder holds two group folders, "first" (the sample week) and "second" (the sample
with another Monday heading); the program starts in the first, which names the second as its
recent folder.
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

zorvel, probe, work = sys.argv[1:4]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("a11y: FAIL: " + what, flush=True)
    return ok


def fail_now(what):
    print("a11y: FAIL: " + what, flush=True)
    sys.exit(1)


def wait_for(find, what, seconds=10.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while GLib.MainContext.default().iteration(False):
            pass  # the events that came meanwhile
        try:
            found = find()
        except Exception:  # an object gone while it was read
            found = None
        if found:
            return found
        time.sleep(0.1)
    fail_now("no " + what)


def descendants(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    for i in range(node.childCount):
        yield from descendants(node.getChildAtIndex(i), depth + 1)


def find(root, role, name=None):
    for node in descendants(root):
        if node.getRole() == role and (name is None or node.name == name):
            return node
    return None


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def press(node):
    """Presses a button or a menu item, or opens a menu."""
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    actions.doAction(names.index("Press") if "Press" in names else 0)


def keys(*names):
    for name in names:
        subprocess.run(["xdotool", "key", "--delay", "60", name], check=True)
        time.sleep(0.15)


def focused_cell(table):
    for i in range(table.childCount):
        cell = table.getChildAtIndex(i)
        if cell.getRole() == pyatspi.ROLE_TABLE_CELL and cell.getState().contains(
                pyatspi.STATE_FOCUSED):
            return cell
    return None


def cell_at(table, row, col):
    return table.queryTable().getAccessibleAt(row, col)


def alive(process):
    return process.poll() is None


def start(program, args, cwd):
    log = open(os.path.join(work, os.path.basename(program) + ".log"), "ab")
    return subprocess.Popen([program] + args, cwd=cwd, stdout=log, stderr=subprocess.STDOUT)


# --- the current cell: a plain Qt table without one, then the program's grid --------------------
# A screen reader asks about the cell that has the focus; with none, the row and column it asks
# about are -1, and Qt 6.4's bridge crashes on them.
def ask_about_current_cell(kind):
    process = start(probe, [kind], work)
    app = wait_for(lambda: application(process.pid), "probe application")
    table = wait_for(lambda: find(app, pyatspi.ROLE_TABLE, kind), "probe table")
    cell = focused_cell(table)
    row = col = -1
    if cell is not None:
        extents = table.queryTable().getRowColumnExtentsAtIndex(cell.getIndexInParent())
        row, col = extents[1], extents[2]
    try:
        table.queryTable().getRowExtentAt(row, col)
        table.queryTable().getColumnExtentAt(row, col)
    except Exception:
        pass
    time.sleep(0.5)
    survived = alive(process)
    process.kill()
    process.wait()
    return cell is not None, survived


has_cell, survived = ask_about_current_cell("plain")
print("a11y: a plain table without a current cell %s" %
      ("crashes when asked about it" if not survived else
       "survives being asked about it (this Qt no longer fails)"), flush=True)
check(not has_cell, "the plain table has a current cell after clearing it")
has_cell, survived = ask_about_current_cell("grid")
check(has_cell, "the grid has no current cell after clearing it")
check(survived, "the grid crashes when asked about its current cell")

# --- the timetable window --------------------------------------------------------------------
first = os.path.join(work, "first")
program = start(zorvel, [], first)
app = wait_for(lambda: application(program.pid), "zorvel application")
window = wait_for(lambda: find(app, pyatspi.ROLE_FRAME, "Зорвел"), "window \"Зорвел\"")

for name in ("Сохранить", "Очистить", "О программе", "Выход"):
    check(find(window, pyatspi.ROLE_PUSH_BUTTON, name) is not None, "no button \"%s\"" % name)
status = find(window, pyatspi.ROLE_LABEL)
check(status is not None and status.name.startswith("Папка «first»"),
      "the status line is \"%s\"" % (status.name if status else None))

grid = wait_for(lambda: find(window, pyatspi.ROLE_TABLE), "table")
table = grid.queryTable()
check(grid.name == "Расписание", "the table is named \"%s\"" % grid.name)
check((table.nRows, table.nColumns) == (7, 16),
      "the table has %d rows and %d columns" % (table.nRows, table.nColumns))

# Each slot cell says its day heading, slot and time before what it holds.
for col in range(2, 16):
    day = cell_at(grid, 0, col - col % 2).name
    for row in range(1, 7):
        time_said = cell_at(grid, row, 1).name
        name = cell_at(grid, row, col).name
        check(name.startswith("%s, %d пара, %s: " % (day, row, time_said)),
              "cell %d, %d says \"%s\"" % (col, row, name))
expected = {
    (1, 2): "Понедельник, 1 пара, 8:30–10:00: Мат. анализ - лекция, аудитория 214",
    (1, 3): "Понедельник, 1 пара, 8:30–10:00: аудитория 214",
    (2, 4): "Вторник, 2 пара, 10:10–11:40: Физика - лаб., аудитория 12а",
    (3, 2): "Понедельник, 3 пара, 11:50–13:20: нет занятия",
    (0, 4): "Вторник",
    (0, 5): "Вторник, Ауд.",
    (3, 1): "11:50–13:20",
}
for (row, col), name in expected.items():
    said = cell_at(grid, row, col).name
    check(said == name, "cell %d, %d says \"%s\", not \"%s\"" % (col, row, said, name))
check(table.getColumnHeader(4).name == "Вторник",
      "column 4's header is \"%s\"" % table.getColumnHeader(4).name)
check(table.getRowHeader(3).name == "3 пара, 11:50–13:20",
      "row 3's header is \"%s\"" % table.getRowHeader(3).name)

# The current cell is where the load left it; the arrow keys move it and what it says.
current = wait_for(lambda: focused_cell(grid), "focused cell after the load")
check(current.name == "Воскресенье, 6 пара, 16:50–18:20: нет занятия",
      "the focused cell after the load says \"%s\"" % current.name)
subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Зорвел$",
                "windowactivate", "--sync"], check=False, capture_output=True)
keys(*(["Up"] * 4 + ["Left"] * 11))
moved = wait_for(lambda: (lambda c: c if c is not None and c.name != current.name else None)(
    focused_cell(grid)), "focused cell after the arrow keys")
check(moved.name == expected[(2, 4)], "after the arrow keys the focused cell says \"%s\"" %
      moved.name)

# --- the entry dialog: its lists and field by their labels ---------------------------------------
keys("Return")
dialog = wait_for(lambda: find(app, pyatspi.ROLE_DIALOG, "Ввод данных"), "dialog \"Ввод данных\"")


def labelled_by(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return []


def text_child(node):
    return find(node, pyatspi.ROLE_TEXT)


for label in ("Название предмета", "Тип занятия", "Аудитория"):
    boxes = [box for box in descendants(dialog) if box.getRole() == pyatspi.ROLE_COMBO_BOX
             and label in labelled_by(box)]
    if check(len(boxes) == 1, "%d lists labelled \"%s\"" % (len(boxes), label)):
        edit = text_child(boxes[0])
        check(edit is not None and edit.name == label,
              "the edit field of the list \"%s\" is named \"%s\"" %
              (label, edit.name if edit else None))
count = [node for node in descendants(dialog)
         if node.getRole() == pyatspi.ROLE_TEXT and node.name == "Кол-во пар"]
check(len(count) == 1, "%d fields named \"Кол-во пар\"" % len(count))
pluses = [node.name for node in descendants(dialog) if node.getRole() == pyatspi.ROLE_PUSH_BUTTON]
for name in ("Добавить предмет", "Добавить тип занятия", "Добавить аудиторию", "ОК", "Отмена"):
    check(name in pluses, "no button \"%s\" in the dialog: %s" % (name, pluses))
press(find(dialog, pyatspi.ROLE_PUSH_BUTTON, "Отмена"))
wait_for(lambda: find(app, pyatspi.ROLE_DIALOG, "Ввод данных") is None, "closed dialog")

# --- a clear: every slot now says so, and a cell stays current --------------------------------


def answer(title, button):
    box = wait_for(lambda: find(app, pyatspi.ROLE_DIALOG, title) or
                   find(app, pyatspi.ROLE_ALERT, title), "box \"%s\"" % title)
    press(wait_for(lambda: find(box, pyatspi.ROLE_PUSH_BUTTON, button),
                   "button \"%s\" in \"%s\"" % (button, title)))


renamed = []


def on_renamed(event):
    renamed.append(event.source.name)


# A reader keeps what it was told until it hears that a name changed.
pyatspi.Registry.registerEventListener(on_renamed, "object:property-change:accessible-name")
press(find(window, pyatspi.ROLE_PUSH_BUTTON, "Очистить"))
answer("Зорвел v 0.1", "ОК")  # Cyrillic letters
check(alive(program), "the program ended at the clear")
wait_for(lambda: cell_at(grid, 2, 4).name.endswith(": нет занятия"),
         "\"нет занятия\" in the cleared slot (it says \"%s\")" % cell_at(grid, 2, 4).name)
check(focused_cell(grid) is not None, "no focused cell after the clear")
wait_for(lambda: expected[(2, 4)].replace("Физика - лаб., аудитория 12а", "нет занятия")
         in renamed, "a renamed cleared slot among %d renamed cells" % len(renamed))

# --- a folder switch, a load: the new headings are said in their whole column -----------------
# Saved first: a menu item runs while AT-SPI waits for it, so no question may stop it.
press(find(window, pyatspi.ROLE_PUSH_BUTTON, "Сохранить"))
answer("Зорвел v 0.1", "ОК")
menu = find(window, pyatspi.ROLE_MENU_ITEM, "Файл")
press(menu)
recent = wait_for(lambda: find(menu, pyatspi.ROLE_MENU_ITEM, "Недавние папки"),
                  "menu item \"Недавние папки\"")
press(recent)
press(wait_for(lambda: next((item for item in descendants(recent)
                             if item.getRole() == pyatspi.ROLE_MENU_ITEM and
                             item.name.endswith("second")), None), "the second folder"))
wait_for(lambda: cell_at(grid, 1, 2).name.startswith("Пн, 1 пара"),
         "the second folder's heading in Monday's slots (they say \"%s\")" %
         cell_at(grid, 1, 2).name)
check(cell_at(grid, 1, 3).name == "Пн, 1 пара, 8:30–10:00: аудитория 214",
      "Monday's first room cell says \"%s\"" % cell_at(grid, 1, 3).name)
# A heading renames its whole column, though no lesson there changed.
wait_for(lambda: "Пн, 6 пара, 16:50–18:20: нет занятия" in renamed,
         "a renamed slot under the new heading")
check(focused_cell(grid) is not None, "no focused cell after the folder switch")
check(alive(program), "the program ended at the folder switch")

# --- two weeks: each slot names the week shown, and the switch's two parts are named -----------
menu = find(window, pyatspi.ROLE_MENU_ITEM, "Неделя")
press(menu)
press(wait_for(lambda: next((item for item in descendants(menu)
                             if item.name == "Две недели (числитель и знаменатель)"), None),
               "menu item \"Две недели (числитель и знаменатель)\""))
switch = wait_for(lambda: find(window, pyatspi.ROLE_PANEL, "Неделя"), "the week switch")
parts = [(node.name, node.getState().contains(pyatspi.STATE_CHECKED))
         for node in descendants(switch) if node.getRole() == pyatspi.ROLE_RADIO_BUTTON]
check(parts == [("Числитель", True), ("Знаменатель", False)],
      "the week switch's parts are %s" % parts)
sunday = "Воскресенье, 6 пара, 16:50–18:20, %s: нет занятия"
wait_for(lambda: cell_at(grid, 6, 15).name == sunday % "числитель",
         "the week in the last slot's words (it says \"%s\")" % cell_at(grid, 6, 15).name)
# A reader's action on a part checks it without a click; the week follows all the same, and the
# reader finds the words of the other week's cells, not the ones it had before.
press(find(switch, pyatspi.ROLE_RADIO_BUTTON, "Знаменатель"))
wait_for(lambda: cell_at(grid, 6, 15).name == sunday % "знаменатель",
         "the знаменатель in the last slot's words (it says \"%s\")" % cell_at(grid, 6, 15).name)
check(cell_at(grid, 1, 3).name == "Пн, 1 пара, 8:30–10:00, знаменатель: аудитория 214",
      "Monday's first room cell says \"%s\" in the знаменатель" % cell_at(grid, 1, 3).name)
check(alive(program), "the program ended at the switch of week")

program.terminate()
program.wait(10)
if failures:
    print("a11y: %d checks failed" % len(failures))
    sys.exit(1)
print("a11y: all checks passed")
