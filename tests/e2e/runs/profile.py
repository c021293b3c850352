"""Profile scanning from the main menu, as examples/demo/profile.script walks it: the demo project opened,
the station setup as the set-up mode, the position set by it, a vertical profile across the tunnel, a
parallel series 1 to 3 m by interval, the evaluation from the what-next question (diagram and map, drawn as
SVG) with the telescope alternating between the crossings, back to the main menu.

Evidence: the screens, the shot log, the job as committed, the SVG files and the journal. The profile
distances are computed here from the demo project's axis and design profiles and compared with the
overbreak the demo world was built with (examples/demo/world.args); the surface there is pushed out along
the ring normals by the overbreak plus a seeded roughness, so each point is also laid beside the true point
its shot hit.
"""

import importlib.util
import math
import os
import re

import e2e as lib

# The stored point against the point its reported readings give from the station set (rounding only).
READINGS = 0.0005
RECORD_KEYS = {
    "QUIlletPosInfo": {"PosNumber", "PosMethod", "Comment", "MeasMethod", "Surveyor", "IsPattern"},
    "QUIlletMeasInfo": {"MeasNumber", "Comment"},
    "QUIlletPoint_B": {"PointNo", "MeasNo", "CorrType", "CorrVal", "IsSingle", "Comment"},
    "QUIlletPoint_C": {"PointNo", "MeasNo", "CorrType", "CorrVal", "IsSingle", "Comment"},
}
SET_TARGET = re.compile(r"^PositTelescopeControllerC::SetTarget\(PositTelescopeControllerC, (\S+), (\S+)\)$")
ARRIVED = "Callback::PositTelescopeControllerC::Notify(PositTelescopeControllerC, 0, 1)"
# The wait at each crossing before the telescope turns to the other one.
DWELL_MS = 3000


