#!/usr/bin/env python3
"""Checks of the text tables and of the texts the program shows.

  textcheck.py tables  --texts DIR --sources DIR [--keys FILE]
      both tables parse (UTF-8, number<TAB>text, unique ascending numbers) and every text keeps the
      length and character rules; function-key labels get the shorter limit.
  textcheck.py scan    --texts DIR --sources DIR
      every text number that the sources pass to a text-taking call has a text in its table.
  textcheck.py screens --orx FILE --examples DIR | --dump FILE...
      every headless script under DIR (or every given screen dump) shows no missing text.

Exit codes: 0 passed, 1 findings (each printed as file:line: message), 77 skipped.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

APP_TABLE = 15700
PLATFORM_TABLE = 0
TABLE_FILES = {APP_TABLE: "15700.txt", PLATFORM_TABLE: "platform.txt"}
EMPTY_TEXT = 65535

KEY_LABEL_LIMIT = 7  # six labels fit one 80-column key bar
TEXT_LIMIT = 40  # one line of a 320-pixel controller screen

# The calls that take text numbers: name -> (table, argument positions, function-key label).
# A table of None means the table is the call's first argument and the number its second.
# Later calls that take a text number are added here, and only here.
TEXT_CALLS = {
    "setFunctionKey": (APP_TABLE, [1], True),
    "getAppText": (APP_TABLE, [0], False),
    "assignAppText": (APP_TABLE, [1], False),
    "appTextToStdString": (APP_TABLE, [0], False),
    "appendAppText": (APP_TABLE, [0], False),
    "formatTextString": (APP_TABLE, [0], False),
    "formatTextValue": (APP_TABLE, [0], False),
    "formatTextText": (APP_TABLE, [0, 1], False),
    "formatTextPair": (APP_TABLE, [0, 1], False),
    "formatDashedText": (APP_TABLE, [0], False),
    "formatBracketText": (APP_TABLE, [0], False),
    "CMessageDialog": (APP_TABLE, [3], False),
    "AddEntry": (APP_TABLE, [1], False),  # menu entries: index, text number
    "byStationingMode": (APP_TABLE, [0, 1], False),  # label provider: texts of modes 0 and 1
    "byAxisMode": (APP_TABLE, [0, 1], False),
    "textOfMode": (APP_TABLE, [1, 2], False),
    "ensureValueLine": (APP_TABLE, [2], False),  # measurement pages: line, kind, label text
    "setMessageKey": (APP_TABLE, [2], True),  # a message box's key: box, key, text
    "buildApplicationMenu": (APP_TABLE, [0], False),  # an application menu: its title text
    "StringC": (None, [0, 1], False),
    "HAL_GetText": (None, [0, 1], False),
}

# Calls whose name is too common to scan everywhere: (file name, call) -> as above.
FILE_TEXT_CALLS = {
    ("ORX_DlgInfo.cpp", "addLine"): (APP_TABLE, [0], False),  # the label of an information line
}

# Constants the sources take from the platform's headers.
PLATFORM_CONSTANTS = {"HAL_EMPTY_TEXT": EMPTY_TEXT, "PLATFORM_TEXTS": PLATFORM_TABLE}


class Findings:
    def __init__(self):
        self.items = []

    def add(self, where, line, message):
        self.items.append("%s:%d: %s" % (where, line, message))

    def report(self, passed_message):
        for item in self.items:
            print(item)
        if self.items:
            print("%d finding(s)" % len(self.items))
            return 1
        print(passed_message)
        return 0


# ---------------------------------------------------------------- tables


def unescape(text):
    return re.sub(r"\\([nt\\])", lambda m: {"n": "\n", "t": "\t", "\\": "\\"}[m.group(1)], text)


def read_table(path, findings):
    """Returns {number: (line, text)}; every malformed line is a finding."""
    entries = {}
    last = -1
    with open(path, "rb") as f:
        raw_lines = f.read().split(b"\n")
    for index, raw in enumerate(raw_lines, start=1):
        if index == 1 and raw.startswith(b"\xef\xbb\xbf"):
            raw = raw[3:]
        raw = raw.rstrip(b"\r")
        try:
            line = raw.decode("utf-8")
        except UnicodeDecodeError as error:
            findings.add(path, index, "invalid UTF-8 at byte %d" % error.start)
            continue
        if not line.strip() or line.startswith("#"):
            continue
        number_text, tab, text = line.partition("\t")
        if not tab:
            findings.add(path, index, "no tab between number and text")
            continue
        if not re.fullmatch(r"[0-9]+", number_text):
            findings.add(path, index, "'%s' is not a text number" % number_text)
            continue
        number = int(number_text)
        if number in entries:
            findings.add(path, index, "number %d already given in line %d" % (number, entries[number][0]))
            continue
        if number < last:
            findings.add(path, index, "number %d after %d: numbers must ascend" % (number, last))
        last = number
        entries[number] = (index, unescape(text))
    return entries


def check_text(path, line, number, text, key, findings):
    limit = KEY_LABEL_LIMIT if key else TEXT_LIMIT
    what = "function-key label" if key else "text"
    if not text.strip():
        findings.add(path, line, "text %d is empty" % number)
    if len(text) > limit:
        findings.add(path, line, "%s %d has %d characters, at most %d" % (what, number, len(text), limit))
    if "%" in text:
        findings.add(path, line, "text %d holds '%%'" % number)
    if "\t" in text or "\n" in text:
        findings.add(path, line, "text %d holds a tab or a line feed" % number)
    if text.rstrip().endswith(":"):
        findings.add(path, line, "text %d ends with a colon" % number)
    if text != text.strip():
        findings.add(path, line, "text %d starts or ends with a blank" % number)
    if any(ord(c) < 0x20 for c in text):
        findings.add(path, line, "text %d holds a control character" % number)


def read_key_list(path):
    keys = set()
    if path:
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.split("#", 1)[0].strip()
                if line:
                    keys.add(int(line))
    return keys


def run_tables(args):
    findings = Findings()
    keys = read_key_list(args.keys)
    if args.sources:
        for use in scan_sources(args.sources):
            if use.key and use.table == APP_TABLE:
                keys.add(use.number)
    counts = []
    for table, name in sorted(TABLE_FILES.items(), reverse=True):
        path = os.path.join(args.texts, name)
        if not os.path.exists(path):
            findings.add(path, 0, "table %d is missing" % table)
            continue
        entries = read_table(path, findings)
        for number, (line, text) in sorted(entries.items()):
            check_text(path, line, number, text, table == APP_TABLE and number in keys, findings)
        counts.append("%s: %d texts" % (name, len(entries)))
    return findings.report("tables pass (%s)" % ", ".join(counts))


# ---------------------------------------------------------------- source scan


class Use:
    def __init__(self, path, line, call, table, number, key):
        self.path, self.line, self.call = path, line, call
        self.table, self.number, self.key = table, number, key


def blank_out(source):
    """Comments and the contents of string and character literals become blanks; lines stay."""
    out = []
    i, n = 0, len(source)
    while i < n:
        c = source[i]
        if source.startswith("//", i):
            j = source.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif source.startswith("/*", i):
            j = source.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", source[i:j]))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and source[j] != c and source[j] != "\n":
                j += 2 if source[j] == "\\" else 1
            out.append(c + " " * (min(j, n) - i - 1) + (c if j < n else ""))
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def source_files(folder):
    for root, _, files in os.walk(folder):
        for name in sorted(files):
            if name.endswith((".cpp", ".h", ".hpp", ".cc")):
                yield os.path.join(root, name)


def constants_of(texts):
    """Integer constants defined in the sources: constexpr/const ints, #defines, enumerators."""
    constants = dict(PLATFORM_CONSTANTS)
    pattern_const = re.compile(
        r"\b(?:constexpr|const)\s+(?:static\s+)?(?:unsigned\s+|signed\s+)?"
        r"(?:int|short|long|std::u?int\d+_t|u?int\d+_t|TXT_TOKEN)\s+(\w+)\s*(?:=\s*|\{\s*)(\d+)\s*\}?\s*;")
    pattern_define = re.compile(r"^\s*#\s*define\s+(\w+)\s+\(?(\d+)\)?\s*$", re.M)
    pattern_enum = re.compile(r"\benum\b[^{;]*\{([^}]*)\}")
    for text in texts:
        for name, value in pattern_const.findall(text) + pattern_define.findall(text):
            constants[name] = int(value)
        for body in pattern_enum.findall(text):
            for name, value in re.findall(r"(\w+)\s*=\s*(\d+)", body):
                constants[name] = int(value)
    return constants


