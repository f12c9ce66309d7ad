"""A blind user's session, keyboard only, with Orca listening: each row
gives the keys and what Orca must say after them, in that order (other
speech may come between). Numbers are compared as the labels show them,
with the Polish decimal comma."""

import re

import harness
import pytest
from conftest import matches

# The main window, its description (the keys to the tools), the focus.
KEYS_HINT = ("Klawisz 1: częstotliwość na długość fali. Klawisz 2: długość fali na częstotliwość. "
             "Klawisz 3: podział metryczny fal.")
START = ["Falomir ramka.", KEYS_HINT, "Koniec przycisk."]


def window(caption):
    """A window coming forward: Orca says "<caption> ramka." as it becomes
    active, or only "<caption>" when the focus inside it came first."""
    return re.compile(re.escape(caption) + r"( ramka\.)?")


FREQUENCY = [window("Znana częstotliwość"), "Podaj częstotliwość : napis."]
WAVELENGTH = [window("Znana długość fali"), "Podaj długość fali : napis."]
# "Lista z 9 elementami." with a no-break space.
BANDS = [window("Podzial metryczny fal"), "Wybierz fale.", "Lista z\u00a09 elementami."]
MAIN_AGAIN = [window("Falomir")]


def started(desktop):
    """The program up, the focus on "Koniec" (the keys hint is the start-up
    row's business, so every other row fails on its own point)."""
    desktop.speech.expect(START[2:3])
    desktop.speech.start_here()
    return desktop


def step(desktop, keys=(), typed=None, says=()):
    desktop.speech.start_here()
    if typed is not None:
        desktop.type(typed)
    if keys:
        desktop.key(*keys)
    return desktop.speech.expect(list(says))


# The keys hint belongs to the main window: said once as it opens, and a
# "where am I" on "Koniec" names the button, not the keys.
def test_start_up_says_the_keys(falomir):
    said = falomir.speech.expect(START)
    once(said, [KEYS_HINT])
    said = step(falomir, ["KP_Enter"], says=[WHERE_ON_KONIEC])
    never(said, [re.compile(".*Klawisz 1.*")])


# The keypad's digits are not sent from here: XTEST types them without Num
# Lock, and Orca's desktop layout takes the keypad for its flat review then.
@pytest.mark.parametrize("key, says", [("1", FREQUENCY), ("2", WAVELENGTH), ("3", BANDS)],
                         ids=["frequency", "wavelength", "bands"])
def test_key_opens_tool(falomir, key, says):
    step(started(falomir), [key], says=says)


@pytest.mark.parametrize(
    "key, says", [("1", FREQUENCY[:1]), ("2", WAVELENGTH[:1]), ("3", BANDS[:1])],
    ids=["frequency", "wavelength", "bands"])
def test_key_brings_window_back_from_behind(falomir, key, says):
    d = started(falomir)
    step(d, [key], says=says)
    # Alt+Tab brings the main window over the tool (which has no taskbar
    # entry of its own, so Alt+Tab alone would never get back to it).
    step(d, ["alt+Tab"], says=MAIN_AGAIN)
    step(d, [key], says=says)


