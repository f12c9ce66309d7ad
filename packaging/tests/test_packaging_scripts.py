"""The packaging's own checkers and build script, each given the fault it is
there to find: check-installed a tree with a broken icon or menu entry,
check-debian the versions and copyright files Debian allows and those it
does not, build-package a folder that holds a user's files."""

import shutil
import struct
import subprocess
from pathlib import Path

import pytest

SOURCE = Path(__file__).resolve().parents[2]
APP = "pl.falomir.falomir"
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def run(*command, **kwargs):
    return subprocess.run([str(c) for c in command], capture_output=True, text=True,
                          timeout=60, **kwargs)


# --- check-installed ---------------------------------------------------------

def png(width, height):
    # The signature and the IHDR chunk are all the checker reads.
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + struct.pack(">I", len(ihdr)) + b"IHDR" + ihdr + b"\0" * 4


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    (path.write_bytes if isinstance(data, bytes) else path.write_text)(data)


@pytest.fixture
def prefix(tmp_path):
    """An installed tree as the package lays it out."""
    root = tmp_path / "usr"
    write(root / "bin/falomir", "#!/bin/sh\n")
    (root / "bin/falomir").chmod(0o755)
    write(root / f"share/applications/{APP}.desktop",
          f"[Desktop Entry]\nType=Application\nName=Falomir\nExec=falomir\nIcon={APP}\n")
    write(root / f"share/metainfo/{APP}.metainfo.xml",
          f'<component type="desktop-application">\n'
          f'  <launchable type="desktop-id">{APP}.desktop</launchable>\n</component>\n')
    for side in SIZES:
        write(root / f"share/icons/hicolor/{side}x{side}/apps/{APP}.png", png(side, side))
    write(root / f"share/icons/hicolor/scalable/apps/{APP}.svg", "<svg/>")
    for page in ("man/man1/falomir.1.gz", "man/pl/man1/falomir.1.gz"):
        write(root / "share" / page, b"")
    return root


def test_check_installed_passes_a_whole_tree(prefix):
    result = run(SOURCE / "packaging/check-installed", prefix)
    assert result.returncode == 0, result.stderr
    assert "at 8 sizes" in result.stdout


def desktop(prefix):
    return prefix / f"share/applications/{APP}.desktop"


def icon(prefix, side):
    return prefix / f"share/icons/hicolor/{side}x{side}/apps/{APP}.png"


BROKEN_TREES = {
    "wrong-size PNG": (lambda p: icon(p, 48).write_bytes(png(32, 32)), "is 32 x 32, not 48 x 48"),
    "not a PNG": (lambda p: icon(p, 24).write_text("<svg/>"), "is not a PNG"),
    "missing size": (lambda p: icon(p, 64).unlink(), f"64x64/apps/{APP}.png is not installed"),
    "missing SVG": (lambda p: (p / f"share/icons/hicolor/scalable/apps/{APP}.svg").unlink(),
                    f"{APP}.svg is not installed"),
    "wrong Exec=": (lambda p: desktop(p).write_text(
        desktop(p).read_text().replace("Exec=falomir", "Exec=falomir-old %f")),
        "Exec=falomir-old, but"),
    "absolute Exec=": (lambda p: desktop(p).write_text(
        desktop(p).read_text().replace("Exec=falomir", "Exec=/opt/bin/falomir")),
        "an absolute path"),
    "Icon= with a path": (lambda p: desktop(p).write_text(
        desktop(p).read_text().replace(f"Icon={APP}", f"Icon=/usr/share/pixmaps/{APP}.png")),
        "without path or extension"),
    "other launchable": (lambda p: (p / f"share/metainfo/{APP}.metainfo.xml").write_text(
        '<launchable type="desktop-id">falomir.desktop</launchable>\n'),
        'launchable is "falomir.desktop"'),
    "missing manual page": (lambda p: (p / "share/man/pl/man1/falomir.1.gz").unlink(),
                            "missing"),
}


@pytest.mark.parametrize("fault", BROKEN_TREES)
def test_check_installed_fails_on_each_fault(prefix, fault):
    breaks, message = BROKEN_TREES[fault]
    breaks(prefix)
    result = run(SOURCE / "packaging/check-installed", prefix)
    assert result.returncode == 1, result.stdout
    assert message in result.stderr


