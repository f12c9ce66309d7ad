"""The layer check of ui/ (ui_layers.py): the tree as it is passes, and each
kind of fault planted in a small tree of its own fails it, named."""

import pathlib
import subprocess
import sys

import pytest

HERE = pathlib.Path(__file__).resolve().parent
CHECK = HERE / "ui_layers.py"

# A small tree in the program's shape: every layer, each including the one
# below it.
GOOD = {
    "resources/fonts.h": "",
    "resources/fonts.cpp": '#include "ui/resources/fonts.h"\n',
    "toolkit/form.h": '#include <QWidget>\n#include "ui/resources/fonts.h"\n',
    "toolkit/form.cpp": '#include "ui/toolkit/form.h"\n',
    "toolkit/controls.h": "",
    "accessibility/accessibility.cpp": '#include "ui/toolkit/controls.h"\n',
    "accessibility/accessibility.h": "",
    "windows/falomir1.h": '#include "ui/toolkit/form.h"\n',
    "windows/falomir1.cpp": ('#include "ui/windows/falomir1.h"\n'
                             '#include "ui/accessibility/accessibility.h"\n'),
    "startup.cpp": '#include "ui/windows/falomir1.h"\n#include "core/bands.h"\n',
}


def run(*args):
    return subprocess.run([sys.executable, str(CHECK), *map(str, args)],
                          capture_output=True, text=True, check=False)


def plant(root, files):
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")
    return root


def test_the_programs_ui_passes():
    result = run("--report", HERE.parents[1] / "ui")
    assert result.returncode == 0, result.stderr
    assert "circles 0" in result.stdout


def test_the_good_small_tree_passes(tmp_path):
    result = run("--report", plant(tmp_path, GOOD))
    assert result.returncode == 0, result.stderr
    assert "units 6" in result.stdout and "longest include chain 4 units" in result.stdout


@pytest.mark.parametrize("change, named", [
    # the toolkit naming a window
    ({"toolkit/controls.h": '#include "ui/windows/falomir1.h"\n'},
     "toolkit/controls.h: includes ui/windows/falomir1 of the windows layer, above toolkit"),
    # the accessibility adapters below the toolkit reaching up, with spaces
    ({"resources/fonts.cpp": '#  include "ui/accessibility/accessibility.h"\n'},
     "includes ui/accessibility/accessibility of the accessibility layer, above resources"),
    # a window including start-up
    ({"windows/falomir1.cpp": '#include "ui/startup.h"\n', "startup.h": ""},
     "includes ui/startup of the ui/ layer, above windows"),
    # two units of one layer including each other
    ({"toolkit/controls.h": '#include "ui/toolkit/form.h"\n',
      "toolkit/form.cpp": '#include "ui/toolkit/controls.h"\n'},
     "circle: toolkit/controls <-> toolkit/form"),
    # a folder that is no layer
    ({"widgets/box.h": ""}, "widgets/box: in no layer"),
    # an include of a file that is not there
    ({"windows/falomir1.h": '#include "ui/toolkit/frame.h"\n'},
     "includes ui/toolkit/frame, which does not exist"),
], ids=["upward-to-windows", "upward-from-resources", "upward-to-startup", "circle",
        "unknown-folder", "missing-file"])
def test_a_planted_fault_fails_and_is_named(tmp_path, change, named):
    result = run(plant(tmp_path, {**GOOD, **change}))
    assert result.returncode == 1
    assert named in result.stderr


def test_a_missing_or_empty_folder_is_an_error(tmp_path):
    assert run(tmp_path / "absent").returncode == 2
    assert run(tmp_path).returncode == 2