# (tool key, typed text, keys after it, the results Orca says)
COMPUTATIONS = {
    "frequency-good-by-enter": (
        "1", "7", ["Tab", "Down", "Down", "Return"],
        "Częstotliwość: 7 MHz. Długość fali: 42,8571428571595 m. Podział metryczny: "
        "dekametrowe. Oznaczenie: HF. Nomenklatura: krótkie (wysokie) [ KF ]."),
    "frequency-good-by-ok": (
        "1", "14", ["Tab", "Down", "Down", "Tab", "space"],
        "Częstotliwość: 14 MHz. Długość fali: 21,4285714285797 m. Podział metryczny: "
        "dekametrowe. Oznaczenie: HF. Nomenklatura: krótkie (wysokie) [ KF ]."),
    "frequency-out-of-range-by-enter": (
        "1", "5000", ["Tab", "Down", "Down", "Down", "Return"],
        "Częstotliwość: ZA DUŻO. Długość fali: ZBYT KRÓTKIE FALE. "
        "Nomenklatura: ZA WYSOKA CZĘSTOTLIWOŚĆ."),
    "frequency-out-of-range-by-ok": (
        "1", "5000", ["Tab", "Down", "Down", "Down", "Tab", "space"],
        "Częstotliwość: ZA DUŻO. Długość fali: ZBYT KRÓTKIE FALE. "
        "Nomenklatura: ZA WYSOKA CZĘSTOTLIWOŚĆ."),
    "wavelength-good-by-enter": (
        "2", "40", ["Tab", "Down", "Return"],
        "Długość fali: 40 cm = 0,4 m. Częstotliwość: 750 MHz. Podział metryczny: decymetrowe. "
        "Oznaczenie: UHF. Nomenklatura: ultrawysokie [ UKF ]."),
    "wavelength-good-by-ok": (
        "2", "40", ["Tab", "Down", "Tab", "space"],
        "Długość fali: 40 cm = 0,4 m. Częstotliwość: 750 MHz. Podział metryczny: decymetrowe. "
        "Oznaczenie: UHF. Nomenklatura: ultrawysokie [ UKF ]."),
    "wavelength-out-of-range-by-enter": (
        "2", "0,0001", ["Return"],
        "Długość fali: 0,0001 mm = 1E-7 m. Nomenklatura: BEZ PRZESADY!"),
    "frequency-good-in-the-box": (
        "1", "7000000", ["Return"],
        "Częstotliwość: 7 MHz. Długość fali: 42,8571428571595 m. Podział metryczny: "
        "dekametrowe. Oznaczenie: HF. Nomenklatura: krótkie (wysokie) [ KF ]."),
    "wavelength-out-of-range-by-ok": (
        "2", "0,0001", ["Tab", "Tab", "space"],
        "Długość fali: 0,0001 mm = 1E-7 m. Nomenklatura: BEZ PRZESADY!"),
}


def results_said(results):
    """The results of a run, as Orca says them: alone when they change in
    the box that has the focus, or after the unit ("Jednostka: MHz.") when
    the run brings the focus into the box and Orca reads its description."""
    return re.compile(r"(Jednostka: \S+\. )?" + re.escape(results))


# Any utterance that names one of these lines: a result Orca says must be
# one the screen shows.
def any_of(*sentences):
    return re.compile(".*(" + "|".join(re.escape(s) for s in sentences) + ").*")


@pytest.mark.parametrize("tool, typed, keys, results", COMPUTATIONS.values(),
                         ids=COMPUTATIONS.keys())
def test_results_are_said_once(falomir, tool, typed, keys, results):
    d = started(falomir)
    step(d, [tool], says=[FREQUENCY[1] if tool == "1" else WAVELENGTH[1]])
    said = step(d, keys, typed=typed, says=[results_said(results)])
    # Orca takes the program's events in order: once it speaks of the focus
    # moved after the run, all the run had to say is said.
    said += step(d, ["shift+Tab"], says=["Koniec przycisk."])
    never(said, [re.compile(r".*ramka.*"), "alarm falomir."])
    # Whichever way the run started (Enter in the box, on a unit button,
    # OK), its results once: no second reading of them, whole or in part.
    once(said, [results_said(results)])
    first_line = results.split(". ")[0] + "."
    once(said, [any_of(first_line)])


# A good run, then one that fails: the box says the failure, and back in the
# input box Orca says only what the window shows now (the echo of the new
# wavelength), never the earlier run's results that the failure cleared.
def test_failed_run_leaves_no_stale_results(falomir):
    d = started(falomir)
    step(d, ["2"], says=[WAVELENGTH[1]])
    step(d, ["Tab", "Down", "Down", "Return"], typed="2",
         says=[results_said("Długość fali: 2 m. Częstotliwość: 150 MHz. Podział metryczny: "
                            "metrowe. Oznaczenie: VHF. Nomenklatura: bardzo wysokie [ UKF ].")])
    stale = [any_of("Długość fali: 2 m.", "Częstotliwość: 150 MHz.", "metrowe", "VHF")]
    said = step(d, ["Return"], typed="1e-30", says=["alarm falomir.", "BŁĄD !!!", "OK przycisk."])
    now = re.compile(r"(Jednostka: m\. )?Długość fali: 1e-30 m\.")
    said += step(d, ["Return"], says=[WAVELENGTH[1], now])
    said += step(d, ["shift+Tab"], says=["Koniec przycisk."])
    said += step(d, ["Tab"], says=[WAVELENGTH[1], now])
    never(said, stale)


@pytest.mark.parametrize(
    "tool, message", [("1", "błąd."), ("2", "BŁĄD !!!")], ids=["frequency", "wavelength"])
