"""Every demo script (examples/demo/*.script) run twice from the same data directory with the same seed
gives the same screens, journal, shot log, SVG files, logs and settings, and jobs of the same contents;
time stamps come from the virtual clock, so they agree too."""

import glob
import os


def run(e2e):
    scripts = sorted(glob.glob(os.path.join(e2e.source, "examples", "demo", "*.script")))
    e2e.check(scripts, "no demo scripts")
    for path in scripts:
        name = os.path.splitext(os.path.basename(path))[0]
        first, second = e2e.fresh_data(name + "-1"), e2e.fresh_data(name + "-2")
        runs = [e2e.orx(path, data, name="%s-%d" % (name, i + 1)) for i, data in enumerate((first, second))]
        for result in runs:
            e2e.expect_clean(result)
        a, b = runs
        e2e.same_text(b.out, a.out, "%s: the screens of the two runs differ" % name)
        # The journal names the data directory; the two runs have their own.
        journals = ["\n".join(r.journal()).replace(d, "<data>") for r, d in zip(runs, (first, second))]
        e2e.same_text(journals[1], journals[0], "%s: the journals differ" % name)
        e2e.check(a.shots() == b.shots(), "%s: the shot logs differ" % name)
        e2e.check(e2e.files(a.svg_dir) == e2e.files(b.svg_dir), "%s: the SVG files differ" % name)
        files = [e2e.files(first), e2e.files(second)]
        e2e.check(sorted(files[0]) == sorted(files[1]), "%s: other files" % name,
                  "%s\n%s" % (sorted(files[0]), sorted(files[1])))
        for relative in sorted(set(files[0]) & set(files[1])):
            e2e.check(files[0][relative] == files[1][relative], "%s: %s differs" % (name, relative))
        e2e.check(e2e.jobs(first) == e2e.jobs(second), "%s: other jobs" % name)
        for job in e2e.jobs(first):
            dumps = [e2e.dump(first, job), e2e.dump(second, job)]
            for table in sorted(set(dumps[0]) | set(dumps[1])):
                e2e.check(dumps[0].get(table) == dumps[1].get(table),
                          "%s: job %s, table %s differs" % (name, job, table))
