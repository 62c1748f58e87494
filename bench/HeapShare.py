#!/usr/bin/env python3
"""The heap at its peak, split into the GL driver's and the game's own, from a heaptrack file.

Each allocation counts for the module of the function that asked for it: the software
rasteriser, its compiler and the GL dispatch are the driver's (and frames heaptrack cannot name,
which are the driver's compiled shader code); the rest (our code, the C++ library, SDL, Bullet,
X11) is the game's. Lists the game's largest consumers.

Usage: heaptrack -o run build/src/busway --scene Level1 --run-for 20
       bench/HeapShare.py run.zst [COUNT]
"""
import collections
import re
import subprocess
import sys

DRIVER = ("swrast_dri", "libLLVM", "libGLX_mesa", "libglapi", "libgallium", "libGL.so",
          "libGLdispatch", "libEGL", "??")
UNITS = {"": 1, "K": 1e3, "M": 1e6, "G": 1e9}


def peak_consumers(path):
    """(size in bytes, function, module) for every allocating function at the heap's peak."""
    lines = subprocess.run(
        ["heaptrack_print", "-f", path, "--print-peaks", "1", "--print-allocators", "0",
         "--print-temporary", "0", "--print-leaks", "0", "--peak-limit", "1000000",
         "--sub-peak-limit", "0"], capture_output=True, text=True, check=True).stdout.splitlines()
    for i, line in enumerate(lines):
        m = re.match(r"^([\d.]+)([KMG]?)B? peak memory consumed over", line)
        if not m:
            continue
        where = [l.strip() for l in lines[i + 2:i + 4]]
        module = next((w[3:] for w in where if w.startswith("in ")), "??")
        yield float(m.group(1)) * UNITS[m.group(2)], lines[i + 1].strip(), module.split("/")[-1]


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    driver = game = 0.0
    mine = collections.Counter()
    for size, function, module in peak_consumers(sys.argv[1]):
        if module.startswith(DRIVER):
            driver += size
        else:
            game += size
            mine[module if function.startswith("0x") else function[:100]] += size
    print(f"heap at its peak: the GL driver's {driver / 1e6:.1f} MB, the game's own {game / 1e6:.1f} MB")
    for function, size in mine.most_common(count):
        print(f"  {size / 1e6:6.2f} MB  {function}")


if __name__ == "__main__":
    main()
