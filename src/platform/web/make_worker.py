#!/usr/bin/env python3
"""Writes the page's service worker (sw.js) into the built page: the list of the page's files
with the SHA-256 of each, and the build's name made from them all.

usage: make_worker.py PAGE_DIR TEMPLATE
"""
import hashlib
import json
import os
import sys

# Every file the page loads, or a phone's home screen asks for.
FILES = ['index.html', 'vorlans.js', 'vorlans.wasm', 'vorlans.data', 'vorlans-later.pack', 'manifest.webmanifest',
         'icon.svg', 'icon-256.png', 'icon-128.png', 'icon-64.png']


def main():
    page, template = sys.argv[1:3]
    files = {}
    # The catalogs, fetched by the page on their own.
    lang = os.path.join(page, 'lang')
    catalogs = sorted('lang/' + n for n in os.listdir(lang) if n.endswith('.json')) if os.path.isdir(lang) else []
    for name in FILES + catalogs:
        with open(os.path.join(page, name), 'rb') as f:
            files[name] = hashlib.sha256(f.read()).hexdigest()
    build = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:16]
    with open(template, encoding='utf-8') as f:
        text = f.read()
    text = text.replace("'@BUILD@'", json.dumps(build)).replace('@FILES@', json.dumps(files, indent=2))
    with open(os.path.join(page, 'sw.js'), 'w', encoding='utf-8') as f:
        f.write(text)


main()
