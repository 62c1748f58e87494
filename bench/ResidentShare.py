#!/usr/bin/env python3
"""What a running game's resident memory is, split by what holds it, from /proc/PID/smaps.

The mapped libraries are grouped by who needs them: the GL driver (the software rasteriser, its
compiler and the libraries only they load, with the shader cache's index), the GL dispatch, our
binary, the C and C++ runtime, SDL with its sound stack, the X client, Bullet and the rest. The
heap (brk and anonymous memory: the driver's allocations, textures and targets among them, as
well as the game's, plus thread stacks and allocator slack) is one line: give a heaptrack run to
bench/HeapShare.py to split it. "X's shared image" is the window's present buffer.

Usage: bench/ResidentShare.py PID
"""
import collections
import os
import re
import sys

GROUPS = (
    ("the GL driver's libraries", r"/dri/|libLLVM|libGLX_mesa|libglapi|libgallium|libz3|libxml2|"
     r"libicu|libedit|libffi\.|libtinfo|libbsd|libmd\.|libzstd|libexpat|libdrm|libsensors|"
     r"libxshmfence|libX11-xcb|libxcb-(dri|glx|present|sync|shm|randr|xfixes)|mesa_shader_cache"),
    ("the GL dispatch", r"libGL\.|libGLX\.|libGLdispatch|libEGL|libepoxy"),
    ("our binary", None),  # the process's own executable, whatever its file is called
    ("C and C++ runtime", r"libc\.so|libstdc\+\+|libm\.so|libgcc_s|ld-linux|libpthread|libdl"),
    ("SDL and its sound stack", r"libSDL2|libasound|pulse|libdbus|libsystemd|libsndfile|libvorbis|"
     r"libFLAC|libopus|libogg|libmp3lame|libmpg123|libgcrypt|libgpg-error|liblz4|liblzma|"
     r"libcap|libapparmor|libasyncns|libsamplerate|libdecor|libwayland|libxkbcommon|libudev"),
    ("the X client", r"libX|libxcb"),
    ("Bullet", r"libBullet|libLinearMath"),
    ("fonts", r"\.ttf$|\.otf$"),
    ("X's shared image", r"^/SYSV"),
    ("the heap, stacks and slack", r"^$|^\[heap\]$|^\[stack|^\[anon"),
)


def resident_by_mapping(pid):
    """{mapping name: resident kB}; anonymous mappings are named ""."""
    resident = collections.Counter()
    name = ""
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            head = re.match(r"^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$", line)
            if head:
                name = head.group(1).strip().removesuffix(" (deleted)")
            elif line.startswith("Rss:"):
                resident[name] += int(line.split()[1])
    return resident


def group_of(name, executable):
    for group, pattern in GROUPS:
        if name == executable if pattern is None else re.search(pattern, name):
            return group
    return None


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    pid = sys.argv[1]
    executable = os.path.realpath(f"/proc/{pid}/exe")
    groups = collections.Counter()
    others = collections.Counter()
    for name, kb in resident_by_mapping(pid).items():
        group = group_of(name, executable)
        if group:
            groups[group] += kb
        else:
            others[name] += kb
    total = sum(groups.values()) + sum(others.values())
    print(f"resident {total / 1000:.1f} MB:")
    for group, _ in GROUPS:
        print(f"  {groups[group] / 1000:6.1f} MB  {group}")
    print(f"  {sum(others.values()) / 1000:6.1f} MB  other mappings, the largest:")
    for name, kb in others.most_common(5):
        print(f"  {'':6s}     {kb / 1000:5.2f} MB  {name}")


if __name__ == "__main__":
    main()
