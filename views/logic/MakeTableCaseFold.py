#!/usr/bin/env python3
"""Writes TableCaseFoldRanges.inc, the table behind FoldCase, from the
Unicode character database's CaseFolding.txt (Debian package unicode-data):
the simple case foldings (status C and S) as runs of code points that fold
by the same offset, either every code point of the run (step 1) or every
second one (step 2, the alternating upper/lower pairs of many scripts).

    python3 views/logic/MakeTableCaseFold.py /usr/share/unicode/CaseFolding.txt
"""
import re
import sys
from pathlib import Path

source = Path(sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode/CaseFolding.txt")
version = "unknown"
folds = {}
for line in source.read_text(encoding="utf-8").splitlines():
    found = re.match(r"# CaseFolding-(\S+)\.txt", line)
    if found:
        version = found.group(1)
    line = line.split("#", 1)[0].strip()
    if not line:
        continue
    code, status, mapping = [field.strip() for field in line.split(";")[:3]]
    if status in ("C", "S"):
        folds[int(code, 16)] = int(mapping, 16)

runs = []  # [first, last, delta, step]
for code in sorted(folds):
    delta = folds[code] - code
    if runs:
        first, last, run_delta, step = runs[-1]
        if run_delta == delta and code == last + step:
            runs[-1][1] = code
            continue
        if run_delta == delta and first == last and code - last in (1, 2):
            runs[-1][1] = code
            runs[-1][3] = code - last
            continue
    runs.append([code, code, delta, 1])

out = Path(__file__).with_name("TableCaseFoldRanges.inc")
with out.open("w", encoding="ascii", newline="\n") as f:
    f.write(f"// Made by MakeTableCaseFold.py from CaseFolding-{version}.txt; do not edit.\n")
    f.write("// first, last, offset, step\n")
    for first, last, delta, step in runs:
        f.write(f"{{0x{first:X}, 0x{last:X}, {delta}, {step}}},\n")
print(f"{len(runs)} runs from {len(folds)} foldings (Unicode {version})")
