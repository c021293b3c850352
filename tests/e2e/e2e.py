#!/usr/bin/env python3
"""End-to-end runs of orx on the demo's data directory.

  e2e.py RUN --source SRC --build BUILD --orx ORX --demo DEMO --work WORK

RUN names a module of tests/e2e/runs/ whose run(e2e) drives orx through headless scripts and checks the
evidence the runs leave: the screens printed, the jobs (read with sqlite3 and exported with the host's
job tool), the logs and settings in the data directory, the simulator's shot log (--shots), the journal
of platform calls (--journal). DEMO is the folder examples/demo/run-demo.sh prepared (DEMO/data: project,
control job, world); every run works on copies of it under WORK, which is emptied first, so runs do not
see each other and their outputs stay there for a look after a failure.

A run module:

    def run(e2e):
        data = e2e.fresh_data()                        # WORK/data, a copy of the demo's data directory
        result = e2e.orx(e2e.demo_script("setup"), data, "--noise", "off")
        e2e.expect_clean(result)                       # exit 0, no sanitizer report, no assertion
        e2e.check(result.out == e2e.golden("setup"), "the screens are the golden ones")
        stations = e2e.export(data)["stations"]        # orx job export --results: points, results, stations
        rows = e2e.rows(data, "SELECT ... FROM points") # the measurement job through sqlite3

Failed checks are collected and printed; the exit code is 1 when one failed, 0 otherwise.
"""

import argparse
import csv
import difflib
import importlib.util
import json
import math
import os
import re
import shutil
import sqlite3
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
GON = math.pi / 200.0
# Reports of AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer on standard error.
SANITIZER_REPORT = re.compile(r"(AddressSanitizer|LeakSanitizer|runtime error:|UndefinedBehaviorSanitizer)")
# A line of a log with time stamp and user tag: " 5- 3-2020  9: 7: 3 <UNKNOWN> text".
STAMPED_LINE = re.compile(r"^([ \d]\d)-([ \d]\d)-(\d+) ([ \d]\d):([ \d]\d):([ \d]\d) <([^>]*)> (.*)$")


class Run:
    """One orx run: exit code (None when a signal ended it), signal, standard output and error, and the
    files it wrote beside the data directory."""

    def __init__(self, name, code, sig, out, err, journal, shots, svg):
        self.name = name
        self.svg_dir = svg
        self.code = code
        self.signal = sig
        self.out = out
        self.err = err
        self.journal_path = journal
        self.shots_path = shots

    def journal(self):
        """The journal lines, "" when the run wrote none (a killed run)."""
        return read_text(self.journal_path).splitlines()

    def shots(self):
        """The shot log rows as dictionaries; [] when the run wrote none."""
        if not os.path.exists(self.shots_path):
            return []
        with open(self.shots_path, newline="", encoding="utf-8") as f:
            return list(csv.DictReader(f))

    def screens(self):
        """The screens printed: (command, lines) for every "=== command" block, message boxes included."""
        screens = []
        for block in re.split(r"^=== ", self.out, flags=re.M)[1:]:
            head, _, body = block.partition("\n")
            screens.append((head, body.splitlines()))
        return screens


def read_text(path):
    if not os.path.exists(path):
        return ""
    with open(path, encoding="utf-8", errors="replace", newline="") as f:
        return f.read()


