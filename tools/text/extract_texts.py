#!/usr/bin/env python3
"""Collects every English text the player sees into po/vorlans.pot, the translators' template,
and writes each translation po/<code>.po as the game reads it, data/lang/<code>.json.

Texts come from the data (interface texts, dialogue, tutorial hints) and from the code, where each
is marked Tr("..."). A text is its own key: the same English in two places is one entry with two
references. `{name}` places are filled by the game; the entry names them for the translator.

    tools/text/extract_texts.py            writes po/vorlans.pot and data/lang/
    tools/text/extract_texts.py --print    writes the template to standard output
"""
import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TEMPLATE = ROOT / "po" / "vorlans.pot"
CATALOGS = ROOT / "data" / "lang"
# Each language's name in itself, for the settings.
NAMES = {"de": "Deutsch", "es": "Español", "fr": "Français", "it": "Italiano", "pt": "Português",
         "pt_br": "Português (Brasil)", "nl": "Nederlands", "pl": "Polski", "sv": "Svenska", "da": "Dansk",
         "nb": "Norsk bokmål", "fi": "Suomi", "cs": "Čeština", "hu": "Magyar", "ro": "Română", "tr": "Türkçe"}

# Shown as they are in every language: the game's name and the seed pad's digits.
NOT_TRANSLATED = {"VORLANS"}
# Maps that only the tests play.
TEST_SCENES = {"TestBoard", "EventsTest", "EventsFinale", "Sandbox"}

HEADER = """# Texts of Vorlans, for translators.
# Written by tools/text/extract_texts.py; do not edit by hand.
#
#, fuzzy
msgid ""
msgstr ""
"Project-Id-Version: vorlans\\n"
"Language: \\n"
"MIME-Version: 1.0\\n"
"Content-Type: text/plain; charset=UTF-8\\n"
"Content-Transfer-Encoding: 8bit\\n"
"""

# What the game puts in each place, for the translator.
PLACES = {
    "attacker": "who struck, e.g. \"A highwayman\" (an entry of its own)",
    "where": "where, e.g. \"on The River\" or \"in the tutorial\" (entries of their own)",
    "map": "a map's name (an entry of its own) or \"Level 7\"",
    "level": "a number, or \"Level 7\" in a saved adventure's line",
    "turn": "a number",
    "seed": "a number of up to ten digits",
    "percent": "a whole number",
    "times": "a whole number",
    "str": "a strength, a number from 0 to 9",
    "after": "a strength, or \"falls\" (an entry of its own)",
    "fighter": "a class name from the forecast card (an entry of its own)",
    "cell": "a board cell, e.g. \"3,4\"",
    "setting": "\"On\", \"Off\", \"150%\" or \"2x\" (entries of their own)",
    "failed": "the sentence \"The game could not be saved.\" (an entry of its own)",
    "progress": "e.g. \"18% complete\" (an entry of its own)",
    "why": "the browser's own words, in English",
    "confirm": "the key or pad button that takes a tile or presses a button: \"Enter\" (an entry of its own) or \"A\"",
    "back": "the key or pad button that steps back: \"Escape\" (an entry of its own) or \"B\"",
    "jump": "the key or pad button that jumps the cursor to the next tile on offer: \"C\" or \"RB\"",
    "move": "what moves the cursor: \"the arrows\" or \"the d-pad\" (entries of their own)",
    "next": "the key or pad button that moves to the next button: \"Tab\" (an entry of its own) or \"Back\"",
    "takeback": "the key or pad button that takes a move back: \"Z\" or \"X\"",
    "intents": "the key or pad button that shows the intents: \"I\" or \"Y\"",
    "menu": "the key or pad button that opens the menu: \"Escape\" (an entry of its own) or \"Start\"",
}

PLACE = re.compile(r"(?<!\{)\{([A-Za-z_][A-Za-z0-9_]*)\}")


