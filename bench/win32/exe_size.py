#!/usr/bin/env python3
"""What makes up tarvo.exe: the bytes each part of the program brings into the stripped file's
sections, from the linker's map. Usage: exe_size.py MAP STRIPPED_EXE"""
import os
import re
import sys
from collections import defaultdict

# A section's contribution in the map: " .text  0x0000000140001000  0x1a0 path/to/file.obj"
CONTRIBUTION = re.compile(r"^ (\.[\w.$]+)\s+0x[0-9a-f]+\s+0x([0-9a-f]+)\s+(\S.*)$")
# What each source of code counts as.
PARTS = [
    ("Tarvo's window (window/win32)", re.compile(r"tarvo_win32|tarvo\.dir")),
    ("Tarvo's core (calculation, pictures, runtime)", re.compile(r"libtarvo_core\.a")),
    ("C++ standard library (libstdc++)", re.compile(r"libstdc\+\+")),
    ("threads (winpthread)", re.compile(r"libwinpthread")),
    ("compiler support (libgcc)", re.compile(r"libgcc")),
    ("C runtime (mingw-w64 CRT)", re.compile(r"libmingw|libmsvcrt|crt2|crtbegin|crtend|libmoldname")),
    ("import thunks of Windows' DLLs", re.compile(r"lib\w+\.a\(")),
]
# Sections that take room in the file (not .bss, not debugging information).
LOADED = re.compile(r"^\.(text|rdata|data|pdata|xdata|idata|rsrc|CRT|tls|reloc)")


def main():
    map_file, exe = sys.argv[1], sys.argv[2]
    sizes = defaultdict(int)
    pending = None
    in_memory_map = False  # the map's first part lists the input sections the linker discarded
    for line in open(map_file, encoding="utf-8", errors="replace"):
        line = line.rstrip("\n")
        if line.startswith("Linker script and memory map"):
            in_memory_map = True
        if not in_memory_map:
            continue
        # Long section names put the address and size on the next line.
        if pending and line.startswith("  ") and "0x" in line:
            line = " " + pending + " " + line.strip()
            pending = None
        elif re.match(r"^ \.[\w.$]+$", line):
            pending = line.strip()
            continue
        match = CONTRIBUTION.match(line)
        if not match or not LOADED.match(match.group(1)):
            continue
        size, source = int(match.group(2), 16), match.group(3)
        for name, pattern in PARTS:
            if pattern.search(source):
                sizes[name] += size
                break
        else:
            sizes["other: " + os.path.basename(source.split("(")[0])] += size
    total = os.path.getsize(exe)
    counted = sum(sizes.values())
    print(f"tarvo.exe, stripped: {total:,} bytes")
    for name, size in sorted(sizes.items(), key=lambda item: -item[1]):
        print(f"  {size:>9,}  {100 * size / total:5.1f} %  {name}")
    print(f"  {total - counted:>9,}  {100 * (total - counted) / total:5.1f} %  headers, alignment, "
          "resources and the rest")


if __name__ == "__main__":
    main()
