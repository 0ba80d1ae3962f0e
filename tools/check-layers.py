#!/usr/bin/env python3
"""Checks the module graph of src/: every #include "module/..." of a source
file and every library a module's CMakeLists.txt links must be an arrow the
table below allows (downward only), the graph they draw has no cycle, only
the front-ends include SDL, curses or sixel, and include folders are given
per target (no directory-wide include_directories).

Usage: check-layers.py [SOURCE_ROOT]   (default: the tree this script is in)
       check-layers.py --self-test     (the check itself on small faulty trees)
"""
import os
import re
import sys
import tempfile

# What each module may use; a module always uses itself. platform/front is
# the front-ends' folder of the platform module (its own library "front").
ALLOWED = {
    "platform": set(),
    "front": {"platform"},
    "model": {"platform"},
    "TxtScr": {"platform"},
    "GrphScr": {"model", "TxtScr", "platform"},
    "grid": {"model", "TxtScr", "platform"},
    "settings": {"grid", "model", "TxtScr", "platform"},
    "contour": {"model", "GrphScr", "TxtScr", "platform"},
    "shell": {"settings", "grid", "contour", "GrphScr", "TxtScr", "model", "front", "platform"},
}
# Libraries a CMakeLists.txt may name besides the modules (outside packages).
EXTERNAL_LINK = re.compile(r"^(PNG::|ZLIB::|Boost::|PkgConfig::|SDL2::|GTest::|benchmark::|\$\{|-|dl$|pthread$)")
GRAPHICS_HEADERS = re.compile(r'#\s*include\s*[<"](SDL[^>"]*|n?curses[^>"]*|sixel\.h|term\.h|boost/(asio|beast)[^>"]*|libwebsockets\.h)[>"]')
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
LINK = re.compile(r"target_link_libraries\(\s*(\S+)\s+(.*?)\)", re.S)
LIBRARY = re.compile(r"add_library\(\s*(\S+)")
GLOBAL_INCLUDES = re.compile(r"(?<![\w])include_directories\s*\(")


def module_of_path(rel):
    """The module of a path below src/ ("platform/front/x.cpp" -> front)."""
    parts = rel.split("/")
    if len(parts) >= 2 and parts[0] == "platform" and parts[1] == "front":
        return "front"
    return parts[0]


def module_of_include(inc):
    if "/" not in inc:
        return None  # a file beside the includer
    return module_of_path(inc)


def find_cycle(edges):
    """A cycle of the graph {a: {b, ...}} as a list, or None."""
    state = {}
    stack = []

    def visit(a):
        state[a] = 1
        stack.append(a)
        for b in sorted(edges.get(a, ())):
            if state.get(b) == 1:
                return stack[stack.index(b):] + [b]
            if b not in state:
                found = visit(b)
                if found:
                    return found
        stack.pop()
        state[a] = 2
        return None

    for a in sorted(edges):
        if a not in state:
            found = visit(a)
            if found:
                return found
    return None