class E2E:
    def __init__(self, args):
        self.source = os.path.abspath(args.source)
        self.build = os.path.abspath(args.build)
        self.orx_program = os.path.abspath(args.orx)
        self.demo = os.path.abspath(args.demo)
        self.work = os.path.abspath(args.work)
        self.failures = []
        self._runs = 0
        shutil.rmtree(self.work, ignore_errors=True)
        os.makedirs(self.work)

    # ---------------------------------------------------------------- checks

    def check(self, condition, message, details=""):
        """Records a failed check; the run goes on, so one run reports all it finds."""
        if not condition:
            self.failures.append(message + ("\n" + details if details else ""))
        return bool(condition)

    def near(self, value, expected, tolerance, what):
        return self.check(abs(value - expected) <= tolerance,
                          "%s: %.6f, expected %.6f within %g" % (what, value, expected, tolerance))

    def same_text(self, text, expected, what):
        """Equal texts, else the check fails with a unified diff."""
        diff = "".join(difflib.unified_diff(expected.splitlines(True), text.splitlines(True),
                                            "expected", "got", n=2))
        return self.check(text == expected, what, diff[:6000])

    def expect_clean(self, run, code=0):
        """The run ended with the exit code, without sanitizer reports or assertions of the application."""
        self.check(run.code == code, "%s: exit %s (signal %s), expected %d" % (run.name, run.code, run.signal, code),
                   run.err[-3000:])
        report = SANITIZER_REPORT.search(run.err)
        self.check(not report, "%s: a sanitizer reported" % run.name, run.err[-3000:])
        asserts = [line for line in run.journal() if " HAL_Assert(" in line]
        self.check(not asserts, "%s: the application asserted" % run.name, "\n".join(asserts[:10]))

    def kept(self, before, after, what):
        """Every row of every table of the job dump `before` is in the dump `after`, unchanged, in its place."""
        for table, rows in before.items():
            self.check(after.get(table, [])[:len(rows)] == rows, "%s: rows of table %s lost or changed" % (what, table))

    def last_page(self, run, title):
        """The lines below the title of the last screen of the page of that title, without the focus column
        (the '>' of the focused line); [] and a failed check when the run showed no such page."""
        pages = [lines for command, lines in run.screens() if lines and lines[0].startswith(title)]
        if not self.check(pages, "%s: no page \"%s\" shown" % (run.name, title)):
            return []
        return [line[1:] for line in pages[-1][1:]]

    def ends_at_main_menu(self, run):
        screens = run.screens()
        title = self.text(330)
        return self.check(screens and screens[-1][1] and screens[-1][1][0].startswith(title),
                          "%s: the last screen is not the main menu" % run.name,
                          "\n".join(screens[-1][1]) if screens else "no screen")

    # ---------------------------------------------------------------- running orx

    def fresh_data(self, name="data"):
        """A copy of the demo's prepared data directory under WORK."""
        target = os.path.join(self.work, name)
        shutil.rmtree(target, ignore_errors=True)
        shutil.copytree(os.path.join(self.demo, "data"), target, symlinks=True)
        return target

    def demo_script(self, name, before=()):
        """examples/demo/NAME.script; with lines to put before it, a copy under WORK that has them first."""
        path = os.path.join(self.source, "examples", "demo", name + ".script")
        return self.script_with(path, before) if before else path

    def test_script(self, name, before=()):
        """tests/e2e/scripts/NAME.script, optionally with lines put before it."""
        path = os.path.join(HERE, "scripts", name + ".script")
        return self.script_with(path, before) if before else path

    def script_text(self, name, text):
        """A script of that text under WORK."""
        self._runs += 1
        path = os.path.join(self.work, "%02d-%s.script" % (self._runs, name))
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def script_with(self, path, before):
        self._runs += 1
        copy = os.path.join(self.work, "%02d-%s" % (self._runs, os.path.basename(path)))
        with open(copy, "w", encoding="utf-8") as f:
            f.write("".join(line + "\n" for line in before) + read_text(path))
        return copy

    def orx(self, script, data, *options, name=None, timeout=900):
        """orx --headless on the data directory; journal, shot log and SVG files go beside it (WORK/NAME.*)."""
        self._runs += 1
        name = name or "%02d-%s" % (self._runs, os.path.splitext(os.path.basename(script))[0])
        base = os.path.join(self.work, name)
        journal, shots, svg = base + ".journal", base + ".shots.csv", base + ".svg"
        for stale in (journal, shots):
            if os.path.exists(stale):
                os.remove(stale)
        shutil.rmtree(svg, ignore_errors=True)
        os.makedirs(svg)
        command = [self.orx_program, "--headless", "--script", script, "--data", data, "--journal", journal,
                   "--shots", shots, "--svg-dir", svg] + list(options)
        result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)
        out = result.stdout.decode("utf-8", "replace")
        err = result.stderr.decode("utf-8", "replace")
        with open(base + ".out", "w", encoding="utf-8") as f:
            f.write(out)
        with open(base + ".err", "w", encoding="utf-8") as f:
            f.write(err)
        code = result.returncode if result.returncode >= 0 else None
        sig = -result.returncode if result.returncode < 0 else 0
        return Run(name, code, sig, out, err, journal, shots, svg)

    def tool(self, *arguments):
        """orx with other arguments (job import/export, world); its standard output; fails the run if it fails."""
        result = subprocess.run([self.orx_program] + list(arguments), stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, timeout=600)
        text = result.stdout.decode("utf-8", "replace")
        if result.returncode != 0:
            raise RuntimeError("orx %s: exit %d\n%s" % (" ".join(arguments), result.returncode, text))
        return text

    # ---------------------------------------------------------------- evidence

    def golden(self, name):
        return read_text(os.path.join(self.source, "examples", "demo", name + ".golden"))

    def scene(self, data):
        with open(os.path.join(data, "scene", "scene.json"), encoding="utf-8") as f:
            return json.load(f)

    def station_pose(self, data):
        """The scene's true station: east, north and height of the instrument axis, and the orientation
        (gon) the instrument does not know."""
        s = self.scene(data)["station"]
        return s["east"], s["north"], s["height"] + s.get("instrumentHeight", 0.0), s.get("orientation", 0.0)

    def fix_points(self):
        """The demo's control job as its sources give it: id -> (east, north, height)."""
        points = {}
        for name in ("control.csv", "decoys.csv"):
            with open(os.path.join(self.source, "examples", "demo", name), newline="", encoding="utf-8") as f:
                for row in csv.DictReader(f):
                    points[row["id"]] = (float(row["east"]), float(row["north"]), float(row["height"]))
        return points

    def jobs(self, data):
        """The names of the jobs of a data directory."""
        folder = os.path.join(data, "jobs")
        return sorted(n[:-4] for n in os.listdir(folder) if n.endswith(".job")) if os.path.isdir(folder) else []

    def job_path(self, data, job="DEMO"):
        return os.path.join(data, "jobs", job + ".job")

    def rows(self, data, sql, job="DEMO"):
        """The rows of a query on the job file, as committed."""
        path = self.job_path(data, job)
        if not os.path.exists(path):
            return []
        connection = sqlite3.connect(path)
        try:
            return connection.execute(sql).fetchall()
        finally:
            connection.close()

    def tables(self, data, job="DEMO"):
        return [r[0] for r in self.rows(data, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
                                        job)]

    def dump(self, data, job="DEMO"):
        """Every row of every table of the job, tables by name, rows in their order of storing."""
        return {table: self.rows(data, 'SELECT * FROM "%s" ORDER BY rowid' % table, job) if table != "attributes"
                else self.rows(data, 'SELECT * FROM attributes ORDER BY result_id, key', job)
                for table in self.tables(data, job)}

    def integrity(self, data, job="DEMO"):
        return self.rows(data, "PRAGMA integrity_check", job)

    def export(self, data, job="DEMO"):
        """orx job export --results: {"points": rows, "results": rows, "stations": rows} as dictionaries."""
        base = os.path.join(self.work, "export-%s-%d" % (job, self._runs))
        self._runs += 1
        self.tool("job", "export", "--job", job, "--csv", base + ".csv", "--results", "--data", data)
        tables = {}
        for key, path in (("points", base + ".csv"), ("results", base + "-results.csv"),
                          ("stations", base + "-stations.csv")):
            with open(path, newline="", encoding="utf-8") as f:
                tables[key] = list(csv.DictReader(f))
        return tables

    def log_lines(self, data, name="setup.log"):
        """The lines of orx/NAME without their CR LF; the check fails when the file ends inside a line."""
        text = read_text(os.path.join(data, "orx", name))
        self.check(text == "" or text.endswith("\r\n"), "orx/%s ends inside a line" % name, text[-200:])
        return text.split("\r\n")[:-1] if text else []

    def log_texts(self, lines):
        """(seconds of the day or None, text) for each log line: the stamp read, tag and stamp removed."""
        entries = []
        for line in lines:
            m = STAMPED_LINE.match(line)
            if m:
                seconds = int(m.group(4)) * 3600 + int(m.group(5)) * 60 + int(m.group(6))
                entries.append((seconds, m.group(8)))
            else:
                entries.append((None, line))
        return entries

    def text(self, number):
        """A text of the application's table platform/texts/15700.txt."""
        if not hasattr(self, "_texts"):
            self._texts = {}
            with open(os.path.join(self.source, "platform", "texts", "15700.txt"), encoding="utf-8") as f:
                for line in f:
                    number_text, _, value = line.rstrip("\n").partition("\t")
                    if number_text.isdigit():
                        self._texts[int(number_text)] = value
        return self._texts[number]

    def files(self, folder, skip_jobs=True):
        """Every file under a folder (a data directory: but the jobs, compare those with dump), relative
        path -> bytes."""
        contents = {}
        for root, _, names in os.walk(folder):
            for name in names:
                path = os.path.join(root, name)
                relative = os.path.relpath(path, folder)
                if skip_jobs and relative.split(os.sep)[0] == "jobs":
                    continue
                with open(path, "rb") as f:
                    contents[relative] = f.read()
        return contents