def setout_module():
    """The demo axis of the setting-out run: one model of the project's alignment for both runs."""
    path = os.path.join(lib.HERE, "runs", "setout.py")
    spec = importlib.util.spec_from_file_location("e2e_run_setout_axis", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def world_options(e2e):
    with open(os.path.join(e2e.source, "examples", "demo", "world.args"), encoding="utf-8") as f:
        words = f.read().split()
    return {words[i][2:]: words[i + 1] for i in range(len(words) - 1) if words[i].startswith("--")}


class DesignProfile:
    """The stage's design cross-section at a stationing: the demo's arch profiles (a floor segment and a
    circular vault meeting it) and the interpolated section between them, point by point."""

    def __init__(self, stage):
        self.profiles = {p["id"]: p["theoreticalprofileelements"] for p in stage["theoreticalprofiles"]}
        self.sections = stage["theoreticalsection"]

    @staticmethod
    def _arch(elements):
        floor = elements[0]
        half = abs(floor["start_horizontal_offset"])
        top = elements[1]["end_vertical_offset"]
        radius = elements[1]["end_radius"]
        return half, top, radius

    def at(self, s):
        """(half width of the floor, centre height, radius) of the vault at stationing s."""
        for section in self.sections:
            if section["startstationing"] <= s <= section["endstationing"]:
                a = self._arch(self.profiles[section["startprofile"]])
                b = self._arch(self.profiles[section["endprofile"]])
                t = (s - section["startstationing"]) / (section["endstationing"] - section["startstationing"])
                half, top, radius = (x + t * (y - x) for x, y in zip(a, b))
                return half, top - radius, radius
        raise ValueError("stationing %.3f lies in no section" % s)

    def distance(self, s, x, y):
        """The signed distance of axis point (x, y) from the design profile, outside positive."""
        half, cy, radius = self.at(s)
        r = math.hypot(x, y - cy)
        inside = y >= 0.0 and r <= radius
        # The vault is the circle above the floor: where the nearest point of the circle lies below the
        # floor, the nearest point of the vault is a corner.
        to_vault = abs(r - radius) if cy + (y - cy) * radius / r >= 0.0 else min(
            math.hypot(x - half, y), math.hypot(x + half, y))
        to_floor = math.hypot(max(abs(x) - half, 0.0), y)
        d = min(to_vault, to_floor)
        return -d if inside else d


def run(e2e):
    data = e2e.fresh_data()
    result = e2e.orx(e2e.demo_script("profile"), data)
    e2e.expect_clean(result)
    e2e.same_text(result.out, e2e.golden("profile"), "the screens differ from profile.golden")
    e2e.ends_at_main_menu(result)
    check_messages(e2e, result)
    axis = setout_module().DemoAxis(os.path.join(data, "orx", "demo.qv7mm"))
    design = DesignProfile(axis.stage)
    stations = e2e.export(data)["stations"]
    if not e2e.check(len(stations) == 1, "%d stations set, expected the setup's one" % len(stations)):
        return
    station = tuple(float(stations[0][k]) for k in ("east", "north", "height"))
    e2e.check(math.dist(station, e2e.station_pose(data)[:3]) <= 0.005, "the station set %s is not the scene's" %
              (station,))
    points = e2e.rows(data, "SELECT p.name, o.east, o.north, o.height FROM points p JOIN technical_points t ON "
                            "t.point_id = p.id JOIN observations o ON o.tp_id = t.id WHERE p.name LIKE 'ZEP_%' "
                            "ORDER BY p.id")
    shots = [s for s in result.shots() if s["code"] == "0" and not s["prism"]]
    check_points(e2e, data, points, shots, station, axis, design)
    check_records(e2e, data, points)
    check_diagram(e2e, result, points)
    check_alternation(e2e, result)


def check_messages(e2e, result):
    """The what-next question after the series and again after the evaluation, shown on the screens."""
    boxes = [command for command, _ in result.screens() if ": message [" in command]
    numbers = [re.search(r": message \[(\d+)\]", c).group(1) for c in boxes]
    e2e.check(numbers == ["6806", "6806"], "the message boxes shown: %s, expected the what-next question twice"
              % numbers)
    question = e2e.text(87)
    e2e.check(result.out.count("| " + question) == 2, "the what-next question's text is not shown twice")


def check_points(e2e, data, points, shots, station, axis, design):
    """Each stored point is its shot; its profile distance is the scene's overbreak there."""
    noise = e2e.scene(data)["noise"]["reflectorless"]
    world = world_options(e2e)
    overbreak, roughness = float(world["overbreak"]), float(world["noise"])
    if not e2e.check(len(points) == len(shots) and points,
                     "%d points stored for %d reflectorless shots" % (len(points), len(shots))):
        return
    distances = []
    for (name, east, north, height), shot in zip(points, shots):
        d = float(shot["distance"])
        hz, v = float(shot["hz_gon"]) * lib.GON, float(shot["v_gon"]) * lib.GON
        reported = (station[0] + d * math.sin(hz) * math.sin(v), station[1] + d * math.cos(hz) * math.sin(v),
                    station[2] + d * math.cos(v))
        true = (float(shot["east"]), float(shot["north"]), float(shot["height"]))
        sigma = (noise["a"] + noise["b"] * d * 1e-3) * 1e-3
        e2e.check(math.dist((east, north, height), reported) <= READINGS,
                  "%s is not where its shot's readings put it (%.4f m off)" % (
                      name, math.dist((east, north, height), reported)))
        # The station set carries the setup's own few millimetres; the distance noise acts along the ray.
        e2e.check(math.dist((east, north, height), true) <= 5 * sigma + 0.005,
                  "%s lies %.4f m from the point its shot hit" % (name, math.dist((east, north, height), true)))
        stored = design.distance(*axis.to_axis(east, north, height))
        hit = design.distance(*axis.to_axis(*true))
        distances.append(stored)
        e2e.check(abs(stored - hit) <= 5 * sigma + 0.002,
                  "%s: profile distance %.4f, the surface hit lies at %.4f" % (name, stored, hit))
        e2e.check(abs(stored - overbreak) <= 5 * math.hypot(sigma, roughness),
                  "%s: profile distance %.4f, the overbreak is %.3f" % (name, stored, overbreak))
    mean = sum(distances) / len(distances)
    e2e.near(mean, overbreak, 0.001, "the mean profile distance of the %d points" % len(distances))


def check_records(e2e, data, points):
    """One position, four measurements, a point record for each point with the keys of its type."""
    rows = e2e.rows(data, "SELECT r.id, r.type_name, coalesce(p.name, '') FROM generic_results r LEFT JOIN "
                          "technical_points t ON r.tp_id = t.id LEFT JOIN points p ON t.point_id = p.id "
                          "WHERE r.type_name LIKE 'QUIllet%' ORDER BY r.id")
    fields = {}
    for rid, key, value in e2e.rows(data, "SELECT result_id, key, coalesce(ival, rval, tval, '') FROM attributes"):
        fields.setdefault(rid, {})[key] = str(value)
    by_type = {}
    for rid, type_name, point in rows:
        by_type.setdefault(type_name, []).append((point, fields.get(rid, {})))
    e2e.check(set(by_type) == set(RECORD_KEYS), "the record types stored: %s" % sorted(by_type))
    for type_name, records in by_type.items():
        for point, record in records:
            e2e.check(set(record) == RECORD_KEYS.get(type_name, set()),
                      "%s of %s has the keys %s" % (type_name, point, sorted(record)))
    positions = by_type.get("QUIlletPosInfo", [])
    e2e.check([(p, r.get("PosNumber"), r.get("MeasMethod")) for p, r in positions] ==
              [("ZEP_1_1_1", "1", "Vertical_Profile")], "the position records: %s" % positions)
    measurements = by_type.get("QUIlletMeasInfo", [])
    e2e.check([(p, r.get("MeasNumber")) for p, r in measurements] ==
              [("ZEP_1_%d_1" % m, str(m)) for m in range(1, 5)], "the measurement records: %s" % measurements)
    # Every stored point has one point record: the first measurement's type B, the parallel ones' type C,
    # numbered as the point's name says.
    records = [(p, t, r.get("MeasNo"), r.get("PointNo")) for t in ("QUIlletPoint_B", "QUIlletPoint_C")
               for p, r in by_type.get(t, [])]
    expected = []
    for name, *_ in points:
        _, position, measurement, number = name.split("_")
        expected.append((name, "QUIlletPoint_B" if measurement == "1" else "QUIlletPoint_C", measurement, number))
    e2e.check(sorted(records) == sorted(expected), "the point records do not match the stored points one to one")


def check_diagram(e2e, result, points):
    """The development diagram's polyline has one vertex per point of the profile evaluated (the last one)."""
    path = os.path.join(result.svg_dir, "diagram.svg")
    svg = lib.read_text(path)
    lines = re.findall(r'<polyline points="([^"]*)"', svg)
    last = [p for p in points if p[0].startswith("ZEP_1_4_")]
    e2e.check(len(lines) == 1 and len(lines[0].split()) == len(last),
              "the diagram's polylines: %s vertices, expected one of %d" % ([len(l.split()) for l in lines],
                                                                           len(last)))
    e2e.check("<svg" in lib.read_text(os.path.join(result.svg_dir, "map.svg")), "no map.svg written")


def check_alternation(e2e, result):
    """From SHIFT F5 to the next key the positioner's targets alternate between two directions, each turn
    3 s after the arrival before it."""
    events, keys = [], []
    for line in result.journal():
        m = re.match(r"^\d+ (\d+) (\S+) (.*)$", line)
        if not m:
            continue
        ms, area, call = int(m.group(1)), m.group(2), m.group(3)
        target = SET_TARGET.match(call)
        if area == "GUI" and call.startswith("Key("):
            keys.append((len(events), call))
        elif target:
            events.append((ms, "target", (float(target.group(1)), float(target.group(2)))))
        elif call == ARRIVED:
            events.append((ms, "arrived", None))
    begins = [n for n, (_, call) in enumerate(keys) if call == "Key(SHIFT F5)"]
    if not e2e.check(len(begins) == 1 and begins[0] + 1 < len(keys), "the keys of the run: no one SHIFT F5 "
                     "followed by a key"):
        return
    window = events[keys[begins[0]][0]:keys[begins[0] + 1][0]]
    targets = [e for e in window if e[1] == "target"]
    kinds = [t[2] for t in targets]
    e2e.check(keys[begins[0] + 1][1] == "Key(F1)", "the alternation was not ended by F1")
    e2e.check(len(kinds) >= 4 and len(set(kinds)) == 2 and all(a != b for a, b in zip(kinds, kinds[1:])),
              "the targets do not alternate between two directions: %s" % kinds)
    for previous, following in zip(targets, targets[1:]):
        arrivals = [ms for ms, kind, _ in window if kind == "arrived" and previous[0] <= ms <= following[0]]
        e2e.check(arrivals and following[0] - arrivals[-1] == DWELL_MS,
                  "the turn at %d ms came %s ms after the arrival before it" % (
                      following[0], following[0] - arrivals[-1] if arrivals else None))
