#!/usr/bin/env python3
"""Checks every translation po/<code>.po against the template po/vorlans.pot:

- msgfmt's own checks (the file's form, its header, and each {place} kept: python-brace-format);
- complete: every text of the template translated, none fuzzy;
- current: no entry for a text the game no longer has (obsolete "#~" entries too);
- the same {places} in the translation as in the English;
- every character drawable by the browser page's font (src/platform/web/font-chars.txt; the
  desktop's font is checked by the test suite's GlyphCoverageTest).

    tools/text/check_catalogs.py [po/de.po ...]

Exit status 0 when every catalog passes. Each fault is one line: file:line: what.
"""
import shutil
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import extract_texts  # noqa: E402

ROOT = extract_texts.ROOT
FONT_CHARS = ROOT / "src" / "platform" / "web" / "font-chars.txt"


def font_ranges():
    for line in FONT_CHARS.read_text(encoding="utf-8").split("\n"):
        if not line.startswith("U+"):
            continue
        for part in line.strip().split(","):
            first, _, last = part.replace("U+", "").partition("-")
            yield int(first, 16), int(last or first, 16)


def key(entry):
    return (entry.get("msgctxt", ""), entry["msgid"])


def check(path, template, ranges):
    faults = []
    rel = path.relative_to(ROOT) if path.is_relative_to(ROOT) else path
    if shutil.which("msgfmt") is None:
        faults.append(f"{rel}: msgfmt not found (Debian's gettext package)")
    else:
        run = subprocess.run(["msgfmt", "--check-format", "-c", "-o", "/dev/null", str(path)],
                             capture_output=True, text=True, check=False)
        if run.returncode != 0:
            faults += [line for line in run.stderr.splitlines() if line.strip()]
    try:
        entries = extract_texts.read_po(path)
    except (OSError, ValueError) as e:
        return faults + [f"{rel}: {e}"]
    wanted = {key(e): e for e in template if e["msgid"]}
    seen = set()
    for e in entries:
        if not e["msgid"]:
            continue
        where = f"{rel}:{e['line']}"
        k = key(e)
        if e["obsolete"]:
            faults.append(f"{where}: an obsolete entry (#~) for \"{e['msgid'][:50]}\": "
                          "remove it (msgattrib --no-obsolete)")
            continue
        if k not in wanted:
            faults.append(f"{where}: \"{e['msgid'][:50]}\" is no longer a text of the game")
            continue
        seen.add(k)
        shown = e["msgstr"].get(0, "")
        if "fuzzy" in e["flags"]:
            faults.append(f"{where}: fuzzy: \"{e['msgid'][:50]}\"")
        elif not shown:
            faults.append(f"{where}: not translated: \"{e['msgid'][:50]}\"")
            continue
        places = sorted(extract_texts.PLACE.findall(e["msgid"]))
        if sorted(extract_texts.PLACE.findall(shown)) != places:
            faults.append(f"{where}: the places {places} of \"{e['msgid'][:50]}\" differ in its translation")
        for ch in sorted(set(shown)):
            if ch not in "\n\t" and not any(lo <= ord(ch) <= hi for lo, hi in ranges):
                faults.append(f"{where}: \"{ch}\" (U+{ord(ch):04X}) is not in the page's font")
    for k, e in wanted.items():
        if k not in seen:
            faults.append(f"{rel}: missing: \"{e['msgid'][:50]}\" (msgmerge --update {rel} po/vorlans.pot)")
    return faults


def main():
    template = extract_texts.read_po(extract_texts.TEMPLATE)
    ranges = list(font_ranges())
    paths = [Path(p).resolve() for p in sys.argv[1:]] or sorted((ROOT / "po").glob("*.po"))
    total = 0
    for path in paths:
        faults = check(path, template, ranges)
        for fault in faults:
            print(fault)
        total += len(faults)
        if not faults:
            print(f"{path.name}: complete")
    return 1 if total else 0


if __name__ == "__main__":
    sys.exit(main())
