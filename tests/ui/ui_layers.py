#!/usr/bin/env python3
"""Checks that ui/ is built in layers: each source includes only units of
its own layer or of a layer below, and no units include each other round in
a circle. A unit is a header with its source (form.h and form.cpp).

The layers, lowest first: resources, toolkit, accessibility, windows, and
ui/'s own files (start-up) on top. A file in any other folder of ui/ is a
fault too, so a new folder has to be given its place here.

usage: ui_layers.py [--report] [UI_DIR]
  Exits 1 and names each fault; --report prints the figures as well."""

import pathlib
import re
import sys

LAYERS = ["resources", "toolkit", "accessibility", "windows", ""]
INCLUDE = re.compile(r'^\s*#\s*include\s+"ui/([^"]+)"', re.MULTILINE)


def unit_of(path):
    """'toolkit/form' for ui/toolkit/form.cpp and ui/toolkit/form.h."""
    return str(path.with_suffix(""))


def layer_of(unit):
    """The layer is the first folder under ui/ (resources/icons/ is
    resources); ui/'s own files are the top layer, ""."""
    folder = unit.partition("/")[0] if "/" in unit else ""
    return folder if folder in LAYERS else None


def read_graph(ui_dir):
    """{unit: {included unit: [file that includes it, ...]}} over ui/'s
    C++ files; includes of files outside ui/ are left out."""
    graph = {}
    for path in sorted(ui_dir.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        relative = path.relative_to(ui_dir)
        unit = unit_of(relative)
        edges = graph.setdefault(unit, {})
        for included in INCLUDE.findall(path.read_text(encoding="utf-8")):
            target = unit_of(pathlib.PurePosixPath(included))
            if target != unit:
                edges.setdefault(target, []).append(str(relative))
    return graph


def circles(graph):
    """The groups of two or more units that reach each other (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(unit):
        index[unit] = low[unit] = len(index)
        stack.append(unit)
        on_stack.add(unit)
        for target in graph.get(unit, {}):
            if target not in index:
                visit(target)
                low[unit] = min(low[unit], low[target])
            elif target in on_stack:
                low[unit] = min(low[unit], index[target])
        if low[unit] == index[unit]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == unit:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for unit in sorted(graph):
        if unit not in index:
            visit(unit)
    return found


def depth(graph):
    """The longest chain of includes, in units (1 for a unit that includes
    none of ui/); the units of a circle count as one."""
    group_of = {unit: (unit,) for unit in graph}
    for group in circles(graph):
        for unit in group:
            group_of[unit] = tuple(group)
    memo = {}

    def longest(group):
        if group not in memo:
            memo[group] = 0  # a circle's own edges lead back into it
            below = {group_of.get(t, (t,)) for u in group for t in graph.get(u, {})} - {group}
            memo[group] = 1 + max((longest(g) for g in below), default=0)
        return memo[group]

    return max((longest(g) for g in set(group_of.values())), default=0)


def faults(graph):
    found = []
    for unit in sorted(graph):
        layer = layer_of(unit)
        if layer is None:
            found.append(f"{unit}: in no layer (the layers: {', '.join(LAYERS[:-1])})")
            continue
        for target, files in sorted(graph[unit].items()):
            if target not in graph:
                found.append(f"{files[0]}: includes ui/{target}, which does not exist")
                continue
            target_layer = layer_of(target)
            if target_layer is not None and LAYERS.index(target_layer) > LAYERS.index(layer):
                found.append(f"{files[0]}: includes ui/{target} of the "
                             f"{target_layer or 'ui/'} layer, above {layer or 'ui/'}")
    for group in circles(graph):
        found.append("circle: " + " <-> ".join(group))
    return found


def main(argv):
    report = "--report" in argv
    rest = [a for a in argv if a != "--report"]
    ui_dir = pathlib.Path(rest[0] if rest else pathlib.Path(__file__).parents[2] / "ui")
    if not ui_dir.is_dir():
        print(f"ui_layers: no folder {ui_dir}", file=sys.stderr)
        return 2
    graph = read_graph(ui_dir)
    if not graph:
        print(f"ui_layers: no C++ files in {ui_dir}", file=sys.stderr)
        return 2
    found = faults(graph)
    if report:
        files = sum(1 for p in ui_dir.rglob("*") if p.suffix in (".h", ".cpp"))
        includes = sum(len(f) for edges in graph.values() for f in edges.values())
        edges = sum(len(edges) for edges in graph.values())
        layers = sorted({layer_of(u) for u in graph} - {None}, key=LAYERS.index)
        print(f"files {files}, units {len(graph)}, includes within ui/ {includes} "
              f"({edges} between units), folders used as layers {len(layers)}, "
              f"longest include chain {depth(graph)} units, circles {len(circles(graph))}")
    for fault in found:
        print(f"ui_layers: {fault}", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
