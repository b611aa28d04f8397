#!/usr/bin/env python3
"""Copies the game's data for the page's download: each JSON file loses its lines' indentation
(brotli then has less to carry, and a fault in a file keeps its line number), and every text in
the data must be drawable by the page's cut-down font.

The catalogs (lang/<code>.json) are left out of the pack and written to CATALOG_DIR with their
brotli and gzip copies: the page fetches only the one the player reads before the game starts.
Each catalog there holds only its translations, in the order of one shared list of the English
texts (lang/english.json, in the pack), so the English is downloaded once, not once per language.

The characters the texts use (the data's, the catalogs', the code's) are written to UNICODES_OUT,
with ASCII and the replacement character: the page's font keeps those and no others.

Only the files TITLE_LIST names (the title screen's) go to OUT_DIR, which the page downloads before
its first picture; every other file goes into LATER_PACK, which it fetches once the title shows:
a line of JSON, [[path, bytes], ...], then those files' bytes one after another.

usage: pack_data.py DATA_DIR OUT_DIR UNICODES CATALOG_DIR UNICODES_OUT SOURCE_DIR TITLE_LIST LATER_PACK
       (UNICODES as pyftsubset takes them: U+0020-007E,...)
"""
import fnmatch
import json
import os
import re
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


def compress(path):
    for tool in (['brotli', '-q', '11', '-f', '-k'], ['gzip', '-9', '-n', '-f', '-k']):
        if shutil.which(tool[0]):
            subprocess.run(tool + [path], check=True)


def write_json(path, value):
    with open(path, 'w', encoding='utf-8') as f:
        json.dump(value, f, ensure_ascii=False, separators=(',', ':'))


def pack_catalogs(found, out, catalogs):
    """Writes each well-formed catalog as its translations in the shared list's order (null where
    it has none); one the game could not read is copied as it is, for the game to report."""
    readable = {}
    for name, (path, data) in sorted(found.items()):
        if isinstance(data, dict) and isinstance(data.get('texts'), dict) and isinstance(data.get('name'), str):
            readable[name] = data
        else:
            shutil.copyfile(path, os.path.join(catalogs, name))
            compress(os.path.join(catalogs, name))
    english = sorted({key for data in readable.values() for key in data['texts']})
    if readable:
        os.makedirs(os.path.join(out, 'lang'), exist_ok=True)
        write_json(os.path.join(out, 'lang', 'english.json'), {'texts': english})
    for name, data in readable.items():
        listed = dict(data, texts=[data['texts'].get(key) for key in english])
        target = os.path.join(catalogs, name)
        write_json(target, listed)
        compress(target)


# Characters written in the code's own texts: as they are, or as \uXXXX escapes.
ESCAPE = re.compile(r'\\u([0-9A-Fa-f]{4})')


def code_characters(source):
    used = set()
    for folder, _, files in os.walk(source):
        for name in files:
            if name.endswith(('.cpp', '.hpp')):
                with open(os.path.join(folder, name), encoding='utf-8', errors='replace') as f:
                    text = f.read()
                used.update(ch for ch in text if ord(ch) > 0x7E)
                used.update(chr(int(code, 16)) for code in ESCAPE.findall(text))
    return used


def title_patterns(path):
    with open(path, encoding='utf-8') as f:
        return [line.strip() for line in f if line.strip() and not line.startswith('#')]


def write_later(files, path):
    """The files the title does not read, in one file: their list, then their bytes."""
    listed = [[name, len(data)] for name, data in files]
    with open(path, 'wb') as f:
        f.write(json.dumps(listed, separators=(',', ':')).encode() + b'\n')
        for _, data in files:
            f.write(data)
    compress(path)


def main():
    source, out, unicodes, catalogs, unicodes_out, code, title_list, later_pack = sys.argv[1:9]
    title = title_patterns(title_list)
    kept = list(ranges(unicodes))
    drawable = lambda ch: any(lo <= ord(ch) <= hi for lo, hi in kept) or ch in '\n\t'
    used = {chr(c) for c in range(0x20, 0x7F)} | {'\uFFFD'}
    faults = []
    found = {}
    for old in (out, catalogs):
        if os.path.isdir(old):
            shutil.rmtree(old)
    os.makedirs(catalogs, exist_ok=True)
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
                used.update(t)
                faults += [f'{path}: "{ch}" (U+{ord(ch):04X}) is not in the page\'s font' for ch in sorted(set(t)) if not drawable(ch)]
            if catalog:
                found[name] = (path, data)
                continue
            with open(target, 'w', encoding='utf-8') as f:
                f.write('\n'.join(line.lstrip(' \t') for line in text.split('\n')))
    pack_catalogs(found, out, catalogs)
    # Everything packed that the title does not read moves to the later file.
    later = []
    for folder, _, files in os.walk(out):
        for name in files:
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, out).replace(os.sep, '/')
            if not any(fnmatch.fnmatchcase(relative, p) for p in title):
                with open(path, 'rb') as f:
                    later.append((relative, f.read()))
                os.remove(path)
    write_later(sorted(later), later_pack)
    used |= code_characters(code)
    used -= {'\n', '\t', '\r'}
    with open(unicodes_out, 'w', encoding='ascii') as f:
        f.write('\n'.join(f'U+{ord(ch):04X}' for ch in sorted(used)) + '\n')
    if faults:
        print('\n'.join(faults), file=sys.stderr)
        sys.exit(1)


main()