class Entry:
    def __init__(self, msgid, context=""):
        self.msgid = msgid
        self.context = context
        self.refs = []
        self.notes = {}  # what the text is -> the rooms it shows in

    def add(self, ref, note, room):
        if ref not in self.refs:
            self.refs.append(ref)
        if note:
            rooms = self.notes.setdefault(note, [])
            if room and room not in rooms:
                rooms.append(room)


class Texts:
    def __init__(self):
        self.entries = {}

    def add(self, msgid, ref, note="", context="", room=""):
        if not wanted(msgid):
            return
        key = (context, msgid)
        if key not in self.entries:
            self.entries[key] = Entry(msgid, context)
        self.entries[key].add(ref, note, room)


def wanted(text):
    if not text.strip() or text in NOT_TRANSLATED:
        return False
    # Numbers, arrows and marks alone are the same in every language; a percent sign is not (German
    # and Spanish set it apart from its number).
    return "%" in text or any(c.isalpha() for c in PLACE.sub("", text))


# ---- data --------------------------------------------------------------------------------------

def object_path(names):
    return " > ".join(n for n in names if n)


def walk_objects(objects, names, visit):
    for obj in objects or []:
        if not isinstance(obj, dict):
            continue
        here = names + [obj.get("name", "")]
        for comp in obj.get("components", []) or []:
            if isinstance(comp, dict):
                visit(comp, here)
        walk_objects(obj.get("children"), here, visit)


def speaker_note(step):
    who = step.get("say", "")
    if step.get("speaker") == "trigger":
        return f"spoken by {who}, a soldier stepping on a trigger tile"
    return f"spoken by {who}"


def collect_data(texts):
    data = ROOT / "data"
    files = sorted(data.glob("scenes/*.json")) + sorted((data / "resources").rglob("*.json"))
    for path in files:
        rel = path.relative_to(ROOT).as_posix()
        try:
            doc = json.loads(path.read_text(encoding="utf-8"))
        except (OSError, ValueError):
            continue
        room = path.name.split(".")[0]
        if room in TEST_SCENES:
            continue

        def visit(comp, names):
            kind = comp.get("type")
            where = object_path(names)
            if kind == "UiText" and isinstance(comp.get("text"), str):
                texts.add(comp["text"], rel, f"interface text at {where}" if where else "", room=room)
            elif kind == "MapScript":
                for trigger in comp.get("triggers", []) or []:
                    for step in trigger.get("do", []) or []:
                        if not isinstance(step, dict) or "say" not in step:
                            continue
                        texts.add(step["say"], rel, "a speaker's name, above the dialogue box", room=room)
                        for line in step.get("lines", []) or []:
                            texts.add(line, rel, f"dialogue {speaker_note(step)}, typed into the dialogue box",
                                      room=room)
            elif kind == "TutorialCoach":
                for field in ("Hints", "KeyHints", "WrongTapLines"):
                    for line in comp.get(field, []) or []:
                        texts.add(line, rel, "the Queen's tutorial hint, on the hint card", room=room)

        if isinstance(doc, dict):
            walk_objects(doc.get("objects"), [], visit)
            # A template is one object.
            if "components" in doc:
                walk_objects([doc], [], visit)


# ---- code --------------------------------------------------------------------------------------

LITERAL = r'"(?:[^"\\\n]|\\.)*"'
MARK = re.compile(r"\bTr\(\s*((?:" + LITERAL + r"\s*)+)\)")
NOTE = re.compile(r"//\s*Translators:\s*(.*)$")
ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'"}


def unquote(literals):
    out = []
    for lit in re.findall(LITERAL, literals):
        body = lit[1:-1]
        i = 0
        while i < len(body):
            c = body[i]
            if c == "\\" and i + 1 < len(body):
                nxt = body[i + 1]
                if nxt == "u" and i + 5 < len(body):
                    out.append(chr(int(body[i + 2:i + 6], 16)))
                    i += 6
                    continue
                out.append(ESCAPES.get(nxt, nxt))
                i += 2
                continue
            out.append(c)
            i += 1
    return "".join(out)


