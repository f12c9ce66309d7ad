#!/usr/bin/python3
"""A screen reader working the program on a real X server, through AT-SPI only.

    scripts/x-session --atspi -- tests/e2e/atspi_actions_e2e.py build/dev/app/falomir

Opens each tool from the main menu with its line's press action, computes
"abc" in the frequency window to bring up the failure message, reads the
message and presses its OK button, and ends the program with the main menu's
"Koniec" pressed the same way. The X server is asked only whether the windows
really appeared and went.
"""

import os

import desktop as d

MAIN = "Falomir"
TOOLS = [
    ("Znam częstotliwość i chcę obliczyć długość fali.", "Znana częstotliwość"),
    ("Znam długość fali i chcę obliczyć częstotliwość.", "Znana długość fali"),
    ("Chcę zobaczyć podział metryczny fal.", "Podzial metryczny fal"),
]


def action_index(node, name):
    """The index of NODE's action NAME, and its action interface."""
    try:
        action = node.queryAction()
    except NotImplementedError:
        raise d.Failure(f"{node.name!r} offers no actions")
    names = [action.getName(i) for i in range(action.nActions)]
    if name not in names:
        raise d.Failure(f"{node.name!r} offers {names}, not {name!r}")
    return action, names.index(name)


def press(node):
    """Presses NODE through its "Press" action; returns the action's
    description (Qt's bridge offers no localized name)."""
    action, index = action_index(node, "Press")
    localized = action.getDescription(index)
    if not action.doAction(index):
        raise d.Failure(f"pressing {node.name!r} was refused")
    return localized


def showing(node):
    return node.getState().contains(d.atspi().STATE_SHOWING)


def open_tools(app, menu, pid):
    states = d.atspi()
    for line_text, title in TOOLS:
        line = d.find(menu, "label", name=line_text)
        if line.getState().contains(states.STATE_FOCUSABLE):
            d.fail(f"{line_text!r} became focusable")
        localized = press(line)
        if localized != "Naciśnij":
            d.fail(f"{line_text!r}: the press action is described {localized!r}, not 'Naciśnij'")
        d.wait_window(title, pid)
        tool = d.wait_until(f'"{title}" on the accessibility bus', lambda: d.frame(app, title))
        d.wait_until(f'"{title}" to be showing', lambda: showing(d.fresh(tool)))
        d.log(f"pressed {line_text!r}: {title!r} opened")


def failure_message(app, pid):
    """abc in the frequency window: "błąd", read and dismissed by OK."""
    form = d.frame(app, TOOLS[0][1])
    edit = d.find(form, "text", name="Podaj częstotliwość")
    edit.queryEditableText().setTextContents("abc")
    d.wait_until("abc in the input box", lambda: d.text_of(edit) == "abc")
    press(d.find(form, "push button", name="OK"))

    text = d.wait_until('the label "błąd" of the message box',
                        lambda: _find_or_none(app, "label", "błąd"))
    box = text.parent
    while box is not None and box.getRoleName() not in ("alert", "dialog"):
        box = box.parent
    if box is None:
        d.fail("the message text is in no dialog")
    d.log(f"message box ({box.getRoleName()} {box.name!r}) reads {d.text_of(text)!r}")
    if len(d.visible_windows(MAIN, pid)) != 2:
        d.fail("the message box is not on the screen")

    press(d.find(box, "push button", name="OK"))
    d.wait_until("the message box to close", lambda: len(d.visible_windows(MAIN, pid)) == 1)
    d.wait_until("the message box to leave the accessibility bus",
                 lambda: _find_or_none(app, "label", "błąd") is None)
    czest = d.find(form, "label", description="Częstotliwość")
    if d.text_of(czest).strip():
        d.fail(f"a failed run wrote the frequency line: {d.text_of(czest)!r}")
    d.log("message box read and closed through its OK button")


def _find_or_none(parent, role, name):
    try:
        return d.find(parent, role, name=name)
    except d.Failure:
        return None


def main():
    exe = d.program("build/dev/app/falomir")
    with d.running(exe, d.locale_env("C.UTF-8")) as proc:
        try:
            d.wait_window(MAIN, proc.pid)
            app = d.wait_application(os.path.basename(exe).split(".")[0])
            menu = d.wait_until("the main menu on the accessibility bus",
                                lambda: d.frame(app, MAIN))

            open_tools(app, menu, proc.pid)
            failure_message(app, proc.pid)

            press(d.find(menu, "push button", name="Koniec"))
            d.ended(proc, "pressing Koniec")
            d.log("Koniec pressed: the program ended with status 0")
        except d.Failure as failure:
            d.fail(str(failure))


if __name__ == "__main__":
    main()