# --- check-debian ------------------------------------------------------------

@pytest.fixture
def tree(tmp_path):
    """The files check-debian reads, copied from this tree."""
    for name in ("CMakeLists.txt", "LICENSE", "debian/changelog", "debian/copyright"):
        write(tmp_path / name, (SOURCE / name).read_bytes())
    return tmp_path


def project_version():
    result = run(SOURCE / "packaging/check-debian", SOURCE)
    assert result.returncode == 0, result.stderr
    return result.stdout.split("packages ")[1].split(";")[0]


def set_version(tree, version):
    changelog = tree / "debian/changelog"
    lines = changelog.read_text(encoding="utf-8").split("\n")
    lines[0] = f"falomir ({version}) unstable; urgency=medium"
    changelog.write_text("\n".join(lines), encoding="utf-8")


# V is the project's version.
ALLOWED = ["V-1", "1:V-1", "V+dfsg-1", "V+dfsg1-2", "V+ds-1.1", "V~rc1-1", "V-1~bpo12+1",
           "V-0ubuntu1", "V-1+b2", "3:V+dfsg~1-10", "V"]
REFUSED = {
    "V.1-1": "the project is",
    "0.9.9-1": "the project is",
    "V0-1": "the project is",
    "a:V-1": "is not a number",
    "V-1_1": "revision",
    "V-": "revision",
    "vV-1": "does not start with a digit",
    "V_beta-1": "has a character",
}


@pytest.mark.parametrize("version", ALLOWED)
def test_check_debian_takes_every_version_debian_allows(tree, version):
    set_version(tree, version.replace("V", project_version()))
    result = run(SOURCE / "packaging/check-debian", tree)
    assert result.returncode == 0, result.stderr


@pytest.mark.parametrize("version", REFUSED)
def test_check_debian_refuses_another_or_invalid_version(tree, version):
    set_version(tree, version.replace("V", project_version()))
    result = run(SOURCE / "packaging/check-debian", tree)
    assert result.returncode == 1
    assert REFUSED[version] in result.stderr


def rewrap(text):
    # The licence paragraphs wrapped at another width, as a reformatting
    # tool would: the words and the "." lines stay.
    out, paragraph = [], []
    for line in text.split("\n") + [""]:
        if line.startswith(" ") and line.strip() != ".":
            paragraph += line.split()
            continue
        while paragraph:
            out.append(" " + " ".join(paragraph[:6]))
            paragraph = paragraph[6:]
        out.append(line)
    return "\n".join(out[:-1])


COPYRIGHTS = {
    "rewrapped": (rewrap, 0, ""),
    "another word": (lambda t: t.replace("free of charge", "for a fee"), 1, "licence text"),
    "text missing": (lambda t: t.split("License: Expat\n Permission")[0] + "License: Expat\n", 1,
                     "licence text"),
    "other holder": (lambda t: t.replace("Copyright: 2026 ", "Copyright: 2025 "), 1,
                     "no Copyright: 2026"),
}


@pytest.mark.parametrize("change", COPYRIGHTS)
def test_check_debian_reads_licence_words_not_layout(tree, change):
    edit, status, message = COPYRIGHTS[change]
    copyright_file = tree / "debian/copyright"
    copyright_file.write_text(edit(copyright_file.read_text(encoding="utf-8")), encoding="utf-8")
    result = run(SOURCE / "packaging/check-debian", tree)
    assert result.returncode == status, result.stderr
    assert message in result.stderr


@pytest.mark.parametrize("missing", ["debian/changelog", "debian/copyright", "LICENSE"])
def test_check_debian_fails_without_a_file_it_reads(tree, missing):
    (tree / missing).unlink()
    result = run(SOURCE / "packaging/check-debian", tree)
    assert result.returncode == 1
    assert missing.split("/")[-1] in result.stderr


# --- build-package -----------------------------------------------------------

def files_under(folder):
    return {str(p.relative_to(folder)): p.read_bytes() for p in folder.rglob("*") if p.is_file()}