def collect_code(texts):
    for path in sorted((ROOT / "src").rglob("*")):
        if path.suffix not in (".cpp", ".hpp"):
            continue
        rel = path.relative_to(ROOT).as_posix()
        source = path.read_text(encoding="utf-8")
        lines = source.split("\n")
        # A "// Translators: ..." comment is passed on with every text marked after it, up to the
        # next blank line or the end of the table it opens.
        notes, note = [], ""
        for text in lines:
            n = NOTE.search(text)
            if n:
                note = n.group(1).strip()
            elif not text.strip() or text.strip().startswith("};"):
                note = ""
            notes.append(note)
        for m in MARK.finditer(source):
            line = source.count("\n", 0, m.start())
            texts.add(unquote(m.group(1)), rel, notes[line])


# ---- the browser page ---------------------------------------------------------------------------

PAGE = "src/platform/web/page/index.html"
PAGE_MARKS = [re.compile(r"\btr\('((?:[^'\\]|\\.)*)'\)"), re.compile(r"<[^>]*\bdata-tr\b[^>]*>([^<]+)<")]


def page_texts():
    source = (ROOT / PAGE).read_text(encoding="utf-8")
    return [m.group(1) for mark in PAGE_MARKS for m in mark.finditer(source)]


def collect_page(texts):
    for text in page_texts():
        texts.add(text, PAGE, "the browser page, before the game has started or after it stopped")


PAGE_TABLE = re.compile(r"/\*texts\*/.*?/\*texts\*/", re.S)


def write_page(catalogs):
    """The page's texts in every language, into the page itself: it shows them before the game
    (and its catalogs) has loaded."""
    page = ROOT / PAGE
    source = page.read_text(encoding="utf-8")
    wanted = set(page_texts())
    table = {code: {k: v for k, v in texts.items() if k in wanted} for code, texts in catalogs.items()}
    written = "/*texts*/" + json.dumps(table, ensure_ascii=False, sort_keys=True, separators=(",", ":")) + "/*texts*/"
    updated = PAGE_TABLE.sub(lambda _: written, source, count=1)
    if updated != source:
        page.write_text(updated, encoding="utf-8")


# ---- the template ------------------------------------------------------------------------------

