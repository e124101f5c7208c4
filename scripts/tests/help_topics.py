#!/usr/bin/env python3
"""The help topics the programs open, and the guide's topic map.

Every help topic number a window of the editor (help file "sadira"), the control program or
the wizard (help file "Pellum") opens must have a line in docs/guide/topics.map, and the page
it names must exist with the section it names. The topics are those the sources name and,
with `--program PATH` (the editor's help journey), those the editor asks as it runs: the
program presses F1 on every page of every sheet the demo opens and writes each topic it
asked. Run as a test: exits non-zero and lists what is missing. `--list` prints every topic
found with the files (or windows) that open it.

It then checks that every text a guide page quotes from the screen is one of the programs'
texts (guide_quotes.py beside it).
"""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import guide_quotes  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
GUIDE = os.path.join(ROOT, "docs", "guide")

# Which help file a folder's windows open.
HELP_FILES = {"editor": "sadira", "control": "Pellum", "wizard": "Pellum"}

# Numbers that stand where a topic is found but are none (file, number: why).
NOT_TOPICS = {
    ("editor/ui/devicecomm/NX_CommSettingMain.cpp", 1000): "the host list's id range beside the topic",
}

# Statements that name a topic: an initialised name with "Help" in it (a constant, a
# member, a table), a call that opens or sets one, a function that answers one.
NAMED = re.compile(r"\b(?:\w*Topic\w*|\w*[Hh]elp(?:Context|Id|ID)\w*|\w*Help)(?:\[[^\]]*\])?\s*(?:=\s*|\{)(?=[^;]*\d)")
CALLS = re.compile(r"\b(?:HtmlHelp|OpenHelpTopic|SetHelpTopic|SetHelpContext|WinHelp)\s*\(")
DIALOG = re.compile(r"\bCHelpTopicDialog\s*\(")
ANSWER = re.compile(r"\b\w*Help(?:Topic|Context)\w*\s*\([^)]*\)\s*const\s*(?:override\s*)?\{")


def balanced(text, start, open_ch, close_ch):
    """The text from start (just past an opening bracket) to its closing bracket."""
    depth = 1
    i = start
    while i < len(text) and depth:
        if text[i] == open_ch:
            depth += 1
        elif text[i] == close_ch:
            depth -= 1
        i += 1
    return text[start:i - 1]


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"//[^\n]*", " ", text)
    return re.sub(r'"(?:\\.|[^"\\])*"', '""', text)


def numbers(fragment):
    fragment = re.sub(r"\b(?:HH_|IDC_|IDD_|ID_)\w+", " ", fragment)
    # Subscripts and comparisons choose a topic; they are none.
    fragment = re.sub(r"\[[^\]]*\]", " ", fragment)
    fragment = re.sub(r"(?:[<>]=?|[=!]=)\s*\d+", " ", fragment)
    return [int(n) for n in re.findall(r"(?<![\w.])\d+(?![\w.])", fragment)]


def topics_in(text):
    found = []
    for m in NAMED.finditer(text):
        end = text.find(";", m.end())
        found += numbers(text[m.end():end])
    for m in CALLS.finditer(text):
        found += numbers(balanced(text, m.end(), "(", ")"))
    for m in DIALOG.finditer(text):
        args = balanced(text, m.end(), "(", ")")
        last = args.rsplit(",", 1)[-1]
        found += numbers(last)
    for m in ANSWER.finditer(text):
        body = balanced(text, m.end(), "{", "}")
        for r in re.finditer(r"\breturn\b([^;]*);|=\s*(\{[^}]*\})", body):
            found += numbers(r.group(1) or r.group(2))
    return found


def code_topics():
    """{(help file, topic): [files]} of every topic the programs' sources open."""
    result = {}
    for top, help_file in HELP_FILES.items():
        for folder, dirs, files in os.walk(os.path.join(ROOT, top)):
            dirs[:] = [d for d in dirs if d != "tests" and d != "resources"]
            for name in files:
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, ROOT)
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = strip_comments(f.read())
                for n in topics_in(text):
                    if (rel, n) in NOT_TOPICS:
                        continue
                    result.setdefault((help_file, n), set()).add(rel)
    return result


def asked_topics(program):
    """{(help file, topic): [windows]} of the topics the program asked, and the problems of its run."""
    result, problems = {}, []
    with tempfile.TemporaryDirectory(prefix="help-topics-") as folder:
        asked = os.path.join(folder, "asked.txt")
        env = dict(os.environ, VT_HELP_TOPICS_ASKED=asked)
        env.setdefault("QT_QPA_PLATFORM", "offscreen")
        run = subprocess.run([program], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                             text=True, errors="replace", timeout=840)
        if run.returncode != 0:
            tail = "\n".join(run.stdout.splitlines()[-40:])
            problems.append(f"{os.path.basename(program)} failed ({run.returncode}):\n{tail}")
        if not os.path.exists(asked):
            problems.append(f"{os.path.basename(program)} wrote no topics")
            return result, problems
        with open(asked, encoding="utf-8", errors="replace") as f:
            for line in f:
                parts = line.rstrip("\n").split(" ", 2)
                if len(parts) < 3 or not parts[1].isdigit():
                    continue
                result.setdefault((parts[0], int(parts[1])), set()).add(parts[2])
    if not result:
        problems.append(f"{os.path.basename(program)} asked no topics")
    return result, problems


def read_map():
    """{(help file, topic, form): (page, section)} of docs/guide/topics.map; form is the dialog
    or form a line "<topic>/<form>" gives the topic's place in, 0 for the topic's own line."""
    entries = {}
    with open(os.path.join(GUIDE, "topics.map"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = line.split(None, 3)
            topic, _, form = parts[1].partition("/")
            entries[(parts[0].lower(), int(topic), int(form or 0))] = (parts[2], parts[3] if len(parts) > 3 else "")
    return entries


def headings(page):
    with open(os.path.join(GUIDE, page), encoding="utf-8") as f:
        return [l.lstrip("#").strip() for l in f if l.startswith("#")]


def main():
    topics = code_topics()
    problems = []
    if "--program" in sys.argv:
        asked, problems = asked_topics(sys.argv[sys.argv.index("--program") + 1])
        for key, windows in asked.items():
            topics.setdefault(key, set()).update(windows)
    if "--list" in sys.argv:
        for (help_file, n), files in sorted(topics.items()):
            print(help_file, n, " ".join(sorted(files)))
        return 0
    entries = read_map()
    mapped = {(help_file, n) for help_file, n, _ in entries}
    for (help_file, n), files in sorted(topics.items()):
        if (help_file.lower(), n) not in mapped:
            problems.append(f"{help_file} topic {n} (opened in {', '.join(sorted(files))}) has no line in topics.map")
            continue
    for (help_file, n, form), (page, section) in sorted(entries.items()):
        name = f"{help_file} topic {n}" + (f" asked from {form}" if form else "")
        if not os.path.exists(os.path.join(GUIDE, page)):
            problems.append(f"{name}: page {page} does not exist")
        elif section and section not in headings(page):
            problems.append(f"{name}: {page} has no section \"{section}\"")
    quotes = guide_quotes.problems()
    problems += quotes
    for p in problems:
        print(p)
    print(f"{len(topics)} topics in the code, {len(entries)} lines in topics.map, "
          f"{len(guide_quotes.page_quotes())} quotes in the guide, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
