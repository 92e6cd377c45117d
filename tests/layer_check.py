#!/usr/bin/env python3
"""Checks the layer table of docs/architecture.md against the tree.

Fails (exit 1, one line a problem) on an include that the including layer may not use, a Qt
header in a core layer, a source folder that the table does not name, and a test folder that
mirrors no source folder. Usage: layer_check.py [ROOT]   (ROOT defaults to the project folder)
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
QT_HEADER = re.compile(r'^Q[A-Za-z]*(/|$)|^Qt')
SOURCE_ENDINGS = ('.h', '.hpp', '.cpp', '.cc')
# Test folders that hold no test of their own source folder.
TEST_ONLY = {'support', 'fixtures'}


def read_table(doc):
    """The table under 'The layers and what each may include': {layer: (qt, {allowed})}."""
    layers = {}
    in_table = False
    for line in open(doc, encoding='utf-8'):
        if line.startswith('## '):
            in_table = line.strip() == '## The layers and what each may include'
            continue
        if not in_table or not line.startswith('|'):
            continue
        cells = [c.strip() for c in line.strip().strip('|').split('|')]
        if len(cells) != 3 or cells[0] in ('Layer', '') or set(cells[0]) <= set('-'):
            continue
        allowed = {a.strip() for a in cells[2].split(',') if a.strip()}
        layers[cells[0]] = (cells[1] == 'yes', allowed)
    return layers


def layer_of(path, layers):
    """The longest layer folder that holds PATH (a path below src/), or None."""
    best = None
    for layer in layers:
        if path == layer or path.startswith(layer + '/'):
            if best is None or len(layer) > len(best):
                best = layer
    return best


def source_files(top):
    for folder, dirs, files in os.walk(top):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                yield os.path.join(folder, name)


def check_file(path, rel_folder, layer, layers, problems, extra_allowed=()):
    qt, allowed = layers[layer]
    text = open(path, encoding='utf-8', errors='replace').read()
    for match in INCLUDE.finditer(text):
        kind, target = match.group(1), match.group(2)
        line = text.count('\n', 0, match.start()) + 1
        where = f'{path}:{line}'
        if kind == '<':
            if QT_HEADER.match(target) and not qt:
                problems.append(f'{where}: the core layer {layer} includes the Qt header <{target}>')
            continue
        if '/' not in target:
            continue  # a header of the same folder
        if target.split('/')[0] in extra_allowed:
            continue
        target_layer = layer_of(os.path.dirname(target), layers)
        if target_layer is None:
            problems.append(f'{where}: "{target}" is in no layer of the table')
        elif target_layer not in allowed:
            problems.append(f'{where}: {layer} may not include "{target}" (layer {target_layer})')


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), '..'))
    layers = read_table(os.path.join(root, 'docs', 'architecture.md'))
    if not layers:
        print('docs/architecture.md: no layer table found')
        return 1
    problems = []
    src = os.path.join(root, 'src')

    source_folders = set()
    for path in source_files(src):
        rel_folder = os.path.relpath(os.path.dirname(path), src)
        source_folders.add(rel_folder)
        layer = layer_of(rel_folder, layers)
        if layer is None:
            problems.append(f'{path}: the folder src/{rel_folder} is not in the layer table')
            continue
        check_file(path, rel_folder, layer, layers, problems)

    tests = os.path.join(root, 'tests')
    for path in source_files(tests):
        rel_folder = os.path.relpath(os.path.dirname(path), tests)
        top = rel_folder.split('/')[0]
        if top in TEST_ONLY:
            continue
        # A program's whole sittings (replay*) are tests of its windows.
        mirrored = re.sub(r'/replay[a-z_]*$', '/ui', rel_folder)
        if mirrored not in source_folders:
            problems.append(f'{path}: tests/{rel_folder} mirrors no folder of src/')
            continue
        check_file(path, rel_folder, layer_of(mirrored, layers), layers, problems,
                   extra_allowed=('support',))

    for problem in problems:
        print(problem)
    print(f'layer check: {len(problems)} problem(s)')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
