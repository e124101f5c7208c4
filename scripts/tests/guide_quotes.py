#!/usr/bin/env python3
"""The texts the user's guide quotes from the screen, checked against the programs' own texts.

The guide's convention: every text the programs show (a window caption, a menu item, a button,
a label, a message, a name of the demo) stands in double quotes exactly as the screen shows it,
without the mnemonic's "&" and the accelerator after a tab; a menu path quotes each item,
"Edit" > "Comm Settings...". A variable part of a message stands as <word>: "Save Changes to
<path>?". File names, commands, patterns, and an example of a text the program puts together
from names only (a panel's title) go in `code`, and what sits in code is not checked.

Each quote must be a string literal of the programs' sources (the editor, the control program,
the wizard, the platform, their libraries, and the tools that make the demo), a line of one, or,
for a long message, a part of one. Run as a test: exits non-zero and lists each quote that no
source holds. `--list` prints every quote with the page that holds it.
"""
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
GUIDE = os.path.join(ROOT, "docs", "guide")

# Where the programs' texts live. Tests are left out: a text only a test holds is on no screen.
SOURCES = ["editor", "control", "wizard", "platform", "common", "engine", "enginehost", "comms",
           "tools/demodb", "tools/routersvc"]
SOURCE_ENDINGS = (".cpp", ".h", ".rc", ".ini", ".prf")

# A quote at least this long may be a part of a longer message (a box of several sentences);
# a shorter one must be a whole text or a whole line of one.
PART_OF_MESSAGE = 24

# A variable part of a text: printf's conversions in a source, <word> on a page.
HOLE = "\x00"
PRINTF = re.compile(r"%(?:\d+\$)?[-+ #0]*\d*(?:\.\d+)?(?:hh|h|ll|l|L|z|j|t|I64)?[diouxXeEfgGcsSp]|%\d")
PLACEHOLDER = re.compile(r"<[^<>\s][^<>]*>")

LITERAL = re.compile(r'(?:u8|L|u|U)?"((?:\\.|[^"\\\n])*)"')
ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "\\": "\\", '"': '"', "'": "'", "0": ""}


def unescape(body):
    return re.sub(r"\\(x[0-9a-fA-F]{1,2}|.)",
                  lambda m: chr(int(m.group(1)[1:], 16)) if m.group(1)[0] == "x" else ESCAPES.get(m.group(1), m.group(1)),
                  body)


def screen_text(text):
    """The text as the screen shows it: no mnemonic "&", nothing after a tab."""
    text = text.split("\t", 1)[0]
    text = re.sub(r"&(.)", lambda m: m.group(1), text)
    return text.strip()


def source_texts(root=ROOT):
    """(set of whole texts and lines, list of long texts) of every literal of the sources."""
    whole = set()
    longer = []
    for top in SOURCES:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = [d for d in dirs if d != "tests" and d != "testing"]
            for name in files:
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                    text = f.read()
                # Adjacent literals are one text to the compiler.
                for run in re.finditer(r'(?:(?:u8|L|u|U)?"(?:\\.|[^"\\\n])*"\s*)+', text):
                    body = "".join(unescape(m.group(1)) for m in LITERAL.finditer(run.group(0)))
                    body = PRINTF.sub(HOLE, body)
                    for piece in [body] + body.replace("\r", "\n").split("\n"):
                        # A caption shows "&" as it stands; a menu item or a button makes it a mnemonic.
                        for shown in (screen_text(piece), piece.split("\t", 1)[0].strip()):
                            if shown:
                                whole.add(shown)
                    if len(body) >= PART_OF_MESSAGE:
                        longer.append(re.sub(r"\s+", " ", body.replace("&", "")))
                # Texts of ini and profile files stand unquoted after "=".
                if name.endswith((".ini", ".prf")):
                    for m in re.finditer(r"^[^=;\n]+=(.+)$", text, re.M):
                        whole.add(screen_text(m.group(1)))
    return whole, longer


def without_code(text):
    text = re.sub(r"```.*?```", " ", text, flags=re.S)
    return re.sub(r"`[^`\n]*`", " ", text)


def page_quotes(guide=GUIDE):
    """[(page, line number, quote)] of every double-quoted text of the guide."""
    found = []
    for name in sorted(os.listdir(guide)):
        if not name.endswith(".md"):
            continue
        with open(os.path.join(guide, name), encoding="utf-8") as f:
            text = without_code(f.read())
        # A quote may run over a line break of the page.
        for m in re.finditer(r'"([^"]+)"', text):
            found.append((name, text.count("\n", 0, m.start()) + 1, re.sub(r"\s+", " ", m.group(1))))
    return found


def holds(quote, whole, longer):
    wanted = PLACEHOLDER.sub(HOLE, quote).strip()
    if wanted in whole:
        return True
    if HOLE in wanted:
        # A text with a variable part: a format of the sources, or a text the program puts
        # together, each fixed part of which a source holds.
        pattern = re.compile("^" + ".+".join(re.escape(p) for p in wanted.split(HOLE)) + "$")
        if any(pattern.match(t) for t in whole):
            return True
        parts = [p.strip(" -:,") for p in wanted.split(HOLE) if len(p.strip(" -:,")) >= 4]
        texts = list(whole) + longer
        return bool(parts) and all(any(p in t for t in texts) for p in parts)
    if len(wanted) >= PART_OF_MESSAGE:
        flat = re.sub(r"\s+", " ", wanted)
        return any(flat in t for t in longer)
    return False


def problems(root=ROOT, guide=GUIDE):
    whole, longer = source_texts(root)
    return [f"{page}:{line}: \"{quote}\" is in no program's texts"
            for page, line, quote in page_quotes(guide) if not holds(quote, whole, longer)]


def main():
    if "--list" in sys.argv:
        for page, line, quote in page_quotes():
            print(f"{page}:{line}: {quote}")
        return 0
    found = problems()
    for p in found:
        print(p)
    print(f"{len(page_quotes())} quotes in the guide, {len(found)} not in the programs' texts")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
