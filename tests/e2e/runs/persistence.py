"""A second run starts with what the first one stored: the configuration of the station setup read from
the settings archive, the job and the setup log kept, and the setup goes through as configured.
(The project and stage of the run follow once the applications that choose them are in.)"""

def run(e2e):
    data = e2e.fresh_data()
    first = e2e.orx(e2e.demo_script("setup"), data)
    e2e.expect_clean(first)
    stored = e2e.last_page(first, e2e.text(229))
    job, log = e2e.dump(data), e2e.log_lines(data)

    second = e2e.orx(e2e.test_script("setup-again"), data)
    e2e.expect_clean(second)
    e2e.ends_at_main_menu(second)
    shown = e2e.last_page(second, e2e.text(229))
    e2e.check(shown == stored, "the second run shows another configuration than the first stored",
              "stored:\n%s\nshown:\n%s" % ("\n".join(stored), "\n".join(shown)))
    e2e.check(any(e2e.text(274) + ": " + e2e.text(98) in line for line in shown) and
              any(e2e.text(230) + ": " + e2e.text(5315) in line for line in shown),
              "the stored configuration is not the automatic search in two faces", "\n".join(shown))
    e2e.kept(job, e2e.dump(data), "the second run")
    e2e.check(e2e.log_lines(data)[:len(log)] == log, "the second run changed the setup log of the first")
    stations = e2e.export(data)["stations"]
    e2e.check(len(stations) == 2, "%d stations after two setups, expected 2" % len(stations))
    if len(stations) == 2:
        e2e.check(stations[1]["time"].startswith("2020-03-05 11:"), "the second station's time %s is not of the"
                  " second run's clock" % stations[1]["time"])
