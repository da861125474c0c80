#!/usr/bin/env python3
"""The include-cycle check on small made-up trees."""

import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import include_cycles  # noqa: E402


class Tree:
    """A scratch source tree: write(path, *include lines)."""

    def __init__(self):
        self._dir = tempfile.TemporaryDirectory()
        self.root = self._dir.name

    def write(self, path, *includes):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write("#pragma once\n")
            for spelled in includes:
                f.write(f'#include "{spelled}"\n')

    def check(self):
        """(exit status, report text) of the check run on the tree."""
        out = io.StringIO()
        old, sys.stdout = sys.stdout, out
        try:
            status = include_cycles.main(["include_cycles.py", self.root])
        finally:
            sys.stdout = old
        return status, out.getvalue()

    def close(self):
        self._dir.cleanup()


class CycleTest(unittest.TestCase):
    def setUp(self):
        self.tree = Tree()

    def tearDown(self):
        self.tree.close()

    def test_cycles_fail_with_an_include_per_edge(self):
        t = self.tree
        t.write("a/x.h", "b/y.h")
        t.write("b/y.h")
        t.write("b/y.cpp", "b/y.h", "a/x.h")
        status, text = t.check()
        self.assertEqual(status, 1)
        self.assertIn("include cycle: a -> b -> a", text)
        self.assertIn('a -> b: a/x.h:2: #include "b/y.h"', text)
        self.assertIn('b -> a: b/y.cpp:3: #include "a/x.h"', text)

        # A longer loop is printed in its order, and a folder outside it is left out.
        t.write("c/z.h", "a/x.h")
        t.write("b/y.cpp", "c/z.h")
        t.write("d/w.h", "a/x.h")
        status, text = t.check()
        self.assertEqual(status, 1)
        self.assertIn("include cycle: a -> b -> c -> a", text)
        self.assertNotIn("d/w.h", text)
        self.assertNotIn("d ->", text)

        # Two separate loops are two groups.
        t.write("e/u.h", "f/v.h")
        t.write("f/v.h", "e/u.h")
        status, text = t.check()
        self.assertIn("include cycle: e -> f -> e", text)
        self.assertIn("2 group(s)", text)

    def test_layered_tree_passes(self):
        t = self.tree
        t.write("app/main.cpp", "lib/ui/window.h", "lib/base/text.h")
        t.write("lib/ui/window.h", "lib/base/text.h")
        t.write("lib/base/text.h", "lib/base/other.h")
        t.write("lib/base/other.h")
        status, text = t.check()
        self.assertEqual(status, 0, text)
        self.assertIn("no include cycles among 3 folders", text)

    def test_folder_rules(self):
        t = self.tree
        # internal/ is the private part of its parent's library: no cycle with it.
        t.write("ui/window.cpp", "ui/internal/state.h")
        t.write("ui/internal/state.h", "ui/window.h")
        t.write("ui/window.h")
        # A test program may use a library that uses the folder it tests.
        t.write("base/tests/base_test.cpp", "top/user.h")
        t.write("top/user.h", "base/thing.h")
        t.write("base/thing.h")
        status, text = t.check()
        self.assertEqual(status, 0, text)

        # A folder below internal/ still counts for the library above it.
        t.write("ui/internal/deep/more.h", "top/user.h")
        t.write("top/user.h", "ui/window.h")
        status, text = t.check()
        self.assertIn("include cycle: top -> ui -> top", text)

    def test_includes_resolve_as_the_compiler_finds_them(self):
        t = self.tree
        # Beside the including file first: "y.h" in b/ is b's own header even when a/y.h exists.
        t.write("a/y.h", "b/x.h")
        t.write("b/x.h", "y.h")
        t.write("b/y.h")
        self.assertEqual(t.check()[0], 0)
        # A path up and over names the other folder.
        t.write("b/x.h", "../a/y.h")
        status, text = t.check()
        self.assertIn("include cycle: a -> b -> a", text)
        self.assertIn('b -> a: b/x.h:2: #include "../a/y.h"', text)

    def test_what_is_not_ours_is_left_out(self):
        t = self.tree
        t.write("a/x.h", "b/y.h", "missing/none.h")
        t.write("b/y.h")
        with open(os.path.join(t.root, "b", "z.cpp"), "w", encoding="utf-8") as f:
            f.write("#include <a/x.h>\n// #include \"a/x.h\"\n")
        # Build trees, wherever they are and whatever their name, and installed packages.
        t.write("out/CMakeCache.txt")
        t.write("out/gen/b/gen.h", "a/x.h")
        t.write("build/b/gen.h", "a/x.h")
        t.write("node_modules/b/mod.h", "a/x.h")
        status, text = t.check()
        self.assertEqual(status, 0, text)
        self.assertIn("among 2 folders", text)


class SccTest(unittest.TestCase):
    def test_deep_chain_does_not_exhaust_the_stack(self):
        depth = 5000
        graph = {f"n{i}": {f"n{i + 1}": None} for i in range(depth)}
        graph[f"n{depth}"] = {"n0": None}
        groups = include_cycles.strongly_connected(graph)
        self.assertEqual(len(groups), 1)
        self.assertEqual(len(groups[0]), depth + 1)

    def test_groups_and_cycles(self):
        graph = {"a": {"b": 0}, "b": {"c": 0, "a": 0}, "c": {"d": 0}, "d": {"c": 0}, "e": {"a": 0}}
        self.assertEqual(include_cycles.strongly_connected(graph), [["a", "b"], ["c", "d"]])
        graph = {"a": {"b": 0, "x": 0}, "b": {"c": 0}, "c": {"a": 0}, "x": {"y": 0}, "y": {"z": 0},
                 "z": {"a": 0}}
        group = include_cycles.strongly_connected(graph)[0]
        self.assertEqual(include_cycles.shortest_cycle(graph, group), ["a", "b", "c", "a"])


if __name__ == "__main__":
    unittest.main()
