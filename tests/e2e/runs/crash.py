"""A host killed with SIGKILL in the middle of storing: the station setup killed right after the station
point was committed, before the framework took the station. The job passes SQLite's integrity check and
holds the point whole with its technical point, nothing of the station that was not committed; the setup
log ends with a whole line; the settings archive reads whole, so the next run starts with the
configuration stored before the kill, goes on and sets its station.

The same for a profile scan killed in the middle of its parallel series: every record committed before the
kill is there and whole, each stored point has its technical point, the next run goes on with the next
position number."""

import signal

# The points a profile-scan run commits before it is killed: the station, the vertical profile's and a
# part of the parallel series' first profile.
SCAN_KILL = 100
POINT_KEYS = {"PointNo", "MeasNo", "CorrType", "CorrVal", "IsSingle", "Comment"}


def run(e2e):
    killed_in_setup(e2e)
    killed_in_scan(e2e)


def killed_in_setup(e2e):
    data = e2e.fresh_data()
    killed = e2e.orx(e2e.demo_script("setup", before=["kill after 1 points"]), data, name="killed")
    e2e.check(killed.signal == signal.SIGKILL, "the run was not killed (exit %s, signal %s)" % (
        killed.code, killed.signal), killed.err[-2000:])
    e2e.check(e2e.text(243) in killed.out, "the killed run did not come to setting the position")
    e2e.check(e2e.integrity(data) == [("ok",)], "the job fails the integrity check: %s" % e2e.integrity(data))

    # The station point with its technical point and coordinate, as the resection computed it.
    points = e2e.rows(data, "SELECT p.name, t.class_code, o.east, o.north, o.height FROM points p "
                            "JOIN technical_points t ON t.point_id = p.id JOIN observations o ON o.tp_id = t.id")
    e2e.check(len(points) == 1 and points[0][1] == 25, "the job holds %s, expected the one station point" % points)
    e2e.check(e2e.rows(data, "SELECT count(*) FROM points") == [(1,)], "points without a technical point")
    e2e.check("stations" not in e2e.tables(data) or e2e.rows(data, "SELECT count(*) FROM stations") == [(0,)],
              "a station was kept that the framework never took")
    texts = [text for _, text in e2e.log_texts(e2e.log_lines(data))]
    positions = [t for t in texts if t.startswith("Position:  ")]
    if points and e2e.check(len(positions) == 1, "the killed run's log holds %d positions" % len(positions)):
        e2e.check(positions[0] == "Position:  East: %.3f North: %.3f Height: %.3f" % points[0][2:],
                  "the stored point is not the resection's position", positions[0])
    e2e.check("Backsight set: " not in texts, "the log tells of a backsight that was never set")

    # The next run: the configuration from before the kill, a station set, the killed run's point kept.
    stored = e2e.last_page(killed, e2e.text(229))
    job = e2e.dump(data)
    after = e2e.orx(e2e.test_script("setup-again"), data, name="next")
    e2e.expect_clean(after)
    e2e.ends_at_main_menu(after)
    e2e.check(e2e.last_page(after, e2e.text(229)) == stored,
              "the next run does not start with the configuration stored before the kill")
    e2e.check(e2e.integrity(data) == [("ok",)], "the job fails the integrity check after the next run")
    e2e.kept(job, e2e.dump(data), "the next run")
    stations = e2e.export(data)["stations"]
    e2e.check(len(stations) == 1 and stations[0]["time"].startswith("2020-03-05 11:"),
              "the next run's station is not the one the job keeps: %s" % stations)


def point_records(e2e, data):
    """(point, type, fields) of every profile-scan point record, in the order stored."""
    fields = {}
    for rid, key, value in e2e.rows(data, "SELECT result_id, key, coalesce(ival, rval, tval, '') FROM attributes"):
        fields.setdefault(rid, {})[key] = str(value)
    rows = e2e.rows(data, "SELECT r.id, r.type_name, p.name FROM generic_results r JOIN technical_points t ON "
                          "r.tp_id = t.id JOIN points p ON t.point_id = p.id WHERE r.type_name LIKE "
                          "'QUIlletPoint_%' ORDER BY r.id")
    return [(name, type_name, fields.get(rid, {})) for rid, type_name, name in rows]


