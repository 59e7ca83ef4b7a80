#!/usr/bin/env python3
"""Compares the duplicate sets that vorsetta-cli and other duplicate finders report.

Usage: dupe_sets.py VORSETTA_JSON NAME=FDUPES_STYLE_LIST ...

VORSETTA_JSON is the output of `vorsetta-cli hunt --phases dupes --json`; each further list
holds groups of paths, one path a line, groups parted by a blank line (the output of
`jdupes -r -q`, `fdupes -r -q` and `rmlint -o fdupes`).

The tools differ by design in what they list, so every group is first brought to what removing
copies would actually free: a path that is not a regular non-empty file (a symbolic link, an
empty file) is dropped, the names of one inode (hard links) count as one file, and a group left
with fewer than two files is no group. The sets that remain must agree; the script prints what
each tool dropped and why, and any group on which a tool differs from vorsetta.
"""

import json
import os
import stat
import sys


def fdupes_groups(path):
    groups, group = [], []
    with open(path, encoding="utf-8", errors="surrogateescape") as lines:
        for line in lines:
            line = line.rstrip("\n")
            if line:
                group.append(line)
            elif group:
                groups.append(group)
                group = []
    if group:
        groups.append(group)
    return groups


def vorsetta_groups(path):
    with open(path, encoding="utf-8", errors="surrogateescape") as text:
        # Each member is an object with the file's "path" and its other fields.
        return [[member["path"] for member in group] for group in json.load(text)["duplicates"]]


def normalise(groups):
    """Returns (the set of groups as frozensets of (device, inode), counts of what was dropped,
    one path per inode for the reports)."""
    dropped = {"not a regular file": 0, "empty file": 0, "gone": 0, "another name of an inode": 0,
               "groups of one inode": 0}
    result, names = set(), {}
    for group in groups:
        inodes = set()
        for name in group:
            try:
                info = os.lstat(name)
            except OSError:
                dropped["gone"] += 1
                continue
            if not stat.S_ISREG(info.st_mode):
                dropped["not a regular file"] += 1
            elif info.st_size == 0:
                dropped["empty file"] += 1
            elif (info.st_dev, info.st_ino) in inodes:
                dropped["another name of an inode"] += 1
            else:
                inodes.add((info.st_dev, info.st_ino))
                names.setdefault((info.st_dev, info.st_ino), name)
        if len(inodes) >= 2:
            result.add(frozenset(inodes))
        elif inodes:
            dropped["groups of one inode"] += 1
    return result, dropped, names


def describe(group, names):
    return " | ".join(sorted(names[inode] for inode in group))


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    reference, _, reference_names = normalise(vorsetta_groups(argv[1]))
    files = sum(len(g) for g in reference)
    print(f"vorsetta: {len(reference)} groups, {files} files")
    disagreements = 0
    for argument in argv[2:]:
        tool, path = argument.split("=", 1)
        raw = fdupes_groups(path)
        sets, dropped, names = normalise(raw)
        names.update(reference_names)
        why = ", ".join(f"{n} {reason}" for reason, n in dropped.items() if n) or "nothing"
        print(f"{tool}: {len(raw)} groups, {sum(len(g) for g in raw)} paths listed; "
              f"dropped by design: {why}")
        only_tool, only_reference = sets - reference, reference - sets
        if not only_tool and not only_reference:
            print(f"{tool}: the same {len(sets)} groups as vorsetta")
            continue
        disagreements += 1
        print(f"{tool}: DIFFERS: {len(only_tool)} groups only in {tool}, "
              f"{len(only_reference)} only in vorsetta")
        for label, extra in ((f"only {tool}", only_tool), ("only vorsetta", only_reference)):
            for group in sorted(extra, key=lambda g: describe(g, names))[:5]:
                print(f"  {label}: {describe(group, names)}")
    return 1 if disagreements else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
