#!/usr/bin/env python3
"""Fails when the folders of the source tree include each other in a cycle.

A folder is a directory holding sources. A file in folder X that includes "Y/..." makes the edge
X -> Y. Folders named `internal` (private headers of their parent's library) and `tests` belong to
their parent. Every strongly connected group of two or more folders is printed with one cycle
through it and, for each edge inside the group, one include that makes it.

Usage: include_cycles.py [ROOT]    (ROOT defaults to the repository holding this script)
Exit status: 0 without cycles, 1 with cycles.
"""

import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
# Folders that are not ours or hold no sources of the product.
SKIPPED_DIRS = {".git", "node_modules", "third_party", "third-party", "external", "vendor"}
# Folders that are part of the folder above them.
MERGED_DIRS = {"internal"}
INCLUDE_RE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def is_build_tree(path):
    return os.path.exists(os.path.join(path, "CMakeCache.txt"))


def source_files(root):
    """Yields the repository-relative paths of all sources below root."""
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames[:] = sorted(d for d in dirnames
                             if d not in SKIPPED_DIRS and d != "build" and not d.startswith("build-")
                             and not is_build_tree(os.path.join(dirpath, d)))
        for name in sorted(filenames):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")


def folder_of(path):
    """The folder a file counts for: its directory, with internal/ and tests/ parts cut off."""
    parts = path.split("/")[:-1]
    for i, part in enumerate(parts):
        if part in MERGED_DIRS:
            parts = parts[:i]
            break
    return "/".join(parts) or "."


def resolve(root, including, spelled):
    """The repository-relative path an include names, or None for one outside the tree.

    As the compiler does: beside the including file first, then below the root (the one
    include directory every target shares)."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), spelled))
    for candidate in (beside, os.path.normpath(spelled)):
        if candidate.startswith(".."):
            continue
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate.replace(os.sep, "/")
    return None


def folder_graph(root):
    """{folder: {included folder: (file, line number, include text)}}, first example per edge."""
    graph = {}
    for path in source_files(root):
        src = folder_of(path)
        graph.setdefault(src, {})
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE_RE.match(line)
                if not match:
                    continue
                target = resolve(root, path, match.group(1))
                if target is None:
                    continue
                dst = folder_of(target)
                if dst != src:
                    graph[src].setdefault(dst, (path, number, line.strip()))
    return graph


def strongly_connected(graph):
    """Tarjan's algorithm, iterative (the graph may be deep); groups of two or more, sorted."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph.get(start, {}))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, successors = work[-1]
            advanced = False
            for nxt in successors:
                if nxt not in index:
                    index[nxt] = low[nxt] = counter
                    counter += 1
                    stack.append(nxt)
                    on_stack.add(nxt)
                    work.append((nxt, iter(sorted(graph.get(nxt, {})))))
                    advanced = True
                    break
                if nxt in on_stack:
                    low[node] = min(low[node], index[nxt])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                if len(group) > 1:
                    groups.append(sorted(group))
    return sorted(groups)


def shortest_cycle(graph, group):
    """The shortest cycle through the group's first folder, staying inside the group."""
    members = set(group)
    start = group[0]
    previous = {start: None}
    queue = [start]
    while queue:
        node = queue.pop(0)
        for nxt in sorted(graph.get(node, {})):
            if nxt not in members:
                continue
            if nxt == start:
                path = [node]
                while previous[path[-1]] is not None:
                    path.append(previous[path[-1]])
                return list(reversed(path)) + [start]
            if nxt not in previous:
                previous[nxt] = node
                queue.append(nxt)
    return [start]


def report(graph, groups, out):
    for group in groups:
        cycle = shortest_cycle(graph, group)
        out.write("include cycle: " + " -> ".join(cycle) + "\n")
        members = set(group)
        for src in group:
            for dst in sorted(graph[src]):
                if dst in members:
                    path, number, text = graph[src][dst]
                    out.write(f"  {src} -> {dst}: {path}:{number}: {text}\n")


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else
                           os.path.join(os.path.dirname(__file__), "..", ".."))
    graph = folder_graph(root)
    groups = strongly_connected(graph)
    if groups:
        report(graph, groups, sys.stdout)
        print(f"{len(groups)} group(s) of folders include each other")
        return 1
    print(f"no include cycles among {len(graph)} folders")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