def test_failure_and_its_box(falomir, tool, message):
    d = started(falomir)
    prompt = FREQUENCY[1] if tool == "1" else WAVELENGTH[1]
    step(d, [tool], says=[prompt])
    step(d, ["Return"], typed="abc", says=["alarm falomir.", message, "OK przycisk."])
    # Back in the window, on the box with the text as it was.
    step(d, ["Return"], says=[prompt, "abc."])


@pytest.mark.parametrize("typed", ["abc", "40", "7,5"])
def test_typed_text_read_whole(falomir, typed):
    d = started(falomir)
    step(d, ["1"], says=[FREQUENCY[1]])
    d.type(typed)
    # Away and back, either way: Orca reads the box and its (now selected)
    # text, once, and not the selection again on its own.
    for away, there, back in [("shift+Tab", "Koniec przycisk.", "Tab"),
                              ("Tab", "Hz.", "shift+Tab")]:
        step(d, [away], says=[there])
        said = step(d, [back], says=[FREQUENCY[1], f"{typed} zaznaczono."])
        once(said, [f"{typed} zaznaczono."])
        never(said, [typed, "zaznaczono", f"{typed}."])


def data_rows(name):
    import csv
    from pathlib import Path

    table = Path(__file__).resolve().parents[2] / "data" / name
    with table.open(encoding="utf-8", newline="") as rows:
        reader = csv.reader(rows, delimiter="\t", quoting=csv.QUOTE_NONE)
        next(reader)
        return [row for row in reader]


def bands():
    """(list item, what Orca says of the band) for the nine bands."""
    return [(name, description)
            for name, description in data_rows("band_descriptions.tsv")]


def test_down_through_all_bands(falomir):
    d = started(falomir)
    step(d, ["3"], says=BANDS)
    for name, description in bands():
        step(d, ["Down"], says=[name + ".", description])


def test_about_window_opened_and_closed(falomir):
    d = started(falomir)
    step(d, ["shift+Tab"], says=["O mnie przycisk."])
    step(d, ["Return"], says=[
        "O mnie okno dialogowe Falomir, wersja 1.0 Autor: Zespół Falomir, Kraków, grudzień 2026 "
        "Zestaw programików dla krótkofalowców: - obliczanie długości fali - obliczanie "
        "częstotliwości - podział metryczny fal radiowych i ich zastosowanie.",
        "OK przycisk."])
    step(d, ["Return"], says=MAIN_AGAIN + ["O mnie przycisk."])


def once(said, expected):
    """Each of `expected` was said exactly once in `said`."""
    for e in expected:
        times = sum(1 for u in said if matches(e, u))
        assert times == 1, f"{getattr(e, 'pattern', e)!r} said {times} times: {said!r}"


def never(said, forbidden):
    """None of `forbidden` was said in `said`."""
    for f in forbidden:
        assert not any(matches(f, u) for u in said), \
            f"{getattr(f, 'pattern', f)!r} was said: {said!r}"


# Orca's answers to "where am I" (KP_Enter in its desktop layout): the
# focused control, as Orca sees it.
WHERE_ON_KONIEC = re.compile(r"Koniec przycisk\b.*")
WHERE_ON_BOX = re.compile(r"Podaj częstotliwość : napis\b.*")
# What a KP_Enter leaked to the program would bring: the program ending
# (Orca then finds no focus), a click on "Koniec", a run's message box.
LEAKED = [
    "Nie można odnaleźć bieżącej lokalizacji.",
    MAIN_AGAIN[0],
    "alarm falomir.",
    re.compile(r"błąd\.?"),
]


# KP_Enter is Orca's key: the program must never see it, however long
# Orca takes, under load, to say it took it. On "Koniec" a leaked Enter
# ends the program.
@pytest.mark.every_wm
def test_where_am_i_never_reaches_the_program(falomir, load):
    d = started(falomir)
    for _ in range(30):
        said = step(d, ["KP_Enter"], says=[WHERE_ON_KONIEC])
        once(said, [WHERE_ON_KONIEC])
        never(said, LEAKED)
        assert d.speech.process_under_test.poll() is None, "the program ended"


