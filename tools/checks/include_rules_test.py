#!/usr/bin/env python3
"""The tier rule of the include check: which includes between game folders it reports, even when
the README's folder graph lists them."""
import os
import sys
import tempfile
import unittest

# No __pycache__ beside the sources.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import include_rules  # noqa: E402

FOLDERS = ('foundation', 'content', 'data', 'hill', 'quests')


def readme(edges):
    """A README whose layout names every folder and whose graph lists `edges` ({folder: [targets]})."""
    layout = ', '.join(f'`{folder}/`' for folder in FOLDERS)
    graph = '\n'.join(
        f'- `{folder}` -> ' + (', '.join(f'`{target}`' for target in edges.get(folder, [])) or '(nothing)')
        for folder in FOLDERS)
    return f'# Game\n\n## Layout\n\n- `src/`: {layout}\n- `tests/`\n\n### Folder graph\n\n{graph}\n\n## End\n'


def tree(root, include):
    """A tree where only `include` = (from folder, to folder) crosses folders."""
    for folder in FOLDERS:
        os.makedirs(os.path.join(root, 'src', folder))
        with open(os.path.join(root, 'src', folder, 'Thing.h'), 'w', encoding='utf-8') as header:
            header.write('#pragma once\n')
    source, target = include
    with open(os.path.join(root, 'src', source, 'User.cpp'), 'w', encoding='utf-8') as user:
        user.write(f'#include "{target}/Thing.h"\n')
    os.makedirs(os.path.join(root, 'engine'))
    with open(os.path.join(root, 'README.md'), 'w', encoding='utf-8') as text:
        text.write(readme({source: [target]}))


class TierRuleTest(unittest.TestCase):
    CASES = [
        # (from, to, the breach's words or None when allowed)
        ('content', 'hill', 'from the gameplay tier'),
        ('data', 'quests', 'from the gameplay tier'),  # a folder the base does not know is gameplay
        ('foundation', 'content', 'includes no other game folder'),
        ('content', 'data', 'includes only `foundation`'),
        ('data', 'content', None),
        ('hill', 'data', None),
        ('hill', 'quests', None),
    ]

    def test_base_includes_only_the_base_below_it(self):
        for source, target, breach in self.CASES:
            with self.subTest(source=source, target=target), tempfile.TemporaryDirectory() as root:
                tree(root, (source, target))
                found = include_rules.check(root)
                if breach is None:
                    self.assertEqual(found, [])
                else:
                    self.assertEqual(len(found), 1, found)
                    self.assertIn(os.path.join('src', source, 'User.cpp'), found[0])
                    self.assertIn(breach, found[0])


if __name__ == '__main__':
    unittest.main()
