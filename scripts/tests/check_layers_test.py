#!/usr/bin/env python3
"""Tests of scripts/check-layers on small fixture trees made in a temporary folder."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'check-layers')

TABLE = '''# a fixture table
low    lib/low
middle lib/middle lib/side
high   lib/high
'''

# A tree whose includes all go downward: high -> middle -> low.
CLEAN = {
    'lib/low/CMakeLists.txt': '',
    'lib/low/Low.h': '#pragma once\n',
    'lib/low/Low.cpp': '#include "lib/low/Low.h"\n#include <vector>\n',
    'lib/middle/CMakeLists.txt': '',
    'lib/middle/Middle.h': '#pragma once\n#include "lib/low/Low.h"\n',
    'lib/middle/Middle.cpp': '#include "Middle.h"\n',
    'lib/middle/detail/Part.cpp': '#include "lib/middle/Middle.h"\n',
    'lib/side/CMakeLists.txt': '',
    'lib/side/Side.h': '#pragma once\n#include "lib/middle/Middle.h"\n',
    'lib/high/CMakeLists.txt': '',
    'lib/high/High.h': '#pragma once\n#include "lib/middle/Middle.h"\n#include "lib/side/Side.h"\n',
    # tests may include anything
    'lib/low/tests/LowTest.cpp': '#include "lib/high/High.h"\n',
}


def run(tree, table=TABLE):
    with tempfile.TemporaryDirectory() as root:
        for path, text in tree.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, 'w') as f:
                f.write(text)
        with open(os.path.join(root, 'layers.txt'), 'w') as f:
            f.write(table)
        done = subprocess.run([sys.executable, CHECK, '--root', root,
                               '--table', os.path.join(root, 'layers.txt')],
                              capture_output=True, text=True, timeout=60)
        return done.returncode, done.stdout, done.stderr


class CheckLayersTest(unittest.TestCase):
    def test_a_tree_that_includes_only_downward_passes(self):
        code, out, err = run(CLEAN)
        self.assertEqual((code, err), (0, ''))
        self.assertEqual(out, 'check-layers: 7 files, includes go only downward\n')

    def test_an_upward_include_names_the_file_the_line_and_both_layers(self):
        tree = dict(CLEAN)
        tree['lib/low/Low.cpp'] = '#include "lib/low/Low.h"\n#include "lib/high/High.h"\n'
        code, out, err = run(tree)
        self.assertEqual(code, 1)
        self.assertEqual(out, '')
        lines = err.splitlines()
        self.assertEqual(lines[0], 'lib/low/Low.cpp:2: includes "lib/high/High.h": '
                                   'layer low includes layer high, which is above it')
        # high reaches low through middle, so the upward include closes a cycle too.
        self.assertEqual(lines[1], 'library folders include each other: lib/high, lib/low, lib/middle, lib/side')
        self.assertEqual(lines[-1], 'check-layers: 2 violation(s)')

    def test_folders_of_one_layer_that_include_each_other_fail(self):
        tree = dict(CLEAN)
        tree['lib/middle/Middle.cpp'] = '#include "Middle.h"\n#include "lib/side/Side.h"\n'
        code, _, err = run(tree)
        self.assertEqual(code, 1)
        self.assertEqual(err.splitlines()[:3], [
            'library folders include each other: lib/middle, lib/side',
            '  lib/middle/Middle.cpp:2: lib/middle -> lib/side',
            '  lib/side/Side.h:2: lib/side -> lib/middle',
        ])

    def test_a_folder_whose_subfolder_sits_above_a_sibling_that_includes_it_fails(self):
        # No two libraries include each other, but lib/middle taken whole
        # (with lib/middle/sheet) and lib/side lean on each other.
        tree = dict(CLEAN)
        tree['lib/middle/sheet/CMakeLists.txt'] = ''
        tree['lib/middle/sheet/Sheet.cpp'] = '#include "lib/side/Side.h"\n'
        code, _, err = run(tree)
        self.assertEqual(code, 1)
        self.assertEqual(err.splitlines(), [
            'folders include each other (each with the folders inside it): lib/middle, lib/side',
            '  lib/middle/sheet/Sheet.cpp:1: lib/middle/sheet -> lib/side',
            '  lib/side/Side.h:2: lib/side -> lib/middle',
            'check-layers: 1 violation(s)',
        ])

    def test_a_subfolder_library_may_include_its_parent_and_the_parent_its_siblings(self):
        tree = dict(CLEAN)
        tree['lib/middle/sheet/CMakeLists.txt'] = ''
        tree['lib/middle/sheet/Sheet.cpp'] = '#include "lib/middle/Middle.h"\n#include "lib/low/Low.h"\n'
        tree['lib/high/High.cpp'] = '#include "lib/middle/sheet/Sheet.h"\n'
        tree['lib/middle/sheet/Sheet.h'] = '#pragma once\n'
        code, _, err = run(tree)
        self.assertEqual((code, err), (0, ''))

    def test_a_subfolder_without_its_own_library_belongs_to_its_parent(self):
        tree = dict(CLEAN)
        tree['lib/middle/Middle.cpp'] = '#include "Middle.h"\n#include "lib/middle/detail/Part.h"\n'
        tree['lib/middle/detail/Part.h'] = '#include "lib/middle/Middle.h"\n'
        code, _, err = run(tree)
        self.assertEqual((code, err), (0, ''))

    def test_a_file_in_no_layer_fails(self):
        tree = dict(CLEAN)
        tree['stray/Stray.cpp'] = '#include "lib/low/Low.h"\n'
        code, _, err = run(tree)
        self.assertEqual(code, 1)
        self.assertIn('stray/Stray.cpp: in no layer of the table', err.splitlines())


if __name__ == '__main__':
    unittest.main(verbosity=2)
