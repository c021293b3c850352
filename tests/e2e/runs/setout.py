"""Setting-out from the main menu, as examples/demo/setout.script walks it: the demo project opened, the
station setup configured as the positioning, the position set by it, then two jobs on the left wall:

1. task type 0 (stationing 108, axis Y 2, the next point 2 m on) in automatic operation: the first
   measurement where the telescope was turned by hand, out of tolerance; the aim at the mark with the axis X
   measured, within tolerance; the countdown of the wait time; the next point at stationing 110;
2. task type 2 (stationing 110, axis X 1 m behind the wall): every measurement misses the target by about a
   metre, the point fails after its iterations and the laser pointer blinks until F1 stops the run.

Evidence: the screens (golden text and the pages in order), the journal (the messages and status texts of the
job panel, the turn requests with their angles, the laser pointer's switches, the keys, all on the virtual
clock), the shot log, the station the job keeps, the job configuration page and orx/setout.log line by line.
The axis values are computed here from the demo project's alignment, the measured points from the station and
the readings the instrument reported.
"""

import datetime
import json
import math
import os
import re

import e2e as lib

# What setout.script types: the first mark (stationing, axis Y), the stationing step, and the axis X of the
# target behind the wall.
MARK = (108.0, 2.0)
STEP = 2.0
BEHIND = -4.9
# The failure timer switches the laser pointer five times a second.
BLINK_MS = 200
# Angles of a turn request against the direction computed here (rad; 1e-5 rad is 0.06 mm at 6 m).
AIM_TOLERANCE = 1e-5
# Printed values against the values computed here: the last digit may round the other way.
PRINTED = 0.0011

JOURNAL_LINE = re.compile(r"^(\d+) (\d+) (\S+) (.*)$")
PANEL = "CSetoutDlgJobMeasPanel"
REQUEST = re.compile(r"^MeasurementC::StartMeasurement\(CSetoutMeasControllerJob, request\[([\d, ]+)\], "
                     r"(\S+), (\S+), \d+\)")
NUMBER = re.compile(r"-?\d+\.\d+")