def po_string(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
    parts = escaped.split("\n")
    pieces = [p + "\\n" for p in parts[:-1]] + ([parts[-1]] if parts[-1] else [])
    if len(pieces) <= 1:
        return '"' + (pieces[0] if pieces else "") + '"'
    return '""\n' + "\n".join('"' + p + '"' for p in pieces)


def write(texts):
    out = [HEADER]
    for entry in texts.entries.values():
        block = []
        for note, rooms in entry.notes.items():
            block.append("#. " + note + (" (" + ", ".join(rooms) + ")" if rooms else ""))
        places = sorted(set(PLACE.findall(entry.msgid)))
        if places:
            for p in places:
                block.append("#. {" + p + "}: " + PLACES.get(p, "filled in by the game"))
        for ref in entry.refs:
            block.append("#: " + ref)
        if places:
            block.append("#, python-brace-format")
        if entry.context:
            block.append("msgctxt " + po_string(entry.context))
        block.append("msgid " + po_string(entry.msgid))
        block.append('msgstr ""')
        out.append("\n".join(block) + "\n")
    return "\n".join(out)


# ---- the catalogs -------------------------------------------------------------------------------

def read_po(path):
    """The entries of a .po file: dicts of msgctxt, msgid, msgstr (a list), flags, obsolete."""
    entries, entry, field = [], None, None

    def finish():
        if entry is not None and "msgid" in entry:
            entries.append(entry)

    for number, raw in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        line = raw.strip()
        obsolete = line.startswith("#~")
        if obsolete:
            line = line[2:].strip()
        if not line:
            continue
        if line.startswith("#") and not obsolete:
            if entry is not None and "msgid" in entry:
                finish()
                entry, field = None, None
            if entry is None:
                entry = {"flags": set(), "msgstr": {}, "obsolete": False, "line": number}
            if line.startswith("#,"):
                entry["flags"].update(f.strip() for f in line[2:].split(","))
            continue
        keyword, _, rest = line.partition(" ")
        if line.startswith('"'):
            if field is None:
                raise ValueError(f"{path.name}:{number}: a string outside an entry")
            value = unescape(line, path, number)
            if isinstance(field, tuple):
                entry["msgstr"][field[1]] += value
            else:
                entry[field] += value
            continue
        # msgctxt or msgid opens the next entry once this one has its msgid.
        if keyword in ("msgctxt", "msgid") and entry is not None and "msgid" in entry:
            finish()
            entry = None
        if entry is None:
            entry = {"flags": set(), "msgstr": {}, "obsolete": False, "line": number}
        entry["obsolete"] = entry["obsolete"] or obsolete
        if keyword in ("msgctxt", "msgid", "msgid_plural"):
            entry[keyword] = unescape(rest, path, number)
            field = keyword
        elif keyword == "msgstr":
            entry["msgstr"][0] = unescape(rest, path, number)
            field = ("msgstr", 0)
        elif keyword.startswith("msgstr["):
            index = int(keyword[7:-1])
            entry["msgstr"][index] = unescape(rest, path, number)
            field = ("msgstr", index)
        else:
            raise ValueError(f"{path.name}:{number}: not a .po line: {raw[:40]}")
    finish()
    return entries


def unescape(quoted, path, number):
    quoted = quoted.strip()
    if len(quoted) < 2 or quoted[0] != '"' or quoted[-1] != '"':
        raise ValueError(f"{path.name}:{number}: expected a quoted string")
    out, i, body = [], 0, quoted[1:-1]
    while i < len(body):
        c = body[i]
        if c == "\\" and i + 1 < len(body):
            out.append(ESCAPES.get(body[i + 1], body[i + 1]))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def header_field(entries, name):
    for e in entries:
        if e["msgid"] == "" and "msgctxt" not in e:
            for line in e["msgstr"].get(0, "").split("\n"):
                key, _, value = line.partition(":")
                if key.strip().lower() == name.lower():
                    return value.strip()
    return ""


def write_catalogs():
    """data/lang/<code>.json for every po/<code>.po: its translated, current entries only."""
    CATALOGS.mkdir(parents=True, exist_ok=True)
    languages = []
    written = set()
    catalogs = {}
    for path in sorted((ROOT / "po").glob("*.po")):
        code = path.stem.lower().replace("-", "_")
        if not re.fullmatch(r"[a-z]{2,3}(_[a-z]{2,4})?", code):
            continue
        entries = read_po(path)
        texts = {}
        for e in entries:
            shown = e["msgstr"].get(0, "")
            if e["msgid"] == "" or e["obsolete"] or "fuzzy" in e["flags"] or not shown:
                continue
            key = e["msgid"] if "msgctxt" not in e else e["msgctxt"] + "\u0004" + e["msgid"]
            texts[key] = shown
        name = NAMES.get(code, code)
        doc = {"language": code, "name": name, "texts": texts}
        out = CATALOGS / f"{code}.json"
        out.write_text(json.dumps(doc, ensure_ascii=False, indent=0, sort_keys=True) + "\n", encoding="utf-8")
        written.add(out.name)
        languages.append({"code": code, "name": name})
        catalogs[code] = texts
    for stale in CATALOGS.glob("*.json"):
        if stale.name not in written and stale.name != "languages.json":
            stale.unlink()
    (CATALOGS / "languages.json").write_text(
        json.dumps({"languages": languages}, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    write_page(catalogs)
    return languages


def main():
    texts = Texts()
    collect_data(texts)
    collect_code(texts)
    collect_page(texts)
    template = write(texts)
    if "--print" in sys.argv[1:]:
        sys.stdout.write(template)
        return
    TEMPLATE.parent.mkdir(exist_ok=True)
    TEMPLATE.write_text(template, encoding="utf-8")
    print(f"{TEMPLATE.relative_to(ROOT)}: {len(texts.entries)} texts")
    for language in write_catalogs():
        print(f"data/lang/{language['code']}.json: {language['name']}")


if __name__ == "__main__":
    main()
