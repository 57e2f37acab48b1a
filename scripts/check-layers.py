#!/usr/bin/env python3
"""Checks that every include points down the layers of ARCHITECTURE.md.

The table under "## Layers" lists the project's folders, lowest first. A file
in one of them may include its own folder and the folders of earlier rows;
an include of a folder from a later row is reported with file and line, and
the script exits 1. Sub-folders count as their folder unless the table names
them itself. tests/, bench/ and fuzz/ are not layers and are not checked.

Usage: scripts/check-layers.py [repository root]
"""

import os
import re
import subprocess
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl", ".mm", ".rc")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
FOLDER = re.compile(r"`([A-Za-z0-9_.\-/]+)/`")


def read_layers(architecture):
    """The table's folders mapped to their row number, lowest row first."""
    layers = {}
    in_section = False
    row = 0
    with open(architecture, encoding="utf-8") as text:
        for line in text:
            if line.startswith("## "):
                in_section = line.strip() == "## Layers"
                continue
            if not in_section or not line.startswith("|"):
                continue
            first_cell = line.split("|")[1]
            folders = FOLDER.findall(first_cell)
            if not folders:
                continue  # the heading row and the rule under it
            for folder in folders:
                layers[folder.strip("/")] = row
            row += 1
    return layers


def layer_of(path, layers):
    """The table folder a repository path belongs to, or None."""
    best = None
    for folder in layers:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def tracked_sources(root, folders):
    listed = subprocess.run(
        ["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard", "--", *folders],
        check=True, capture_output=True, text=True).stdout.splitlines()
    return sorted(path for path in listed if path.endswith(SOURCE_SUFFIXES))


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    architecture = os.path.join(root, "ARCHITECTURE.md")
    layers = read_layers(architecture)
    if not layers:
        print(f"check-layers: no layer table under '## Layers' in {architecture}", file=sys.stderr)
        return 2

    faults = []
    files = tracked_sources(root, sorted(layers))
    for path in files:
        own = layer_of(path, layers)
        if own is None:
            continue
        full = os.path.join(root, path)
        if not os.path.isfile(full):
            continue  # deleted in the work tree
        with open(full, encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, start=1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                included = match.group(1)
                # A name next to the including file means that file; else it is
                # taken from the repository root, as the build's include path does.
                beside = os.path.normpath(os.path.join(os.path.dirname(path), included))
                target = beside if os.path.isfile(os.path.join(root, beside)) else os.path.normpath(included)
                other = layer_of(target.replace(os.sep, "/"), layers)
                if other is not None and layers[other] > layers[own]:
                    faults.append(f"{path}:{number}: includes \"{included}\": {other}/ is a layer above {own}/")

    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"check-layers: {len(faults)} include(s) point up a layer (ARCHITECTURE.md, Layers)", file=sys.stderr)
        return 1
    print(f"check-layers: {len(files)} files of {len(layers)} layers include only their own layer and those below")
    return 0


if __name__ == "__main__":
    sys.exit(main())
