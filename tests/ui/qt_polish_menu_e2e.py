#!/usr/bin/python3
"""Qt's own edit menu of the input box is Polish whatever the user's locale.

    scripts/x-session --atspi -- tests/ui/qt_polish_menu_e2e.py build/dev/app/falomir

The program is started in the C locale with English asked for as the
language of messages (LANGUAGE), where Qt on its own shows English; the
frequency window is opened, a number typed, and the input box
right-clicked. The menu that opens is read over the accessibility bus as a
screen reader learns of it (Qt keeps popup menus out of the application's
children and announces them as they show), and must hold Qt's Polish
entries and none of its English ones.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import desktop as d  # noqa: E402

MAIN = "Falomir"
FREQUENCY = "Znana częstotliwość"
# QLineEdit's menu as qtbase_pl translates it, in the order Qt builds it
# (the accessibility bus names an item without its mnemonic, with its
# shortcut after a tab).
POLISH = ["Cofnij", "Przywróć", "Wytnij", "Skopiuj", "Wklej", "Usuń", "Zaznacz wszystko"]
ENGLISH = {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"}


def main():
    exe = d.program("build/dev/app/falomir")
    env = dict(d.locale_env("C.UTF-8"), LANGUAGE="en_US:en")
    with d.running(exe, env) as proc:
        try:
            items = edit_menu(exe, proc)
        except d.Failure as failure:
            d.fail(str(failure))
    d.log(f"the input box's menu: {items}")
    english = sorted(ENGLISH.intersection(items))
    if english:
        d.fail(f"Qt's English entries {english} in the input box's menu {items}")
    if items != POLISH:
        d.fail(f"the input box's menu is {items}, Qt's Polish one {POLISH}")


def edit_menu(exe, proc):
    """The item names of the menu a right click on the input box opens."""
    main_window = d.wait_window(MAIN, proc.pid)
    d.wait_active(main_window, MAIN)
    d.click(main_window, 16 + 40, 80 + 10)
    calculator = d.wait_window(FREQUENCY, proc.pid)
    d.wait_active(calculator, FREQUENCY)
    d.type_text("7")

    app = d.wait_application(os.path.basename(exe).split(".")[0])
    form = d.wait_until("the calculator on the accessibility bus", lambda: d.frame(app, FREQUENCY))
    edit = d.wait_until("the input box", lambda: _input_box(form))
    shown = []
    d.atspi().Registry.registerEventListener(
        lambda event: shown.append(event.source), "object:state-changed:showing")
    left, top, width, height = d.extents(edit)
    d.click_screen(left + width // 2, top + height // 2, button=3)
    menu = d.wait_until("the input box's menu to be announced", lambda: _popup(shown))
    items = [n.name.split("\t")[0] for n in menu
             if n is not None and n.getRoleName() == "menu item"]

    d.key("Escape")
    d.wait_until("the menu to close", lambda: not d.has_state(menu, d.atspi().STATE_SHOWING))
    d.key("Escape")
    d.wait_hidden(calculator, FREQUENCY)
    d.key("Escape")
    d.ended(proc, "Esc")
    return items


def _input_box(form):
    boxes = [n for n in d.descendants(form) if d.fresh(n).getRoleName() == "text"]
    return boxes[0] if len(boxes) == 1 else None


def _popup(shown):
    d.pump()
    for node in shown:
        if node.getRoleName() == "popup menu" and d.has_state(node, d.atspi().STATE_SHOWING):
            return node
    return None


if __name__ == "__main__":
    main()