# After a failed run and its box: KP_Enter must not run the computation
# again (a new box), and Orca still says where the focus is.
@pytest.mark.every_wm
def test_where_am_i_after_a_failure_runs_nothing(falomir, load):
    d = started(falomir)
    step(d, ["1"], says=[FREQUENCY[1]])
    step(d, ["Return"], typed="abc", says=["alarm falomir.", "błąd."])
    step(d, ["Return"], says=[FREQUENCY[1], "abc."])
    for _ in range(30):
        said = step(d, ["KP_Enter"], says=[WHERE_ON_BOX])
        once(said, [WHERE_ON_BOX])
        never(said, LEAKED)


# Keys meant for the program are never lost nor reordered on their way
# past Orca, however busy the machine: what was typed is what the box holds.
@pytest.mark.every_wm
def test_typed_keys_all_arrive_under_load(falomir, load):
    d = started(falomir)
    step(d, ["1"], says=[FREQUENCY[1]])
    typed = "1234567890,0987654321"
    d.speech.start_here()
    d.type(typed)
    # Each key waits for Orca's answer before it reaches the box, and a
    # busy Orca answers slowly: the keys are through once Orca has heard of
    # the caret after the last of them (a key lost would never get it there).
    d.speech.wait_in_log(
        f"object:text-caret-moved [text | Podaj częstotliwość] ({len(typed)},")
    step(d, ["shift+Tab"], says=["Koniec przycisk."])
    said = step(d, ["Tab"], says=[FREQUENCY[1], f"{typed} zaznaczono."])
    once(said, [f"{typed} zaznaczono."])


def clipboard(desktop):
    """What another program pastes."""
    import subprocess

    return subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=desktop.env,
                          capture_output=True, text=True, timeout=10, check=True).stdout


SEVEN_MHZ = COMPUTATIONS["frequency-good-by-enter"]


# From the input box, where a run leaves the focus: Alt+1 to Alt+5 copy a
# line, Ctrl+Shift+C all five, and Orca says what was copied, once, without
# the results again or any window or menu.
@pytest.mark.every_wm
def test_copy_by_keyboard(falomir):
    d = started(falomir)
    tool, typed, keys, results = SEVEN_MHZ
    step(d, [tool], says=[FREQUENCY[1]])
    step(d, keys, typed=typed, says=[results_said(results)])
    not_said = [results_said(results), re.compile(r".*(ramka|menu|Kopiuj).*")]
    for keys, says, copied in [
        (["alt+1"], "Skopiowano Częstotliwość: 7 MHz.", "7 MHz"),
        (["alt+2"], "Skopiowano Długość fali: 42,8571428571595 m.", "42,8571428571595 m"),
        (["alt+5"], "Skopiowano Nomenklatura: krótkie (wysokie) [ KF ].",
         "krótkie (wysokie)  [ KF ]"),
        (["ctrl+shift+c"], "Skopiowano wszystkie wyniki: 5 wierszy.",
         "Częstotliwość: 7 MHz\nDługość fali: 42,8571428571595 m\n"
         "Podział metryczny: dekametrowe\nOznaczenie: HF\n"
         "Nomenklatura: krótkie (wysokie)  [ KF ]"),
    ]:
        said = step(d, keys, says=[says])
        once(said, [says])
        never(said, not_said)
        assert clipboard(d) == copied
    # The box is what it was: where am I reads the box, not a copy.
    said = step(d, ["KP_Enter"], says=[WHERE_ON_BOX])
    print(said)


# Back in the frequency window from the main menu, the unit has gone back
# to Hz, as the window shows; the box says so as the focus comes to it.
def test_unit_said_on_return(falomir):
    d = started(falomir)
    step(d, ["1"], says=[FREQUENCY[1]])
    step(d, ["Tab", "Down", "Down", "Return"], typed="7,1",
         says=[re.compile(r"(Jednostka: MHz\. )?Częstotliwość: 7,1 MHz\. .*")])
    step(d, ["alt+Tab"], says=MAIN_AGAIN)
    box = re.compile(r"Jednostka: Hz\. Częstotliwość: 7,1 MHz\. .*")
    said = step(d, ["1"], says=[FREQUENCY[0], FREQUENCY[1], "7,1 zaznaczono.", box])
    once(said, [box])
    never(said, [re.compile(r".*Jednostka: MHz.*")])


# Back in the band list, the band selected is said again.
def test_band_said_on_return(falomir):
    d = started(falomir)
    step(d, ["3"], says=BANDS)
    first, second = bands()[:2]
    step(d, ["Down"], says=[first[0] + "."])
    step(d, ["Down"], says=[second[0] + "."])
    step(d, ["Tab"], says=["Koniec przycisk."])
    said = step(d, ["Tab"], says=["Wybierz fale.", second[0] + ".", second[1]])
    once(said, [second[0] + ".", second[1]])
    never(said, [first[0] + ".", first[1]])


