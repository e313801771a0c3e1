#!/usr/bin/env python3
"""Checks the include graph of src/.

Fails (exit 1) when a file includes a header of a higher layer (the layer
order below) or of a lower layer that its layer doesn't use (ONLY below), or
when the features of one layer include each other in a loop.
A feature is a header with its source file (layouts.h + layouts.cpp); an
include loop is a cycle in the graph of the features of one layer.

Usage: check_includes.py [SRC_DIR]
"""
import os
import re
import sys

# Lower layers first; a layer may include its own and lower layers only.
# Layers on the same rank don't include each other.
RANKS = {
    "gocompat": 0,
    "vumo": 1,
    "platform": 2,
    "telemetry": 3,
    "selfupdate": 3,
    "guibuilder": 4,
    "model": 5,
    "canvas": 6,
    "editors": 7,
    "studio": 8,
    "app": 9,
}

# Layers that use only some of the layers below them (besides their own).
ONLY = {
    "telemetry": {"platform", "gocompat"},
    "selfupdate": {"platform", "gocompat"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)


def included_path(src, rel, inc, quoted):
    """The header under src that an include names, as the compiler finds it
    (a quoted one first beside the including file, then from src/), or None
    for a header from elsewhere. A layer's header that doesn't exist still
    counts as named from src/."""
    first = [os.path.join(os.path.dirname(rel), inc)] if quoted else []
    for candidate in first + [inc]:
        path = os.path.normpath(candidate)
        if not path.startswith(os.pardir) and os.path.isfile(os.path.join(src, path)):
            return path.replace(os.sep, "/")
    return inc if inc.split("/")[0] in RANKS else None


def feature_of(rel):
    """The feature a file belongs to: its path under src/ without extension."""
    return os.path.splitext(rel.replace(os.sep, "/"))[0]


def loops(edges):
    """The strongly connected components of more than one node (Tarjan)."""
    index, low, stack, on, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in edges:
                continue
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                found.append(sorted(comp))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return found


def check(src):
    """The problems found under src, one line each."""
    problems = []
    graph = {}  # layer -> feature -> set of features
    for dirpath, dirnames, files in os.walk(src):
        dirnames.sort()
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, src)
            layer = rel.split(os.sep)[0]
            if layer not in RANKS:
                problems.append(f"{rel}: in no known layer")
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            me = feature_of(rel)
            edges = graph.setdefault(layer, {}).setdefault(me, set())
            for bracket, inc in INCLUDE.findall(text):
                quoted = bracket == '"'
                found = included_path(src, rel, inc, quoted)
                if quoted and found != inc and (found is not None or "/" not in inc):
                    problems.append(f"{rel}: includes \"{inc}\" without its layer folder")
                if found is None:
                    continue  # a library's or a generated header
                target = found.split("/")[0]
                if target != layer and RANKS[target] >= RANKS[layer]:
                    problems.append(f"{rel}: includes {found} from the {target} layer, which is not below {layer}")
                elif target != layer and layer in ONLY and target not in ONLY[layer]:
                    uses = ", ".join(sorted(ONLY[layer]))
                    problems.append(f"{rel}: includes {found} from the {target} layer; {layer} uses only {uses}")
                if target == layer:
                    other = feature_of(found)
                    if other != me:
                        edges.add(other)

    sys.setrecursionlimit(10000)
    for layer, edges in sorted(graph.items()):
        for comp in loops(edges):
            problems.append(f"{layer}: include loop between " + ", ".join(comp))
    return problems


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    problems = check(os.path.abspath(src))
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include problem(s)")
        return 1
    print("includes follow the layers; no include loop inside a layer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
