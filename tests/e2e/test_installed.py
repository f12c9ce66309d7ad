"""The check scripts/package-test runs on the installed program, here on the
program just built."""

import installed_e2e


def test_installed_check_passes_on_the_built_program(x_session, exe):
    installed_e2e.starts_and_ends(exe)