def user_folder(tmp_path):
    folder = tmp_path / "debs"
    write(folder / "hamlib_4.5_amd64.deb", b"a user's package")
    write(folder / "notes/log.txt", "QSO 7 MHz")
    return folder


def recorded_output_with_user_file(tmp_path):
    folder = tmp_path / "package"
    write(folder / "falomir_1.0.0-1_amd64.deb", b"an earlier build")
    write(folder / ".build-package", ".build-package\nfalomir_1.0.0-1_amd64.deb\n")
    write(folder / "mine.txt", "added since")
    return folder


def record_naming_outside(tmp_path):
    write(tmp_path / "victim/keep.txt", "outside the folder")
    folder = tmp_path / "package"
    write(folder / ".build-package", ".build-package\n../victim\n")
    return folder


def a_file(tmp_path):
    write(tmp_path / "debs", "not a folder")
    return tmp_path / "debs"


FOLDERS = {
    "user's folder": (user_folder, "did not write"),
    "earlier output and a user's file": (recorded_output_with_user_file, "mine.txt"),
    "record naming outside": (record_naming_outside, "not a file in"),
    "a file": (a_file, "is not a folder"),
}


@pytest.mark.parametrize("case", FOLDERS)
def test_build_package_refuses_a_folder_it_did_not_fill(tmp_path, case):
    make, message = FOLDERS[case]
    out = make(tmp_path)
    before = files_under(tmp_path)
    result = run(SOURCE / "scripts/build-package", out)
    assert result.returncode == 1, result.stdout
    assert message in result.stderr
    assert files_under(tmp_path) == before


# --- check-hardening -----------------------------------------------------------

REPORT = """{binary}:
 Position Independent Executable: yes
 Stack protected: yes
 Fortify Source functions: yes (some protected functions found)
 Read-only relocations: yes
 Immediate binding: yes
 Stack clash protection: unknown, no -fstack-clash-protection instructions found
 Control flow integrity: no, not found!
"""

REPORTS = {
    "Debian 12's answers": (REPORT, 0, ""),
    "every answer yes": (REPORT.replace("unknown, no -fstack-clash-protection instructions found",
                                        "yes").replace("no, not found!", "yes"), 0, ""),
    "no report": ("", 1, "did not say"),
    "a check missing": (REPORT.replace(" Immediate binding: yes\n", ""), 1, "Immediate binding"),
    "a check failing": (REPORT.replace("Stack protected: yes", "Stack protected: no, not found!"),
                        1, "Stack protected"),
    "a check unknown": (REPORT.replace("Read-only relocations: yes",
                                       "Read-only relocations: unknown"), 1, "Read-only"),
    "an extra check": (REPORT + " Branch protection: no\n", 1, "other checks"),
}


def stub_path(tmp_path, report):
    # A stand-in that prints the report and exits 1, as the real one does
    # when an answer is not yes; it comes first in PATH.
    tools = tmp_path / "bin"
    write(tools / "hardening-check", f"#!/bin/sh\ncat <<'END'\n{report}END\nexit 1\n")
    (tools / "hardening-check").chmod(0o755)
    return f"{tools}:/usr/bin:/bin"


@pytest.mark.parametrize("case", REPORTS)
def test_check_hardening_wants_every_expected_answer(tmp_path, case):
    report, status, message = REPORTS[case]
    env = {"PATH": stub_path(tmp_path, report.format(binary="falomir"))}
    result = run(SOURCE / "packaging/check-hardening", "falomir", env=env)
    assert result.returncode == status, result.stderr
    assert message in result.stderr


def test_check_hardening_fails_without_hardening_check(tmp_path):
    # A PATH with the shell's tools but not hardening-check.
    bash_dir = tmp_path / "no-hardening-check"
    bash_dir.mkdir()
    for tool in ("bash", "grep", "sed", "cat"):
        (bash_dir / tool).symlink_to(shutil.which(tool, path="/usr/bin:/bin"))
    result = run("/bin/bash", SOURCE / "packaging/check-hardening", "falomir",
                 env={"PATH": str(bash_dir)})
    assert result.returncode == 1
    assert "hardening-check is missing" in result.stderr
