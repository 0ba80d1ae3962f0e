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

# What each module may use; a module always uses itself. A module is a
# folder of src/ and its library of the same name; the tests of a module
# (tests/<module>/) may use what the module may use.
ALLOWED = {
    "core": set(),
    "dos": {"core"},
    "pc": {"dos", "core"},
    "front": {"pc", "dos", "core"},
    "model": {"pc", "core"},
    "text_toolkit": {"pc", "dos", "core"},
    "graphics_toolkit": {"model", "text_toolkit", "pc", "dos", "core"},
    "grid": {"model", "text_toolkit", "pc", "dos", "core"},
    "settings": {"grid", "model", "text_toolkit", "pc", "dos", "core"},
    "contour": {"model", "graphics_toolkit", "text_toolkit", "pc", "dos", "core"},
    "shell": {"settings", "grid", "contour", "graphics_toolkit", "text_toolkit", "model", "front", "pc", "dos",
              "core"},
    "render": {"shell", "settings", "grid", "contour", "graphics_toolkit", "text_toolkit", "model", "front", "pc",
               "dos", "core"},
    "app": {"render", "shell", "settings", "grid", "contour", "graphics_toolkit", "text_toolkit", "model", "front",
            "pc", "dos", "core"},
}
# Libraries a CMakeLists.txt may name besides the modules (outside packages).
EXTERNAL_LINK = re.compile(r"^(PNG::|ZLIB::|Boost::|PkgConfig::|SDL2::|GTest::|benchmark::|\$\{|-|dl$|pthread$)")
GRAPHICS_HEADERS = re.compile(r'#\s*include\s*[<"](SDL[^>"]*|n?curses[^>"]*|sixel\.h|term\.h|boost/(asio|beast)[^>"]*|libwebsockets\.h)[>"]')
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
LINK = re.compile(r"target_link_libraries\(\s*(\S+)\s+(.*?)\)", re.S)
LIBRARY = re.compile(r"add_library\(\s*(\S+)")
GLOBAL_INCLUDES = re.compile(r"(?<![\w])include_directories\s*\(")


def module_of_path(rel):
    """The module of a path below src/ ("front/tty.cpp" -> front)."""
    return rel.split("/")[0]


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
    faults += check_tests(root)
    faults += check_file_cycles(root)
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


