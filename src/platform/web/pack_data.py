#!/usr/bin/env python3
"""Copies the game's data for the page's download: each JSON file loses its lines' indentation
(brotli then has less to carry, and a fault in a file keeps its line number), and every text in
the data must be drawable by the page's cut-down font.

The catalogs (lang/<code>.json) are left out of the pack and written to CATALOG_DIR with their
brotli and gzip copies: the page fetches only the one the player reads before the game starts.

usage: pack_data.py DATA_DIR OUT_DIR UNICODES CATALOG_DIR
       (UNICODES as pyftsubset takes them: U+0020-007E,...)
"""
import json
import os
import shutil
import subprocess
import sys


def ranges(listed):
    for part in listed.split(','):
        first, _, last = part.strip().removeprefix('U+').partition('-U+' if '-U+' in part else '-')
        yield int(first, 16), int(last or first, 16)


def texts(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for item in value:
            yield from texts(item)
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from texts(item)


def main():
    source, out, unicodes, catalogs = sys.argv[1:5]
    kept = list(ranges(unicodes))
    drawable = lambda ch: any(lo <= ord(ch) <= hi for lo, hi in kept) or ch in '\n\t'
    faults = []
    for old in (out, catalogs):
        if os.path.isdir(old):
            shutil.rmtree(old)
    for folder, _, files in os.walk(source):
        for name in sorted(files):
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, source)
            catalog = os.path.dirname(relative) == 'lang' and name != 'languages.json'
            target = os.path.join(catalogs, name) if catalog else os.path.join(out, relative)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            if not name.endswith('.json'):
                shutil.copyfile(path, target)
                continue
            try:
                with open(path, encoding='utf-8') as f:
                    text = f.read()
                data = json.loads(text)
            except ValueError:
                shutil.copyfile(path, target)  # the game reports the fault, at its place in the file
                continue
            for t in texts(data):
                faults += [f'{path}: "{ch}" (U+{ord(ch):04X}) is not in the page\'s font' for ch in sorted(set(t)) if not drawable(ch)]
            with open(target, 'w', encoding='utf-8') as f:
                f.write('\n'.join(line.lstrip(' \t') for line in text.split('\n')))
            if catalog:
                for tool in (['brotli', '-q', '11', '-f', '-k'], ['gzip', '-9', '-n', '-f', '-k']):
                    if shutil.which(tool[0]):
                        subprocess.run(tool + [target], check=True)
    if faults:
        print('\n'.join(faults), file=sys.stderr)
        sys.exit(1)


main()
