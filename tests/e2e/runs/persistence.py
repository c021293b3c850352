"""A second run starts with what the first ones stored in the settings archive: the project and the
construction stage the project manager chose, and the station setup's configuration. The job and the setup
log are kept, and the setup goes through as configured, on the stored project."""

import json
import os
import re


def station_line(e2e, run):
    """The first line of the setup's position check: the station's stationing on the project's axis."""
    pages = [lines for command, lines in run.screens() if len(lines) > 1 and lines[1].strip() == e2e.text(248)]
    return pages[-1][3].strip() if e2e.check(pages, "%s: no position check shown" % run.name) else ""


def run(e2e):
    data = e2e.fresh_data()
    with open(os.path.join(data, "orx", "demo.qv7mm"), encoding="utf-8") as f:
        project = json.load(f)
    stage = project["sites"][0]["headings"][0]["constructionstages"][1]["name"]

    chosen = e2e.orx(e2e.test_script("project"), data, name="project")
    e2e.expect_clean(chosen)
    title = "%s: %s" % (e2e.text(153), project["name"])
    page = e2e.last_page(chosen, title)
    e2e.check(any(line.strip() == "%s: %s" % (e2e.text(288), stage) for line in page),
              "the project page does not show the stage %s chosen" % stage, "\n".join(page))

    first = e2e.orx(e2e.demo_script("setup"), data, name="setup")
    e2e.expect_clean(first)
    stored = e2e.last_page(first, e2e.text(229))
    job, log = e2e.dump(data), e2e.log_lines(data)
    # The stored project is opened with the setup: the position check gives the station's stationing, which
    # the demo world puts at 105 m.
    line = station_line(e2e, first)
    number = re.search(r"(\d+\.\d+) m$", line)
    e2e.check(line.startswith(e2e.text(238)) and number and abs(float(number.group(1)) - 105.0) <= 0.005,
              "the setup on the stored project shows %r, expected the station at stationing 105" % line)

    second = e2e.orx(e2e.test_script("setup-again"), data, name="setup-again")
    e2e.expect_clean(second)
    e2e.ends_at_main_menu(second)
    shown = e2e.last_page(second, e2e.text(229))
    e2e.check(shown == stored, "the second run shows another configuration than the first stored",
              "stored:\n%s\nshown:\n%s" % ("\n".join(stored), "\n".join(shown)))
    e2e.check(any(e2e.text(274) + ": " + e2e.text(98) in line for line in shown) and
              any(e2e.text(230) + ": " + e2e.text(5315) in line for line in shown),
              "the stored configuration is not the automatic search in two faces", "\n".join(shown))
    e2e.check(station_line(e2e, second) == line, "the second run's position check differs from the first's")
    e2e.kept(job, e2e.dump(data), "the second run")
    e2e.check(e2e.log_lines(data)[:len(log)] == log, "the second run changed the setup log of the first")
    stations = e2e.export(data)["stations"]
    e2e.check(len(stations) == 2, "%d stations after two setups, expected 2" % len(stations))
    if len(stations) == 2:
        e2e.check(stations[1]["time"].startswith("2020-03-05 11:"), "the second station's time %s is not of the"
                  " second run's clock" % stations[1]["time"])

    again = e2e.orx(e2e.test_script("project-shown"), data, name="project-shown")
    e2e.expect_clean(again)
    later = e2e.last_page(again, title)
    e2e.check(later == page, "a later run shows another project or stage", "\n".join(later))
