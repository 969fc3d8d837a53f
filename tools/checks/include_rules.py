#!/usr/bin/env python3
"""Checks the include rules of the source tree against the folder graph the README states.

Fixed rules: nothing under engine/ includes the game; engine/core includes only engine/core and
engine/math; no game folder includes engine/desktop or engine/test. The base of the game is
foundation, content and data, in that order: a base folder includes only the base folders before
it, never a gameplay folder (every other folder of src/, also one added later). The graph: every include from one game
folder into another is an edge the README's "Folder graph" lists, and every listed edge exists.
The layout: the README's "Layout" item for `src/` names every folder of src/, and no other.

Usage: include_rules.py [project root]. Prints each breach and exits 1 when there is one.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
# README lines of the form "- `content` -> `foundation`, `ball`, `hill` ..." inside the section.
GRAPH_LINE = re.compile(r'^- `([a-z]+)`\s*->\s*(.*)$')
GRAPH_TARGET = re.compile(r'`([a-z]+)`')


# The base tier, bottom first: each may include only the ones before it.
BASE = ('foundation', 'content', 'data')


def base_breach(path, folder, target_folder, target):
    """The breach of the tier rule when `folder` includes `target` from `target_folder`, or None."""
    if folder not in BASE:
        return None
    if target_folder not in BASE:
        return f'{path}: the base folder `{folder}` includes "{target}" from the gameplay tier; the base includes only the engine and the base'
    if BASE.index(target_folder) > BASE.index(folder):
        below = BASE[:BASE.index(folder)]
        allowed = 'only ' + ', '.join(f'`{name}`' for name in below) if below else 'no other game folder'
        return f'{path}: the base folder `{folder}` includes "{target}"; it includes {allowed}'
    return None


def sources(root, top):
    for folder, _, files in os.walk(os.path.join(root, top)):
        for name in sorted(files):
            if name.endswith(('.h', '.cpp')):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, root), open(path, encoding='utf-8').read()


def includes(text):
    return INCLUDE.findall(text)


def game_folders(root):
    src = os.path.join(root, 'src')
    return sorted(d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d)))


def readme_graph(root):
    """The edges of the README's folder graph: {folder: {folders it may include}}."""
    text = open(os.path.join(root, 'README.md'), encoding='utf-8').read()
    section = re.search(r'^### Folder graph\n(.*?)(?=^#)', text, re.M | re.S)
    if section is None:
        return None
    items = []
    for line in section.group(1).splitlines():
        if line.startswith('  ') and items:
            items[-1] += ' ' + line.strip()  # a wrapped item
        else:
            items.append(line.strip())
    graph = {}
    for line in items:
        match = GRAPH_LINE.match(line)
        if match:
            graph[match.group(1)] = set(GRAPH_TARGET.findall(match.group(2).split('(')[0]))
    return graph


def readme_layout_folders(root):
    """The folders named (`name/`) under the `src/` item of the README's "Layout" section."""
    text = open(os.path.join(root, 'README.md'), encoding='utf-8').read()
    section = re.search(r'^## Layout\n(.*?)(?=^#)', text, re.M | re.S)
    if section is None:
        return None
    item = re.search(r'^- `src/`(.*?)(?=^- )', section.group(1), re.M | re.S)
    if item is None:
        return None
    return set(re.findall(r'`([a-z]+)/`', item.group(1)))


def check_layout(root, folders):
    listed = readme_layout_folders(root)
    if listed is None:
        return ['README.md: no "## Layout" item for `src/`']
    breaches = [f'README.md: the layout does not name `src/{folder}/`' for folder in sorted(folders - listed)]
    breaches += [f'README.md: the layout names `{folder}/`, which is not a folder of src/' for folder in sorted(listed - folders)]
    return breaches


def check(root):
    breaches = []
    folders = set(game_folders(root))

    for path, text in sources(root, 'engine'):
        engine_folder = path.split(os.sep)[1]
        for target in includes(text):
            parts = target.split('/')
            if parts[0] != 'engine':
                breaches.append(f'{path}: the engine includes "{target}", which is not the engine')
            elif engine_folder == 'core' and parts[1] not in ('core', 'math'):
                breaches.append(f'{path}: engine/core includes "{target}"; core uses only core and math')

    used = {folder: set() for folder in folders}
    for path, text in sources(root, 'src'):
        parts = path.split(os.sep)
        if len(parts) < 3:
            continue
        folder = parts[1]
        for target in includes(text):
            head = target.split('/')
            if head[0] == 'engine' and len(head) > 1 and head[1] in ('desktop', 'test'):
                breaches.append(f'{path}: the game includes "{target}"')
            elif head[0] in folders and head[0] != folder:
                breach = base_breach(path, folder, head[0], target)
                if breach:
                    breaches.append(breach)
                used[folder].add(head[0])

    breaches += check_layout(root, folders)
    graph = readme_graph(root)
    if graph is None:
        breaches.append('README.md: no "### Folder graph" section')
        return breaches
    for folder in sorted(folders):
        if folder not in graph:
            breaches.append(f'README.md: the folder graph has no line for `{folder}`')
            continue
        for target in sorted(used[folder] - graph[folder]):
            breaches.append(f'README.md: `{folder}` includes `{target}`, which the folder graph does not list')
        for target in sorted(graph[folder] - used[folder]):
            breaches.append(f'README.md: the folder graph lists `{folder}` -> `{target}`, which no include uses')
    for folder in sorted(set(graph) - folders):
        breaches.append(f'README.md: the folder graph names `{folder}`, which is not a folder of src/')
    return breaches


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..')
    breaches = check(os.path.abspath(root))
    for breach in breaches:
        print(breach)
    return 1 if breaches else 0


if __name__ == '__main__':
    sys.exit(main())
