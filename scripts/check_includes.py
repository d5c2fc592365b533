#!/usr/bin/env python3
"""Checks that the library's folders depend on each other one way only.

Reads the folder libraries declared in src/core/CMakeLists.txt (one
`ovel_core_library(<folder> DEPENDS <folder>... LIBS ...)` per line) and fails when
- the declared dependencies form a cycle,
- a folder under src/core has no declaration,
- a file includes a header of another folder that its folder does not depend on
  (directly or through the folders it depends on),
- timecall includes anything of the simulator but the clock words,
- a file that must build without Qt (the library, the painters and their drawing
  surface: everything under src/render but its Qt side) includes a Qt header.

Usage: check_includes.py [SOURCE_ROOT]   (default: the repository this script is in)
"""
import pathlib
import re
import sys

DECLARATION = re.compile(r"^\s*ovel_core_library\((\w+)(.*)\)\s*$")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]+"', re.MULTILINE)
# What timecall may use of the simulator (beside the fonts piece, which is outside src/core).
TIMECALL_ALLOWED = {"clockwords"}
QT_INCLUDE = re.compile(r'^\s*#\s*include\s+<(Q[A-Za-z]+(/[^>]*)?|qt[a-z]*/[^>]*)>', re.MULTILINE)
# The parts of src/render that draw with Qt: the QPainter surface, pictures and icons, the
# gallery tool, and the two headers that offer them to the desktop program.
RENDER_QT_SIDE = ("qt/", "tools/", "render.h", "pictures.h")


def qt_free_sources(root):
    """The sources that must build without Qt."""
    files = sources(root / "src" / "core")
    render = root / "src" / "render"
    if render.is_dir():
        files += [p for p in sources(render)
                  if not p.relative_to(render).as_posix().startswith(RENDER_QT_SIDE)]
    return files


def declarations(cmake_file):
    deps = {}
    for line in cmake_file.read_text(encoding="utf-8").splitlines():
        m = DECLARATION.match(line)
        if not m:
            continue
        words = m.group(2).split()
        listed = []
        if "DEPENDS" in words:
            for w in words[words.index("DEPENDS") + 1:]:
                if w.isupper():  # the next keyword (LIBS)
                    break
                listed.append(w)
        deps[m.group(1)] = set(listed)
    return deps


def find_cycle(deps):
    state = {}

    def visit(node, path):
        state[node] = "open"
        for nxt in sorted(deps.get(node, ())):
            if state.get(nxt) == "open":
                return path + [node, nxt]
            if nxt not in state:
                found = visit(nxt, path + [node])
                if found:
                    return found
        state[node] = "done"
        return None

    for node in sorted(deps):
        if node not in state:
            found = visit(node, [])
            if found:
                return found[found.index(found[-1]):]
    return None


def reachable(deps, folder):
    seen, todo = set(), [folder]
    while todo:
        for nxt in deps.get(todo.pop(), ()):
            if nxt not in seen:
                seen.add(nxt)
                todo.append(nxt)
    return seen


def sources(folder):
    return sorted(p for p in folder.rglob("*") if p.suffix in (".h", ".cpp") and p.is_file())


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    core = root / "src" / "core"
    deps = declarations(core / "CMakeLists.txt")
    problems = []

    cycle = find_cycle(deps)
    if cycle:
        problems.append("declared dependencies form a cycle: " + " -> ".join(cycle))
    for name in sorted(deps):
        for dep in sorted(deps[name] - set(deps)):
            problems.append(f"{name} depends on {dep}, which is not a declared folder")

    folders = sorted(p.name for p in core.iterdir() if p.is_dir())
    for folder in folders:
        if folder not in deps:
            problems.append(f"src/core/{folder} has no ovel_core_library declaration")
            continue
        allowed = reachable(deps, folder) | {folder}
        for path in sources(core / folder):
            for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
                if target in folders and target not in allowed:
                    problems.append(f"{path.relative_to(root)} includes from {target}/, "
                                    f"but {folder} does not depend on {target}")

    timecall = root / "src" / "timecall"
    if timecall.is_dir():
        for path in sources(timecall):
            for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
                if target in folders and target not in TIMECALL_ALLOWED:
                    problems.append(f"{path.relative_to(root)} includes from {target}/: timecall "
                                    f"uses only {', '.join(sorted(TIMECALL_ALLOWED))} of the simulator")

    for path in qt_free_sources(root):
        for m in QT_INCLUDE.finditer(path.read_text(encoding="utf-8")):
            problems.append(f"{path.relative_to(root)} includes <{m.group(1)}>, "
                            "but it must build without Qt")

    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} dependency problem(s)")
        return 1
    print(f"{len(folders)} folders, includes point down only")
    return 0


if __name__ == "__main__":
    sys.exit(main())
