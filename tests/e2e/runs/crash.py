"""A host killed with SIGKILL in the middle of storing: the station setup killed right after the station
point was committed, before the framework took the station. The job passes SQLite's integrity check and
holds the point whole with its technical point, nothing of the station that was not committed; the setup
log ends with a whole line; the settings archive reads whole, so the next run starts with the
configuration stored before the kill, goes on and sets its station."""

import signal


def run(e2e):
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