def split_arguments(text, start):
    """The arguments of the call whose '(' is at start, split at top-level commas, or None."""
    depth, args, current = 0, [], start + 1
    i = start
    while i < len(text):
        c = text[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                args.append(text[current:i])
                return args
        elif c == "," and depth == 1:
            args.append(text[current:i])
            current = i + 1
        elif c == ";" and depth >= 1:
            return None
        i += 1
    return None


def resolve(argument, constants):
    argument = argument.strip()
    while argument.startswith("(") and argument.endswith(")"):
        argument = argument[1:-1].strip()
    if re.fullmatch(r"[0-9]+", argument):
        return int(argument)
    if re.fullmatch(r"(?:\w+::)*\w+", argument):
        return constants.get(argument.split("::")[-1])
    return None


def scan_sources(folder):
    files = {path: blank_out(open(path, encoding="utf-8", errors="replace").read())
             for path in source_files(folder)}
    constants = constants_of(files.values())
    uses = []
    for path, text in files.items():
        calls = dict(TEXT_CALLS)
        for (file_name, call), rule in FILE_TEXT_CALLS.items():
            if os.path.basename(path) == file_name:
                calls[call] = rule
        pattern = re.compile(r"(?<![\w.])(?:\w+::)*(%s)\s*\(" % "|".join(map(re.escape, calls)))
        for match in pattern.finditer(text):
            call = match.group(1)
            args = split_arguments(text, match.end() - 1)
            if args is None:
                continue
            table, positions, key = calls[call]
            if table is None:
                if len(args) != 2:
                    continue  # a plain string, not a text lookup
                table = resolve(args[0], constants)
                if table is None:
                    continue
                positions = [1]
            line = text.count("\n", 0, match.start()) + 1
            for position in positions:
                if position < len(args):
                    number = resolve(args[position], constants)
                    if number is not None:
                        uses.append(Use(path, line, call, table, number, key))
    return uses


def run_scan(args):
    findings = Findings()
    tables = {}
    for table, name in TABLE_FILES.items():
        path = os.path.join(args.texts, name)
        tables[table] = read_table(path, Findings()) if os.path.exists(path) else {}
    uses = scan_sources(args.sources)
    for use in uses:
        if use.number == EMPTY_TEXT:
            continue
        if use.table not in tables:
            findings.add(use.path, use.line, "%s: unknown text table %d" % (use.call, use.table))
        elif use.number not in tables[use.table]:
            findings.add(use.path, use.line,
                         "%s: text number %d has no text in table %d" % (use.call, use.number, use.table))
    return findings.report("scan passes: %d text numbers used in %s, all with a text" % (len(uses), args.sources))


# ---------------------------------------------------------------- screens

MISSING_TEXT = re.compile(r"#(?:15700|0):\d*")


def check_dump(name, output, findings):
    for index, line in enumerate(output.splitlines(), start=1):
        for match in MISSING_TEXT.finditer(line):
            findings.add(name, index, "missing text %s on the screen: %s" % (match.group(0), line.strip()))


def runs_headless(orx):
    try:
        result = subprocess.run([orx, "--help"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                timeout=60, universal_newlines=True)
    except (OSError, subprocess.TimeoutExpired):
        return False
    return "--headless" in result.stdout


def prepare_data(orx, folder, work):
    """A data directory for the scripts of one folder: its own preparation step when it has one."""
    prepare = os.path.join(folder, "run-demo.sh")
    if os.path.exists(prepare):
        subprocess.run([prepare, "prepare", orx, work], check=True, stdout=subprocess.PIPE,
                       stderr=subprocess.STDOUT, timeout=900)
        return os.path.join(work, "data")
    data = os.path.join(work, "data")
    shutil.copytree(folder, data)
    return data


def run_screens(args):
    findings = Findings()
    if args.dump:
        for path in args.dump:
            with open(path, encoding="utf-8", errors="replace") as f:
                check_dump(path, f.read(), findings)
        return findings.report("screens pass: %d dump(s) show texts only" % len(args.dump))

    scripts = {}
    if os.path.isdir(args.examples):
        for root, _, files in os.walk(args.examples):
            for name in sorted(files):
                if name.endswith(".script"):
                    scripts.setdefault(root, []).append(os.path.join(root, name))
    if not scripts:
        print("screens pass: no headless scripts under %s yet" % args.examples)
        return 0
    if not args.orx or not runs_headless(args.orx):
        print("screens skipped: %s cannot run headless scripts yet" % args.orx)
        return 77
    count = 0
    for folder, paths in sorted(scripts.items()):
        with tempfile.TemporaryDirectory(prefix="orx-screens-") as work:
            try:
                data = prepare_data(os.path.abspath(args.orx), folder, work)
            except subprocess.CalledProcessError as error:
                findings.add(folder, 0, "preparing the data directory failed:\n%s" % error.output)
                continue
            for path in paths:
                # Each script on its own copy of the data directory, as the demo runs them.
                run = os.path.join(work, "run-" + os.path.basename(path))
                shutil.copytree(data, run)
                result = subprocess.run(
                    [args.orx, "--headless", "--script", path, "--data", run, "--svg-dir", work],
                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=900,
                    universal_newlines=True, errors="replace")
                count += 1
                if result.returncode != 0:
                    findings.add(path, 0, "the script ended with code %d:\n%s" % (result.returncode, result.stdout))
                check_dump(path + " (screen output)", result.stdout, findings)
    return findings.report("screens pass: %d script(s) show texts only" % count)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command")
    tables = commands.add_parser("tables")
    tables.add_argument("--texts", required=True)
    tables.add_argument("--sources")
    tables.add_argument("--keys")
    scan = commands.add_parser("scan")
    scan.add_argument("--texts", required=True)
    scan.add_argument("--sources", required=True)
    screens = commands.add_parser("screens")
    screens.add_argument("--orx")
    screens.add_argument("--examples", default="")
    screens.add_argument("--dump", nargs="*")
    args = parser.parse_args()
    run = {"tables": run_tables, "scan": run_scan, "screens": run_screens}.get(args.command)
    if run is None:
        parser.print_help()
        return 2
    return run(args)


if __name__ == "__main__":
    sys.exit(main())
