"""Qt's own edit menu of the input box is Polish whatever the user's locale.

The program runs in the C locale, where Qt on its own shows English. The
frequency window is opened, a number typed and the input box right-clicked;
the menu that opens is read as a screen reader learns of it (Qt keeps popup
menus out of the application's children and announces them as they show).
"""

import pytest

import desktop as d
from windows import FREQUENCY

# QLineEdit's menu as qtbase_pl translates it, in the order Qt builds it
# (the accessibility bus names an item without its mnemonic, with its
# shortcut after a tab).
POLISH = ["Cofnij", "Przywróć", "Wytnij", "Skopiuj", "Wklej", "Usuń", "Zaznacz wszystko"]
ENGLISH = {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"}


def shown_popup(shown):
    d.pump()
    return next((node for node in shown if node.getRoleName() == "popup menu"
                 and d.has_state(node, d.atspi().STATE_SHOWING)), None)


@pytest.mark.fresh
@pytest.mark.locale("C.UTF-8")
def test_input_box_menu_is_qts_polish_one(program):
    program.open_tool(FREQUENCY)
    d.type_text("7")
    left, top, width, height = d.extents(program.edit(FREQUENCY))

    shown = []

    def record(event):
        shown.append(event.source)

    d.atspi().Registry.registerEventListener(record, "object:state-changed:showing")
    try:
        d.click_screen(left + width // 2, top + height // 2, button=3)
        menu = d.wait_until("the input box's menu to be announced", lambda: shown_popup(shown))
    finally:
        d.atspi().Registry.deregisterEventListener(record, "object:state-changed:showing")
    items = [node.name.split("\t")[0] for node in menu
             if node is not None and node.getRoleName() == "menu item"]
    d.key("Escape")
    d.wait_until("the menu to close", lambda: not d.has_state(menu, d.atspi().STATE_SHOWING))

    assert not ENGLISH.intersection(items), f"Qt's English entries in {items}"
    assert items == POLISH