class DemoAxis:
    """The demo heading's axis from its project file: the horizontal straights and arcs and the grade lines
    between the roundings of the vertical alignment. Stationings on a clothoid or in a rounding are refused,
    so a point outside the stretch this reads exactly fails the run instead of passing unchecked."""

    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            self.project = project = json.load(f)
        heading = project["sites"][0]["headings"][0]
        self.stage = heading["constructionstages"][0]
        elements = heading["axis"]["horizontalalignment"]
        self.elements = []
        for i, e in enumerate(elements):
            start = (e["starteast"], e["startnorth"])
            element = {"type": e["type"], "s": float(e["stationing"]), "start": start,
                       "azimuth": e["startazimuth"], "length": e["length"], "radius": e["startradius"]}
            if e["type"] == "Arc":
                # The side of the centre: the one whose arc ends where the next element starts.
                end = (elements[i + 1]["starteast"], elements[i + 1]["startnorth"]) if i + 1 < len(elements) else None
                element["side"] = min((1, -1), key=lambda side: math.dist(
                    self._arc_point(dict(element, side=side), element["length"]), end) if end else 0.0)
            self.elements.append(element)
        pvis = [(float(v["stationing"]), float(v["height"]), float(v["radius"]))
                for v in heading["axis"]["verticalalignment"]]
        self.grades = [(b[1] - a[1]) / (b[0] - a[0]) for a, b in zip(pvis, pvis[1:])]
        self.pvis = pvis
        self.roundings = [(s - r * abs(g2 - g1) / 2, s + r * abs(g2 - g1) / 2)
                          for (s, _, r), g1, g2 in zip(pvis[1:-1], self.grades, self.grades[1:])]

    @staticmethod
    def _centre(e):
        a, side = e["azimuth"], e["side"]
        return (e["start"][0] + side * e["radius"] * math.cos(a), e["start"][1] - side * e["radius"] * math.sin(a))

    def _arc_point(self, e, t):
        c, a, side, r = self._centre(e), e["azimuth"], e["side"], e["radius"]
        az = a + side * t / r
        return (c[0] - side * r * math.cos(az), c[1] + side * r * math.sin(az))

    def _element(self, s):
        for e in self.elements:
            if e["s"] <= s <= e["s"] + e["length"]:
                if e["type"] not in ("Straight", "Arc"):
                    raise ValueError("stationing %.3f lies on a %s" % (s, e["type"]))
                return e
        raise ValueError("stationing %.3f lies off the axis" % s)

    def grade_line(self, s):
        for low, high in self.roundings:
            if low < s < high:
                raise ValueError("stationing %.3f lies in a rounding (%.2f to %.2f)" % (s, low, high))
        for (s0, h0, _), (s1, _, _), g in zip(self.pvis, self.pvis[1:], self.grades):
            if s0 <= s <= s1:
                return h0 + g * (s - s0)
        raise ValueError("stationing %.3f lies off the grade line" % s)

    def to_absolute(self, s, x, y):
        e = self._element(s)
        t = s - e["s"]
        if e["type"] == "Straight":
            az = e["azimuth"]
            east, north = e["start"][0] + t * math.sin(az), e["start"][1] + t * math.cos(az)
        else:
            az = e["azimuth"] + e["side"] * t / e["radius"]
            east, north = self._arc_point(e, t)
        return east + x * math.cos(az), north - x * math.sin(az), self.grade_line(s) + y

    def to_axis(self, east, north, height):
        """Stationing, axis X (right of the axis positive) and axis Y of a point."""
        for e in self.elements:
            if e["type"] == "Straight":
                az = e["azimuth"]
                de, dn = east - e["start"][0], north - e["start"][1]
                t = de * math.sin(az) + dn * math.cos(az)
                x = de * math.cos(az) - dn * math.sin(az)
            elif e["type"] == "Arc":
                c, side = self._centre(e), e["side"]
                radial = math.atan2(east - c[0], north - c[1])
                t = lib.angle_difference(radial, e["azimuth"] - side * math.pi / 2) * side * e["radius"]
                x = side * (e["radius"] - math.hypot(east - c[0], north - c[1]))
            else:
                continue
            if 0.0 <= t <= e["length"]:
                s = e["s"] + t
                return s, x, height - self.grade_line(s)
        raise ValueError("the point %.3f, %.3f lies beside no straight or arc of the axis" % (east, north))


def journal_entries(result):
    """(ms, area, call) of every journal line."""
    entries = []
    for line in result.journal():
        m = JOURNAL_LINE.match(line)
        if m:
            entries.append((int(m.group(2)), m.group(3), m.group(4)))
    return entries


def clock_of(lines):
    """Seconds of the day of a screen's title clock."""
    h, m, s = (int(v) for v in lines[0].split()[-1].split(":"))
    return h * 3600 + m * 60 + s