def killed_in_scan(e2e):
    """The profile scan killed in its parallel series: the job against the whole run's, then a next run."""
    whole = e2e.fresh_data("scan-whole")
    e2e.expect_clean(e2e.orx(e2e.demo_script("profile"), whole, name="scan-whole"))
    data = e2e.fresh_data("scan")
    killed = e2e.orx(e2e.demo_script("profile", before=["kill after %d points" % SCAN_KILL]), data,
                     name="scan-killed")
    e2e.check(killed.signal == signal.SIGKILL, "the scan was not killed (exit %s, signal %s)" % (
        killed.code, killed.signal), killed.err[-2000:])
    e2e.check(e2e.integrity(data) == [("ok",)], "the scan's job fails the integrity check: %s" %
              e2e.integrity(data))
    job = e2e.dump(data)
    # Everything committed before the kill is what the whole run committed up to there, in its place.
    whole_job = e2e.dump(whole)
    for table, rows in job.items():
        if table == "attributes":
            # The kept highest position number is the only value a later commit may change.
            e2e.check(set(rows) <= set(whole_job.get(table, [])), "the killed scan's attributes differ")
        else:
            e2e.check(whole_job.get(table, [])[:len(rows)] == rows, "the killed scan's table %s differs" % table)
    points = [name for (name,) in e2e.rows(data, "SELECT name FROM points WHERE name LIKE 'ZEP_%' ORDER BY id")]
    e2e.check(len(points) == SCAN_KILL - 1, "%d scan points kept, expected %d" % (len(points), SCAN_KILL - 1))
    e2e.check(e2e.rows(data, "SELECT count(*) FROM points p LEFT JOIN technical_points t ON t.point_id = p.id "
                             "WHERE t.id IS NULL") == [(0,)], "points without a technical point")
    records = point_records(e2e, data)
    for name, type_name, fields in records:
        e2e.check(set(fields) == POINT_KEYS, "the %s of %s is not whole: %s" % (type_name, name, sorted(fields)))
    # Every point has its record but, at most, the one being stored when the host was killed.
    recorded = [name for name, _, _ in records]
    e2e.check(recorded == points[:len(recorded)] and len(points) - len(recorded) <= 1,
              "the point records do not follow the points: %d records for %d points" % (len(recorded), len(points)))
    e2e.check(any(name.startswith("ZEP_1_2_") for name in points), "killed before the parallel series")

    # The next run goes on: its position is numbered after the highest stored.
    after = e2e.orx(e2e.test_script("profile-again"), data, name="scan-next")
    e2e.expect_clean(after)
    e2e.ends_at_main_menu(after)
    e2e.check(e2e.integrity(data) == [("ok",)], "the job fails the integrity check after the next run")
    e2e.kept({t: r for t, r in job.items() if t != "attributes"}, e2e.dump(data), "the scan's next run")
    positions = e2e.rows(data, "SELECT p.name, a.ival FROM generic_results r JOIN technical_points t ON r.tp_id = "
                               "t.id JOIN points p ON t.point_id = p.id JOIN attributes a ON a.result_id = r.id "
                               "WHERE r.type_name = 'QUIlletPosInfo' AND a.key = 'PosNumber' ORDER BY r.id")
    e2e.check(positions == [("ZEP_1_1_1", 1), ("ZEP_2_1_1", 2)], "the positions after the next run: %s" % positions)
    e2e.check(e2e.rows(data, "SELECT count(*) FROM points WHERE name LIKE 'ZEP_2_1_%'") ==
              e2e.rows(whole, "SELECT count(*) FROM points WHERE name LIKE 'ZEP_1_1_%'"),
              "the next run's profile is not whole")