def page_names(run):
    """The page each screen shows, in order: the wizard's caption (second line) when it has one, else the
    title; consecutive screens of one page count once, message boxes not at all."""
    names = []
    for command, lines in run.screens():
        if ": message [" in command or not lines:
            continue
        title = re.sub(r"\s+\d\d:\d\d:\d\d$", "", lines[0]).strip()
        caption = lines[1].strip() if len(lines) > 1 and not lines[1].startswith("---") else ""
        name = caption or title
        if not names or names[-1] != name:
            names.append(name)
    return names


def first_shots(shots):
    """The prisms measured, each once, in the order first measured."""
    prisms = []
    for shot in shots:
        if shot["prism"] and shot["code"] == "0" and shot["prism"] not in prisms:
            prisms.append(shot["prism"])
    return prisms


def angle_difference(a, b):
    """a - b in (-pi, pi]."""
    d = math.fmod(a - b, 2 * math.pi)
    if d <= -math.pi:
        d += 2 * math.pi
    elif d > math.pi:
        d -= 2 * math.pi
    return d


def load_run(name):
    path = os.path.join(HERE, "runs", name + ".py")
    spec = importlib.util.spec_from_file_location("e2e_run_" + name, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("run")
    parser.add_argument("--source", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--orx", required=True)
    parser.add_argument("--demo", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    if not os.path.isdir(os.path.join(args.demo, "data")):
        print("e2e: %s holds no prepared data directory (examples/demo/run-demo.sh prepare)" % args.demo)
        return 1
    e2e = E2E(args)
    try:
        load_run(args.run).run(e2e)
    except Exception as error:  # a run that cannot go on is a failure like any other
        import traceback
        e2e.failures.append("the run stopped: %s\n%s" % (error, traceback.format_exc()))
    for failure in e2e.failures:
        print("FAILED: " + failure)
    if e2e.failures:
        print("e2e %s: %d check(s) failed; outputs in %s" % (args.run, len(e2e.failures), e2e.work))
        return 1
    print("e2e %s: passed" % args.run)
    return 0


if __name__ == "__main__":
    sys.exit(main())