# The unit buttons are one group of four: the focus coming to one, by Tab
# or by an arrow, says the unit, its state and its place in the group,
# once, and "where am I" says the place again. No place is said twice, nor
# another's, nor a place of Orca's own making beside ours.
@pytest.mark.parametrize("tool, prompt, units", [
    ("1", FREQUENCY[1], ["Hz", "kHz", "MHz", "GHz"]),
    ("2", WAVELENGTH[1], ["mm", "cm", "m", "km"]),
], ids=["frequency", "wavelength"])
def test_unit_buttons_say_their_place(falomir, tool, prompt, units):
    d = started(falomir)
    step(d, [tool], says=[prompt])

    def place(n):
        return f"Jednostka, {n} z 4."

    any_place = re.compile(r".*\b[1-4] z 4\b.*")
    said = step(d, ["Tab"], says=[f"{units[0]}.", "wybrany przycisk radiowy", place(1)])
    once(said, [place(1), any_place])
    for n, unit in enumerate(units[1:], start=2):
        said = step(d, ["Down"], says=[f"{unit}.", "wybrany przycisk radiowy", place(n)])
        once(said, [place(n), any_place])
    said = step(d, ["KP_Enter"], says=[f"{units[3]} przycisk radiowy.", "wybrany.", place(4)])
    once(said, [place(4), any_place])
    never(said, LEAKED)


TOOLS = [("1", FREQUENCY), ("2", WAVELENGTH), ("3", BANDS)]
# A frame Orca names by nothing: a window whose name it was not told.
NAMELESS_FRAME = re.compile(r"\s*ramka\.")


# Closing a tool window by its window manager's key: Orca says the main
# window coming back once and the focus in it, nothing of a frame without
# a name. What the closing made Orca say is all said before the focus
# moved afterwards is.
@pytest.mark.every_wm
@pytest.mark.parametrize("key, says", TOOLS, ids=["frequency", "wavelength", "bands"])
def test_closing_a_tool_says_the_main_window_once(falomir, key, says):
    d = started(falomir)
    step(d, [key], says=says[:1])
    said = step(d, ["alt+F4"], says=MAIN_AGAIN + ["Koniec przycisk."])
    said += step(d, ["shift+Tab"], says=["O mnie przycisk."])
    once(said, MAIN_AGAIN + ["Koniec przycisk."])
    never(said, [NAMELESS_FRAME, says[0]])


def program_windows(desktop, pid, only_shown=False, caption=None):
    """The program's top-level windows (with CAPTION, those of that
    caption); with ONLY_SHOWN, those the screen shows (mapped, not
    minimised)."""
    search = ["--onlyvisible"] if only_shown else []
    result = desktop.started.run("xdotool", "search", *search, "--pid", str(pid))
    windows = result.stdout.split()
    if caption is None:
        return windows
    return [w for w in windows
            if desktop.started.run("xdotool", "getwindowname", w).stdout.strip() == caption]


# xfwm4's Alt+F9 on the main window minimises it, and with it the
# program's other windows; the main window's taskbar entry brings them
# back (as a taskbar does: the window manager is asked to activate it).
# Orca is told which window is active, by its name, and where the focus
# is in it; nothing is said of a frame without a name.
@pytest.mark.only_wm("xfwm4")
def test_restored_windows_say_where_the_focus_is(falomir):
    d = started(falomir)
    program = d.speech.process_under_test
    main = program_windows(d, program.pid, caption="Falomir")
    assert len(main) == 1, main
    step(d, ["1"], says=FREQUENCY)
    step(d, ["alt+Tab"], says=MAIN_AGAIN)
    step(d, ["shift+Tab"], says=["O mnie przycisk."])
    said = step(d, ["alt+F9"], says=[])
    harness.wait_until("the program's windows minimised",
                       lambda: not program_windows(d, program.pid, only_shown=True),
                       watch=[program])
    said += d.speech.spoken()
    d.speech.start_here()
    d.run("xdotool", "windowactivate", main[0])
    said += d.speech.expect(MAIN_AGAIN + ["O mnie przycisk."])
    said += step(d, ["Tab"], says=["Koniec przycisk."])
    never(said, [NAMELESS_FRAME])
    once(said, ["O mnie przycisk."])
