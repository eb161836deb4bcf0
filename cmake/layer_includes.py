#!/usr/bin/env python3
"""Fails when a shipped source includes a header of a later folder in the layer order.

The link check sees only what the libraries link; this one reads the sources, so a
header used without linking its library cannot reach up either. Tests and their
helpers are left out: files named as tests, benchmarks or test support, and headers
that only such files include. Includes of the test kit and the tools are the link
check's concern.

usage: layer_includes.py <source-dir> <folders-file>
  <folders-file> lists the leaf folders in layer order, one a line.
"""

import os
import re
import sys

SHIPPED_ROOTS = ("platform", "common", "network", "engine", "client_data", "live_match", "game")
TEST_NAME = re.compile(r"(_test(_\w+)?|_bench|_test_kit|_fixture|test_support|_compile_check)\.(h|cpp)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def folder_of(path, folders):
    best = None
    for folder in folders:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def main():
    source_dir, folders_file = sys.argv[1], sys.argv[2]
    with open(folders_file, encoding="utf-8") as f:
        folders = [line.strip() for line in f if line.strip()]
    index = {folder: i for i, folder in enumerate(folders)}

    includes = {}  # file -> [(line number, included path)]
    for folder in folders:
        if folder.split("/")[0] not in SHIPPED_ROOTS:
            continue
        top = os.path.join(source_dir, folder)
        for root, dirs, names in os.walk(top):
            # A nested leaf folder is walked as its own folder.
            dirs[:] = [d for d in dirs if os.path.relpath(os.path.join(root, d), source_dir) not in index]
            for name in names:
                if not name.endswith((".h", ".cpp", ".cpp.in")):
                    continue
                path = os.path.relpath(os.path.join(root, name), source_dir)
                with open(os.path.join(source_dir, path), encoding="utf-8", errors="replace") as f:
                    includes[path] = [(n, m.group(1)) for n, line in enumerate(f, 1) if (m := INCLUDE.match(line))]

    # Test support: test-named files, then, until nothing changes, headers that only test support includes.
    includers = {}
    for path, found in includes.items():
        for _, header in found:
            includers.setdefault(header, set()).add(path)
    test_only = {path for path in includes if TEST_NAME.search(path)}
    changed = True
    while changed:
        changed = False
        for path in includes:
            if path in test_only or not path.endswith(".h"):
                continue
            users = includers.get(path)
            if users and users <= test_only:
                test_only.add(path)
                changed = True

    problems = []
    for path in sorted(includes):
        if path in test_only:
            continue
        own = folder_of(path, folders)
        for line, header in includes[path]:
            target = folder_of(header, folders)
            if target is None or target.split("/")[0] not in SHIPPED_ROOTS:
                continue
            if index[target] > index[own]:
                problems.append(f"  {path}:{line} ({own}) includes {header} ({target})")
    if problems:
        print("Shipped sources include headers of a later folder in the layer order:")
        print("\n".join(problems))
        return 1
    print(f"{len(includes) - len(test_only)} shipped sources include no header of a later folder")
    return 0


if __name__ == "__main__":
    sys.exit(main())
