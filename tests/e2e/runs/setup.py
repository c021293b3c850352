"""The station setup from the main menu, as examples/demo/setup.script walks it: the automatic target
search in two faces on the demo's prisms and control job, the station calculated, checked and set.

Run once with exact readings (--noise off) and once with the scene's noise. Evidence: the screens (the
golden text and the pages in their order), the station the measurement job keeps (exported by the host)
against the true pose of the built scene.json, the class-25 technical point of the station, the shot log
of the prisms measured, and the blocks of orx/setup.log.
"""

import math

import e2e as lib

MM = 0.001
MGON = lib.GON / 1000.0
# Largest deviations of the station from the scene's pose: plan, height, orientation.
TOLERANCES = {"off": (2 * MM, 2 * MM, 1 * MGON), "on": (5 * MM, 2 * MM, 3 * MGON)}
# The stored target against its shot: the face average of readings with the noise (mm and rad of the
# 3-decimal log) or without it.
LOG_TOLERANCES = {"off": (0.0006, 0.0006), "on": (0.005, 0.0008)}


def run(e2e):
    for noise in ("off", "on"):
        data = e2e.fresh_data("noise-" + noise)
        result = e2e.orx(e2e.demo_script("setup"), data, "--noise", noise, name="setup-noise-" + noise)
        e2e.expect_clean(result)
        # The noise changes no screen: the same walk either way.
        e2e.same_text(result.out, e2e.golden("setup"), "noise %s: the screens differ from setup.golden" % noise)
        check_pages(e2e, result)
        targets = check_shots(e2e, result)
        station = check_station(e2e, data, noise)
        check_log(e2e, data, result, noise, targets, station)


def check_pages(e2e, result):
    """Menu, configuration, measuring, calculation, the two checks and the setting, in this order."""
    setup, configuration = e2e.text(223), e2e.text(229)
    search = [name for name in lib.page_names(result) if name.startswith(e2e.text(277))]
    expected = [e2e.text(330), setup, configuration, setup] + search[:1] + [
        e2e.text(275), e2e.text(246), e2e.text(248), e2e.text(249), e2e.text(243), setup, e2e.text(330)]
    e2e.check(lib.page_names(result) == expected, "the pages of the run are not in order",
              "%s\nexpected %s" % (lib.page_names(result), expected))


def check_shots(e2e, result):
    """Every target found was measured in both faces; the targets in the order first measured."""
    shots = [s for s in result.shots() if s["code"] == "0" and s["prism"]]
    targets = lib.first_shots(shots)
    e2e.check(len(targets) >= 8, "the search found %d prisms, expected the eight 15-60 m away at least" % len(targets))
    for prism in targets:
        faces = {1 if float(s["v_gon"]) < 200 else 2 for s in shots if s["prism"] == prism}
        e2e.check(faces == {1, 2}, "%s was measured in faces %s" % (prism, sorted(faces)))
    return targets


def check_station(e2e, data, noise):
    """The station the job keeps lies at the scene's pose; it is the class-25 technical point. Its row."""
    east, north, height, orientation = e2e.station_pose(data)
    plan, up, turn = TOLERANCES[noise]
    exported = e2e.export(data)
    stations = exported["stations"]
    if not e2e.check(len(stations) == 1, "noise %s: %d stations in the job, expected 1" % (noise, len(stations))):
        return None
    s = stations[0]
    e2e.check(math.hypot(float(s["east"]) - east, float(s["north"]) - north) <= plan,
              "noise %s: station %s, %s off the scene's %.4f, %.4f by more than %g m" % (
                  noise, s["east"], s["north"], east, north, plan))
    e2e.near(float(s["height"]), height, up, "noise %s: station height" % noise)
    e2e.near(lib.angle_difference(float(s["circle_correction_gon"]) * lib.GON, orientation * lib.GON), 0.0, turn,
             "noise %s: orientation against the scene's %.4f gon (rad)" % (noise, orientation))
    # The backsight is a fix point; its azimuth from the station is the grid azimuth to it.
    fix = e2e.fix_points().get(s["backsight"])
    if e2e.check(fix is not None, "noise %s: the backsight %s is no fix point" % (noise, s["backsight"])):
        azimuth = math.atan2(fix[0] - east, fix[1] - north)
        e2e.near(lib.angle_difference(float(s["backsight_azimuth_gon"]) * lib.GON, azimuth), 0.0, turn,
                 "noise %s: backsight azimuth (rad)" % noise)
    # The station point: the technical point of class 25, the only point stored, at the station.
    technical = e2e.rows(data, "SELECT p.name, o.east, o.north, o.height FROM technical_points t "
                               "JOIN points p ON p.id = t.point_id JOIN observations o ON o.tp_id = t.id "
                               "WHERE t.class_code = 25")
    e2e.check([row[0] for row in technical] == [s["point"]],
              "noise %s: class-25 points %s, expected the station %s" % (noise, technical, s["point"]))
    e2e.check(len(exported["points"]) == 1, "noise %s: %d points stored" % (noise, len(exported["points"])))
    for row in technical:
        for value, expected, what in zip(row[1:], (s["east"], s["north"], s["height"]), ("east", "north", "height")):
            e2e.near(value, float(expected), 1e-6, "noise %s: station point %s" % (noise, what))
    return s