def read_code(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def read_cmake(path):
    with open(path, encoding="utf-8") as f:
        return re.sub(r"#.*", "", f.read())


def check_file_cycles(root):
    """No circle between files: a source file and its header are one unit,
    a unit uses the units whose headers it includes, and no unit reaches
    itself again."""
    src = os.path.join(root, "src")
    units = {}
    for dirpath, _, files in os.walk(src):
        for name in files:
            if name.endswith((".cpp", ".h")):
                rel = os.path.relpath(os.path.join(dirpath, name), src).replace(os.sep, "/")
                units.setdefault(rel.rsplit(".", 1)[0], []).append(rel)
    edges = {}
    for unit, files in units.items():
        for rel in files:
            for inc in INCLUDE.findall(read_code(os.path.join(src, rel))):
                if "/" not in inc:
                    inc = os.path.dirname(rel) + "/" + inc
                target = inc.rsplit(".", 1)[0]
                if target in units and target != unit:
                    edges.setdefault(unit, set()).add(target)
    cycle = find_cycle(edges)
    return ["files in a circle: " + " -> ".join(cycle)] if cycle else []


def check_tests(root):
    """The tests of a module (tests/<module>/) use only what the module may
    use: in what their files include, directly or through the shared
    headers of tests/support/, and in what their executables link."""
    tests = os.path.join(root, "tests")
    support = os.path.join(tests, "support")
    faults = []
    if not os.path.isdir(tests):
        return faults
    memo = {}

    def modules_of(path, seen=()):
        """The modules a test file uses, through the local headers it includes."""
        if path in memo:
            return memo[path]
        used = set()
        for inc in INCLUDE.findall(read_code(path)):
            if "/" in inc and inc.split("/")[0] in ALLOWED:
                used.add(inc.split("/")[0])
                continue
            for place in (os.path.dirname(path), support):
                local = os.path.join(place, inc)
                if os.path.isfile(local) and local not in seen and local != path:
                    used |= modules_of(local, seen + (path,))
                    break
        memo[path] = used
        return used

    # The libraries of tests/support and the modules each brings.
    support_links = {}
    support_cmake = os.path.join(support, "CMakeLists.txt")
    if os.path.isfile(support_cmake):
        text = read_cmake(support_cmake)
        for target, deps in LINK.findall(text):
            support_links[target] = {d for d in deps.split() if d in ALLOWED}
        for target, deps in LINK.findall(text):
            for d in deps.split():
                support_links[target] |= support_links.get(d, set()) if d != target else set()

    for name in sorted(os.listdir(tests)):
        folder = os.path.join(tests, name)
        if name not in ALLOWED or not os.path.isdir(folder):
            continue  # end-to-end, fuzz replays, tools and the support itself
        allowed = ALLOWED[name] | {name}
        for dirpath, _, files in os.walk(folder):
            for f in sorted(files):
                path = os.path.join(dirpath, f)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                if f.endswith((".cpp", ".h")):
                    for m in sorted(modules_of(path) - allowed):
                        faults.append(f"{rel}: tests of {name} may not use {m}")
                elif f == "CMakeLists.txt":
                    for target, deps in LINK.findall(read_cmake(path)):
                        for d in deps.split():
                            brought = {d} if d in ALLOWED else support_links.get(d, set())
                            for m in sorted(brought - allowed):
                                faults.append(f"{rel}: {target} of the tests of {name} links {m} (through {d})")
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
        "src/core/rt.h": "#pragma once\n",
        "src/model/state.h": '#include "core/rt.h"\n',
        "src/text_toolkit/txtscr.h": '#include "core/rt.h"\n',
        "src/grid/files.cpp": '#include "model/state.h"\n#include "text_toolkit/txtscr.h"\n',
        "src/grid/CMakeLists.txt": "add_library(grid STATIC files.cpp)\n"
                                   "target_link_libraries(grid PUBLIC model text_toolkit core)\n",
        "src/settings/conf.cpp": '#include "grid/files.h"\n',
        "src/front/tty.cpp": "#include <curses.h>\n",
        "tests/support/CMakeLists.txt": "add_library(test_support STATIC fake.cpp)\n"
                                        "target_link_libraries(test_support PUBLIC pc core)\n",
        "tests/support/screen_fixture.h": '#include "text_toolkit/txtscr.h"\n',
        "tests/grid/test_files.cpp": '#include "grid/files.h"\n#include "screen_fixture.h"\n',
        "tests/grid/CMakeLists.txt": "target_link_libraries(test_grid PRIVATE grid test_support)\n",
    }
    cases = [
        ({}, None),
        ({"src/model/state.cpp": '#include "text_toolkit/txtscr.h"\n'}, "model may not use text_toolkit"),
        ({"src/grid/loader.cpp": '#include "settings/conf.h"\n'}, "grid may not use settings"),
        ({"src/grid/CMakeLists.txt": "add_library(grid STATIC files.cpp)\n"
                                     "target_link_libraries(grid PUBLIC settings core)\n"},
         "links grid to settings"),
        ({"src/grid/loader.cpp": '#include "settings/conf.h"\n'}, "cycle: grid -> settings -> grid"),
        # Two files of one module that use each other.
        ({"src/grid/files.h": '#include "grid/loader.h"\n', "src/grid/loader.h": "#pragma once\n",
          "src/grid/loader.cpp": '#include "files.h"\n'}, "files in a circle: grid/files -> grid/loader -> grid/files"),
        ({"src/contour/image.cpp": "#include <SDL.h>\n"}, "only the front-ends"),
        ({"src/shell/serve.cpp": "#include <boost/beast/http.hpp>\n"}, "only the front-ends"),
        ({"src/extra/x.cpp": '#include "core/rt.h"\n'}, "module extra is not in the layer table"),
        ({"CMakeLists.txt": "include_directories(src)\n"}, "include folders go on the targets"),
        ({"tests/CMakeLists.txt": "target_include_directories(t PRIVATE src)\n"}, None),
        # The tests of a module, directly, through a shared header, or by a link.
        ({"tests/model/test_state.cpp": '#include "settings/conf.h"\n'}, "tests of model may not use settings"),
        ({"tests/model/test_state.cpp": '#include "screen_fixture.h"\n'},
         "tests of model may not use text_toolkit"),
        ({"tests/model/CMakeLists.txt": "target_link_libraries(test_model PRIVATE model settings)\n"},
         "links settings"),
        ({"tests/core/CMakeLists.txt": "target_link_libraries(test_core PRIVATE core test_support)\n"},
         "links pc (through test_support)"),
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