def check(root):
    """The faults found in the tree at root, as lines of text."""
    src = os.path.join(root, "src")
    faults = []
    edges = {}

    def arrow(a, b, where):
        if a == b:
            return
        edges.setdefault(a, set()).add(b)
        if a not in ALLOWED:
            faults.append(f"{where}: module {a} is not in the layer table")
        elif b not in ALLOWED[a]:
            faults.append(f"{where}: {a} may not use {b}")

    for dirpath, _, files in os.walk(src):
        for name in sorted(files):
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            if name.endswith((".cpp", ".h")):
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                mod = module_of_path(rel)
                for inc in INCLUDE.findall(text):
                    target = module_of_include(inc)
                    if target is not None and os.path.isdir(os.path.join(src, inc.split("/")[0])):
                        arrow(mod, target, f"src/{rel} includes \"{inc}\"")
                if mod != "front" and GRAPHICS_HEADERS.search(text):
                    faults.append(f"src/{rel}: only the front-ends include SDL, curses, sixel or a network library")
            elif name == "CMakeLists.txt":
                with open(path, encoding="utf-8") as f:
                    text = re.sub(r"#.*", "", f.read())
                mod = module_of_path(rel)
                libraries = set(LIBRARY.findall(text))
                for target, deps in LINK.findall(text):
                    if target not in libraries:
                        continue  # executables and modules built from the libraries
                    for dep in deps.split():
                        if dep in ("PUBLIC", "PRIVATE", "INTERFACE") or EXTERNAL_LINK.match(dep):
                            continue
                        if dep in ALLOWED:
                            arrow(target if target in ALLOWED else mod, dep, f"src/{rel} links {target} to {dep}")
    for dirpath, dirnames, files in os.walk(root):
        dirnames[:] = [d for d in dirnames if not d.startswith((".", "build"))]
        if "CMakeLists.txt" in files:
            path = os.path.join(dirpath, "CMakeLists.txt")
            with open(path, encoding="utf-8") as f:
                text = re.sub(r"#.*", "", f.read())
            if GLOBAL_INCLUDES.search(text):
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                faults.append(f"{rel}: include folders go on the targets (target_include_directories)")
    cycle = find_cycle(edges)
    if cycle:
        faults.append("cycle: " + " -> ".join(cycle))
    return faults


def self_test():
    def tree(files):
        root = tempfile.mkdtemp(prefix="zerk-layers-")
        for rel, text in files.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        return root

    base = {
        "src/platform/rt.h": "#pragma once\n",
        "src/model/state.h": '#include "platform/rt.h"\n',
        "src/TxtScr/txtscr.h": '#include "platform/rt.h"\n',
        "src/grid/files.cpp": '#include "model/state.h"\n#include "TxtScr/txtscr.h"\n',
        "src/grid/CMakeLists.txt": "add_library(grid STATIC files.cpp)\n"
                                   "target_link_libraries(grid PUBLIC model TxtScr platform)\n",
        "src/settings/conf.cpp": '#include "grid/files.h"\n',
        "src/platform/front/tty.cpp": "#include <curses.h>\n",
    }
    cases = [
        ({}, None),
        ({"src/model/state.cpp": '#include "TxtScr/txtscr.h"\n'}, "model may not use TxtScr"),
        ({"src/grid/loader.cpp": '#include "settings/conf.h"\n'}, "grid may not use settings"),
        ({"src/grid/CMakeLists.txt": "add_library(grid STATIC files.cpp)\n"
                                     "target_link_libraries(grid PUBLIC settings platform)\n"},
         "links grid to settings"),
        ({"src/grid/loader.cpp": '#include "settings/conf.h"\n'}, "cycle: grid -> settings -> grid"),
        ({"src/contour/image.cpp": "#include <SDL.h>\n"}, "only the front-ends"),
        ({"src/shell/serve.cpp": "#include <boost/beast/http.hpp>\n"}, "only the front-ends"),
        ({"src/extra/x.cpp": '#include "platform/rt.h"\n'}, "module extra is not in the layer table"),
        ({"CMakeLists.txt": "include_directories(src)\n"}, "include folders go on the targets"),
        ({"tests/CMakeLists.txt": "target_include_directories(t PRIVATE src)\n"}, None),
        # A comment naming a library is no link; a file beside the includer is no arrow.
        ({"src/grid/CMakeLists.txt": "# target_link_libraries(grid PUBLIC shell)\n",
          "src/model/grid.cpp": '#include "grid.h"\n'}, None),
    ]
    failed = 0
    for extra, want in cases:
        faults = check(tree({**base, **extra}))
        ok = (not faults) if want is None else any(want in f for f in faults)
        if not ok:
            failed += 1
            print(f"self-test: {sorted(extra)} wanted {want!r}, got {faults}", file=sys.stderr)
    return failed


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return 1 if self_test() else 0
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    faults = check(root)
    for f in faults:
        print(f, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