def check_log(e2e, data, result, noise, targets, station):
    """orx/setup.log: the start, the options, the control points, measurements, matching and resection of
    the calculation, and the backsight of the position set; stamped on the virtual clock."""
    entries = e2e.log_texts(e2e.log_lines(data))
    texts = [text for _, text in entries]
    stars = "*" * 74
    head = [stars, "ORX SetUp started. Version 6.8", stars, "Automatic mode: Automatic Target Search",
            "Meas mode: Reflector", "Reflector: Rerez Circ Prism", "Number of points: 4", "Measure Two Faces: Yes",
            "Coord tolerance: 0.010", "Ori tolerance: 0.002", "Control points from Control Job"]
    e2e.check(texts[:len(head)] == head, "noise %s: the log's start and options" % noise, "\n".join(texts[:12]))
    at = len(head)

    # The control job's points, by id, as the demo's sources hold them.
    fix = e2e.fix_points()
    expected = ["%s  East: %.3f North: %.3f Height: %.3f" % ((id,) + fix[id]) for id in sorted(fix)]
    e2e.check(texts[at:at + len(fix)] == expected, "noise %s: the control points block" % noise,
              "\n".join(texts[at:at + len(fix)]))
    at += len(fix)

    # The targets in the order of their ids' text (MEAS_10 before MEAS_2), each the face average of its
    # shots, and each matched to the prism the shot log says it is.
    ids = sorted("MEAS_%d" % i for i in range(len(targets)))
    shots = [s for s in result.shots() if s["code"] == "0" and s["prism"]]
    distance_tolerance, angle_tolerance = LOG_TOLERANCES[noise]
    e2e.check(texts[at] == "Measurements", "noise %s: no measurements block at line %d" % (noise, at + 1), texts[at])
    for id, text in zip(ids, texts[at + 1:at + 1 + len(ids)]):
        prism = targets[int(id[5:])]
        faces = [s for s in shots if s["prism"] == prism]
        fields = text.split()
        if not e2e.check(len(fields) == 7 and fields[0] == id, "noise %s: measurement line %r" % (noise, text)):
            continue
        face_one = [s for s in faces if float(s["v_gon"]) < 200]
        hz = float(face_one[0]["hz_gon"]) * lib.GON if face_one else 0.0
        e2e.near(abs(lib.angle_difference(float(fields[2]), hz)), 0.0, angle_tolerance,
                 "noise %s: %s Hz against the shot of %s" % (noise, id, prism))
        e2e.near(float(fields[6]), float(faces[0]["true_distance"]), distance_tolerance,
                 "noise %s: %s distance against the true distance to %s" % (noise, id, prism))
    at += 1 + len(ids)
    matching = ["Matching results: MeasId, CpId"] + ["%s -> %s" % (id, targets[int(id[5:])]) for id in ids]
    e2e.check(texts[at:at + len(matching)] == matching, "noise %s: the matching block" % noise,
              "\n".join(texts[at:at + len(matching)]))
    at += len(matching)

    if station is None:
        return
    position = "East: %.3f North: %.3f Height: %.3f" % (float(station["east"]), float(station["north"]),
                                                       float(station["height"]))
    tail = ["Resection results: ", "Position:  " + position, None, None, None, "Scale: 1.000", "Scale stdv: 0.000",
            "Backsight set: ", "Station Id: " + station["point"], "Station:  " + position, None, None]
    got = texts[at:]
    e2e.check(len(got) == len(tail) and all(t is None or t == g for t, g in zip(tail, got)),
              "noise %s: the resection and backsight blocks" % noise, "\n".join(got))
    # Stamps on the virtual clock: never going back, the backsight at the time the station was applied.
    seconds = [s for s, _ in entries if s is not None]
    e2e.check(seconds == sorted(seconds), "noise %s: the log's stamps go back" % noise)
    hour, minute, second = (int(v) for v in station["time"].split(" ")[1].split(".")[0].split(":"))
    e2e.check(entries[-1][0] == hour * 3600 + minute * 60 + second,
              "noise %s: the backsight block is stamped %s, the station %s" % (noise, entries[-1][0], station["time"]))
