"""Bad input on a data directory where a project was chosen and a station set before: ESC on every page,
"no" to every question, and the stored project's file gone missing. Each run ends cleanly at the main
menu, without a sanitizer report or an assertion, and nothing stored before is lost: the job's rows, the
setup log's lines and the configuration in the settings stay as they were."""

import os


def run(e2e):
    data = e2e.fresh_data()
    for script in (e2e.test_script("project"), e2e.demo_script("setup")):
        prepared = e2e.orx(script, data)
        e2e.expect_clean(prepared)
    configuration = e2e.last_page(prepared, e2e.text(229))

    # (script, what is changed before it, stations it sets, whether it keeps the settings file as it is)
    runs = (("escape", None, 0, True), ("answer-no", None, 1, True), ("setup-again", "no project file", 1, False))
    for name, change, stations, same_settings in runs:
        if change:
            os.remove(os.path.join(data, "orx", "demo.qv7mm"))
        what = name + (" with " + change if change else "")
        job, log, settings = e2e.dump(data), e2e.log_lines(data), e2e.files(os.path.join(data, "settings"))
        before = len(e2e.export(data)["stations"])
        result = e2e.orx(e2e.test_script(name), data, name=name)
        e2e.expect_clean(result)
        e2e.ends_at_main_menu(result)
        e2e.kept(job, e2e.dump(data), what)
        e2e.check(e2e.log_lines(data)[:len(log)] == log, "%s: the setup log of before changed" % what)
        e2e.check(e2e.integrity(data) == [("ok",)], "%s: the job fails the integrity check" % what)
        after = len(e2e.export(data)["stations"])
        e2e.check(after == before + stations, "%s: %d stations set, expected %d" % (what, after - before, stations))
        if same_settings:
            e2e.check(e2e.files(os.path.join(data, "settings")) == settings, "%s: the settings changed" % what)
        if e2e.text(229) in result.out:
            shown = e2e.last_page(result, e2e.text(229))
            e2e.check(shown == configuration, "%s: the configuration shown changed" % what, "\n".join(shown))
        if name == "escape":
            points = e2e.rows(data, "SELECT count(*) FROM points")
            e2e.check(points == [(1,)], "escape: points stored: %s" % points)
        if name == "answer-no":
            asked = [command for command, lines in result.screens() if ": message [" in command]
            e2e.check(len(asked) == 3 and result.out.count(e2e.text(237)) == 3,
                      "answer-no: asked %s, expected whether to leave three times" % asked)
        if change:
            # Without its file the project is not opened: the station is set without a stationing.
            e2e.check(e2e.text(240) in result.out, "%s: the position check shows a stationing" % what)