class Evidence:
    """What the run left, read once: journal, shot log, the station set, the project's axis."""

    def __init__(self, e2e, data, result):
        self.e2e, self.result = e2e, result
        self.axis = DemoAxis(os.path.join(data, "orx", "demo.qv7mm"))
        self.project = self.axis.project
        with open(os.path.join(data, "platform.json"), encoding="utf-8") as f:
            self.start = datetime.datetime.fromisoformat(json.load(f)["startDateTime"])
        self.entries = journal_entries(result)
        self.shots = {int(s["time_ms"]): s for s in result.shots()}
        exported = e2e.export(data)
        self.stations = exported["stations"]
        self.points = exported["points"]
        # The job panels in order: (index of the journal entry that titled it, title).
        titled = re.compile(r'^BaseDialogC::SetTitle\(%s, "(.*)"\)$' % PANEL)
        self.panels = [(i, titled.match(call).group(1)) for i, (_, _, call) in enumerate(self.entries)
                       if titled.match(call)]

    def job(self, n):
        """The journal entries of the n-th job panel, up to the next panel."""
        begin = self.panels[n][0]
        end = self.panels[n + 1][0] if n + 1 < len(self.panels) else len(self.entries)
        return self.entries[begin:end]

    def stamp(self, ms, tag="AutoLogin (A)"):
        """The stamp and tag of a log line written at that virtual time."""
        return self.stamp_of(self.start + datetime.timedelta(seconds=ms // 1000), tag)

    def stamp_of_clock(self, seconds, tag="AutoLogin (A)"):
        """The stamp and tag of a log line written when a screen's clock read that second of the day."""
        midnight = datetime.datetime.combine(self.start.date(), datetime.time())
        return self.stamp_of(midnight + datetime.timedelta(seconds=seconds), tag)

    @staticmethod
    def stamp_of(t, tag):
        return "%2d-%2d-%d %2d:%2d:%2d <%s> " % (t.day, t.month, t.year, t.hour, t.minute, t.second, tag)

    def station(self):
        s = self.stations[0]
        return float(s["east"]), float(s["north"]), float(s["height"])

    def measured(self, shot):
        """The point the instrument gives for a shot: the station set and the readings reported (the circle
        reads grid azimuths once the station is set)."""
        e, n, h = self.station()
        d, hz, v = float(shot["distance"]), float(shot["hz_gon"]) * lib.GON, float(shot["v_gon"]) * lib.GON
        return e + d * math.sin(hz) * math.sin(v), n + d * math.cos(hz) * math.sin(v), h + d * math.cos(v)

    def aim(self, s, x, y):
        """Hz and V from the station set to the point of these axis values."""
        e, n, h = self.station()
        te, tn, th = self.axis.to_absolute(s, x, y)
        return math.atan2(te - e, tn - n) % (2 * math.pi), math.atan2(math.hypot(te - e, tn - n), th - h)


def messages(entries, e2e):
    """(ms, text number) of the point messages 44, 45 and 46 the panel showed."""
    numbers = {e2e.text(n): n for n in (44, 45, 46)}
    shown = re.compile(r'^BaseDialogC::ShowMsg\(%s, "(.*)"\)$' % PANEL)
    found = []
    for ms, _, call in entries:
        m = shown.match(call)
        if m and m.group(1) in numbers:
            found.append((ms, numbers[m.group(1)]))
    return found


def requests(entries):
    """(ms, kinds, Hz, V) of the requests the job controller started: kind 1 turns, 3 measures a distance."""
    found = []
    for ms, _, call in entries:
        m = REQUEST.match(call)
        if m:
            found.append((ms, [k.strip() for k in m.group(1).split(",")], float(m.group(2)), float(m.group(3))))
    return found


def turns(entries):
    """(ms, Hz, V) of the turns the job controller requested."""
    return [(ms, hz, v) for ms, kinds, hz, v in requests(entries) if kinds[0] == "1"]


def check_aim(e2e, evidence, turn, target, what):
    """The turn requested points at the target (stationing, x, y)."""
    hz, v = evidence.aim(*target)
    e2e.check(abs(lib.angle_difference(turn[1], hz)) <= AIM_TOLERANCE and abs(turn[2] - v) <= AIM_TOLERANCE,
              "%s: turned to Hz %.6f, V %.6f, expected %.6f, %.6f for stationing %.3f, axis X %.3f, axis Y %.3f" % (
                  (what, turn[1], turn[2], hz, v) + tuple(target)))


def job_configuration(e2e, result):
    """Tolerance, iterations and wait time as the job configuration page last showed them."""
    page = e2e.last_page(result, e2e.text(42) + " " + e2e.text(339))
    values = {}
    for number, pattern in ((157, r"(-?\d+\.\d+) m"), (101, r"(-?\d+)"), (100, r"(-?\d+)")):
        found = [re.search(re.escape(e2e.text(number)) + ": " + pattern + "$", line.strip()) for line in page]
        found = [m for m in found if m]
        e2e.check(found, "the job configuration shows no %s" % e2e.text(number), "\n".join(page))
        values[number] = float(found[0].group(1)) if found else 0.0
    return values[157], int(values[101]), int(values[100])


def run(e2e):
    data = e2e.fresh_data()
    result = e2e.orx(e2e.demo_script("setout"), data)
    e2e.expect_clean(result)
    e2e.same_text(result.out, e2e.golden("setout"), "the screens differ from setout.golden")
    e2e.ends_at_main_menu(result)
    evidence = Evidence(e2e, data, result)
    check_pages(e2e, result, evidence.project["name"])
    # Positioned by the station setup: its station is the one the instrument holds and the only point
    # stored; setting-out stores nothing in the job.
    stations = len(evidence.stations)
    if not e2e.check(stations == 1, "%d stations set, expected the setup's one" % stations):
        return
    east, north, height, _ = e2e.station_pose(data)
    e2e.check(math.dist(evidence.station(), (east, north, height)) <= 0.005, "the station set %s is not the scene's"
              " %.3f, %.3f, %.3f" % ((evidence.station(),) + (east, north, height)))
    e2e.check(len(evidence.points) == 1, "%d points stored, expected the station only" % len(evidence.points))
    if not e2e.check([title for _, title in evidence.panels] == [job_name(e2e, 0), job_name(e2e, 2)],
                     "the job panels shown: %s" % [title for _, title in evidence.panels]):
        return
    tolerance, iterations, wait = job_configuration(e2e, result)
    first = check_converging_job(e2e, evidence, tolerance, wait)
    failed = check_failing_job(e2e, evidence, tolerance, iterations)
    check_log(e2e, data, result, evidence, first, failed)


def job_name(e2e, task_type):
    return "%s - %s" % (e2e.text(298), e2e.text({0: 325, 2: 324}[task_type]))


def check_pages(e2e, result, project):
    """Setup configured, project opened, setting-out configured, positioned by the setup, two jobs, back."""
    search = [name for name in lib.page_names(result) if name.startswith(e2e.text(277))]
    tabs = "[%s] %s %s" % (e2e.text(32), e2e.text(31), e2e.text(159))
    menu, job = e2e.text(333), e2e.text(339)
    expected = [e2e.text(330), e2e.text(223), e2e.text(229), e2e.text(223), e2e.text(330), menu, e2e.text(145),
                "%s: %s" % (e2e.text(153), project), menu, e2e.text(348), menu] + search[:1] + [
        e2e.text(275), e2e.text(246), e2e.text(248), e2e.text(249), e2e.text(243), menu, job,
        e2e.text(42) + " " + job, job, tabs, job, tabs, job, menu, e2e.text(330)]
    e2e.check(lib.page_names(result) == expected, "the pages of the run are not in order",
              "%s\nexpected %s" % (lib.page_names(result), expected))


def check_converging_job(e2e, evidence, tolerance, wait):
    """The mark: 45 then 46, the countdown, the next point at stationing + step. The set-out shots."""
    entries = evidence.job(0)
    shown = messages(entries, e2e)
    e2e.check([n for _, n in shown[:2]] == [45, 46], "the first point showed %s, expected 45 then 46" % shown)
    if len(shown) < 3 or any(ms not in evidence.shots for ms, _ in shown):
        e2e.check(False, "no next point measured, or a message without its shot: %s" % shown)
        return []
    # The first measurement where the telescope was turned by hand: out of tolerance.
    s, taken, y = evidence.axis.to_axis(*evidence.measured(evidence.shots[shown[0][0]]))
    e2e.check(max(abs(s - MARK[0]), abs(y - MARK[1])) > tolerance,
              "the first measurement (%.3f, %.3f) was within tolerance of the mark" % (s, y))
    moves = turns(entries)
    # The iteration keeps stationing and axis Y and takes the axis X measured.
    e2e.check(moves and moves[0][0] == shown[0][0], "no turn after the first measurement")
    if moves:
        check_aim(e2e, evidence, moves[0], (MARK[0], taken, MARK[1]), "the iteration")
    set_out = evidence.shots[shown[1][0]]
    s, _, y = evidence.axis.to_axis(*evidence.measured(set_out))
    e2e.check(max(abs(s - MARK[0]), abs(y - MARK[1])) <= tolerance,
              "the point set out at %.4f, %.4f is off the mark by more than %g" % (s, y, tolerance))

    # The countdown of the wait time, a second a step, shown on the status line from the 46 on.
    at = shown[1][0]
    counting = [(ms, text) for ms, _, call in entries if ms >= at
                for text in re.findall(r'^EditStringCtrlC::SetText\(EditStringCtrlC, "%s - (-?\d+)s"\)$'
                                       % re.escape(e2e.text(35)), call)]
    firsts = []
    for ms, left in counting:
        if not firsts or firsts[-1][1] != left:
            firsts.append((ms, left))
    expected = [(at + 1000 * i, str(wait - i)) for i in range(wait + 1)]
    e2e.check(firsts[:wait + 1] == expected, "the countdown shown %s, expected %s" % (firsts[:wait + 1], expected))
    # When it reaches 0 s the telescope turns to the next point: stationing + step, the same axis Y and the
    # target's axis X, the one the iteration took over (a point within tolerance changes no target value).
    following = [t for t in moves if t[0] > at]
    e2e.check(following and following[0][0] == at + 1000 * wait,
              "the turn to the next point at %s, expected %d" % (following[:1], at + 1000 * wait))
    if following:
        check_aim(e2e, evidence, following[0], (MARK[0] + STEP, taken, MARK[1]), "the next point")
    # The next point is measured until it is set out too: its 46 is the job's last message.
    rest = [n for _, n in shown[2:]]
    e2e.check(rest and rest[-1] == 46 and set(rest[:-1]) <= {45}, "the next point showed %s" % rest)
    next_out = evidence.shots[shown[-1][0]]
    s, _, y = evidence.axis.to_axis(*evidence.measured(next_out))
    e2e.check(max(abs(s - MARK[0] - STEP), abs(y - MARK[1])) <= tolerance,
              "the next point set out at %.4f, %.4f, expected %.1f, %.1f" % (s, y, MARK[0] + STEP, MARK[1]))
    # F1 stopped the run in its second countdown; back on the job page, it shows the advanced target.
    screens = [lines for _, lines in evidence.result.screens() if lines]
    panel = [i for i, lines in enumerate(screens) if lines[0].startswith(job_name(e2e, 0))]
    after = [lines for lines in screens[panel[0]:] if lines[0].startswith(e2e.text(339))] if panel else []
    wanted = "%s: %.3f m" % (e2e.text(298), MARK[0] + STEP)
    e2e.check(after and any(line.endswith(wanted) for line in after[0]),
              "the job page after the first job does not show %s" % wanted, "\n".join(after[0] if after else []))
    return [set_out, next_out]


def check_failing_job(e2e, evidence, tolerance, iterations):
    """The target behind the wall: 45, 45, 44, the laser pointer blinking until F1, no next point. The
    failed shot."""
    entries = evidence.job(1)
    shown = messages(entries, e2e)
    e2e.check([n for _, n in shown] == [45] * iterations + [44],
              "the target behind the wall showed %s, expected %s" % (shown, [45] * iterations + [44]))
    if not shown or any(ms not in evidence.shots for ms, _ in shown):
        e2e.check(False, "a message of the second job without its shot")
        return None
    # Every measurement lies on the wall, about a metre short of the target's axis X; each iteration aims
    # at the target's stationing and axis X with the axis Y measured.
    moves = turns(entries)
    for i, (ms, _) in enumerate(shown):
        s, x, y = evidence.axis.to_axis(*evidence.measured(evidence.shots[ms]))
        e2e.check(0.7 <= x - BEHIND <= 1.3, "measurement %d lies %.3f m in front of the target" % (i + 1, x - BEHIND))
        if i < len(shown) - 1:
            later = [t for t in moves if t[0] == ms]
            if e2e.check(later, "no turn after measurement %d" % (i + 1)):
                check_aim(e2e, evidence, later[0], (MARK[0] + STEP, BEHIND, y), "iteration %d" % (i + 1))
    failed_at = shown[-1][0]
    keys = [(ms, call) for ms, area, call in entries if area == "GUI" and call.startswith("Key(")]
    stop = [ms for ms, call in keys if ms > failed_at and call == "Key(F1)"]
    close = [ms for ms, call in keys if ms > failed_at and call == "Key(BACK)"]
    if not e2e.check(stop and close, "no F1 and ESC after the failure"):
        return evidence.shots[failed_at]
    stop, close = stop[0], close[0]
    switches = [(ms, call.endswith("On()")) for ms, area, call in entries
                if area == "TPI" and call in ("LaserPointer::SwitchOn()", "LaserPointer::SwitchOff()")]
    blinking = [(ms, on) for ms, on in switches if failed_at < ms <= stop]
    count = (stop - failed_at) // BLINK_MS
    e2e.check(count >= 5 and [ms for ms, _ in blinking] == [failed_at + BLINK_MS * (i + 1) for i in range(count)],
              "the laser pointer switched at %s after the failure at %d, expected every %d ms until F1 at %d" % (
                  [ms for ms, _ in blinking], failed_at, BLINK_MS, stop))
    e2e.check(all(a[1] != b[1] for a, b in zip(blinking, blinking[1:])), "the laser pointer did not alternate")
    # F1 stops the blinking and the countdown: no switch and no turn or distance until the panel closes,
    # which leaves the laser pointer off.
    quiet = [ms for ms, _ in switches if stop < ms < close]
    e2e.check(not quiet, "the laser pointer switched after F1 at %s" % quiet)
    e2e.check(not [r for r in requests(entries) if r[0] > stop], "a request after F1: the next point was started")
    closing = [on for ms, on in switches if ms >= close]
    e2e.check(closing and not any(closing), "the laser pointer is not off after the job closed")
    return evidence.shots[failed_at]


def check_log(e2e, data, result, evidence, set_out, failed):
    """orx/setout.log holds exactly the run's lines: the start, the configuration, each job's start with its
    configuration, the two points set out in full, the failed one as out of tolerance; stamped on the
    virtual clock."""
    if len(set_out) != 2 or failed is None:
        e2e.check(False, "the log is not checked: the jobs did not run as expected")
        return
    screens = [lines for _, lines in result.screens() if lines]
    menu = [clock_of(lines) for lines in screens if lines[0].startswith(e2e.text(333))]
    configured = [clock_of(b) for a, b in zip(screens, screens[1:])
                  if a[0].startswith(e2e.text(348)) and b[0].startswith(e2e.text(333))]
    if not e2e.check(menu and configured, "no setting-out menu or configuration shown"):
        return
    projection = e2e.text(307 if evidence.axis.stage["profileType"] == "Tilting" else 306)
    configuration = "SetOut Configuration <> PositioningMode: ORXSetup / StationingMode: %s / ProjectionMode: %s / " % (
        e2e.text(296), projection)
    expected = ["*" * 74, evidence.stamp_of_clock(menu[0], "SYSTEM") + "Log started 6.8",
                evidence.stamp_of_clock(configured[0]) + configuration]
    starts = [evidence.entries[i][0] for i, _ in evidence.panels]
    for n, (at, (_, title)) in enumerate(zip(starts, evidence.panels)):
        expected += [evidence.stamp(at) + "%s (%s)" % (e2e.text(22), title), evidence.stamp(at) + configuration]
        if n == 0:
            for shot in set_out:
                stamp = evidence.stamp(int(shot["time_ms"]))
                point = evidence.measured(shot)
                s, x, y = evidence.axis.to_axis(*point)
                expected += [stamp + e2e.text(30),
                             stamp + "%s: %.3f; %s: %.3f; %s: %.3f" % (e2e.text(298), s, e2e.text(308), x,
                                                                       e2e.text(309), y),
                             stamp + "%s: %.3f; %s: %.3f; %s: %.3f; P-Hi: 0.000" % (
                                 e2e.text(166), point[0], e2e.text(165), point[1], e2e.text(5443), point[2])]
        else:
            stamp = evidence.stamp(int(failed["time_ms"]))
            expected += [stamp + e2e.text(30), stamp + e2e.text(29)]
    got = e2e.log_lines(data, "setout.log")
    same = len(got) == len(expected) and all(same_line(g, x) for g, x in zip(got, expected))
    e2e.check(same, "orx/setout.log is not the run's",
              "got:\n%s\nexpected:\n%s" % ("\n".join(got), "\n".join(expected)))


def same_line(got, expected):
    """The same text, the numbers with three decimals equal to the last digit's rounding."""
    if NUMBER.split(got) != NUMBER.split(expected):
        return False
    return all(abs(float(a) - float(b)) <= PRINTED for a, b in zip(NUMBER.findall(got), NUMBER.findall(expected)))
