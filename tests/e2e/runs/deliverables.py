"""Every deliverable the README's layout table names is built; the links between them keep the layering
(the repository's link check) and the plug-in needs nothing of the data library and exports Start15700
alone (the plug-in's own check); the host's world builder and job tool made the demo's data directory; and
each application of the main menu starts headless to its first page and back."""

import os
import re
import subprocess

LAYOUT_ROW = re.compile(r"^\| `[^`]+/` \| `([^`]+)` \|")


def deliverables(e2e):
    """The files of the README's layout table: lib*.so and programs."""
    names, layout = [], False
    with open(os.path.join(e2e.source, "README.md"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("## "):
                layout = line.strip() == "## Layout"
            match = LAYOUT_ROW.match(line) if layout else None
            if match:
                names.append(match.group(1))
    return names


def script_check(e2e, *command):
    result = subprocess.run(list(command), stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=300)
    output = result.stdout.decode("utf-8", "replace")
    e2e.check(result.returncode == 0, "%s failed" % os.path.basename(command[0]), output)
    print(output.strip())


def run(e2e):
    names = deliverables(e2e)
    e2e.check(len(names) >= 8, "the README's layout table names %s" % names)
    libraries = {}
    for name in names:
        folder = "lib" if name.endswith(".so") else "bin"
        path = os.path.join(e2e.build, folder, name)
        if e2e.check(os.path.isfile(path), "%s is not built (%s)" % (name, path)) and name.endswith(".so"):
            libraries[name[3:-3]] = path
    script_check(e2e, os.path.join(e2e.source, "tests", "checks", "link_rules.sh"),
                 *("%s=%s" % item for item in sorted(libraries.items())))
    if "ORXApplications" in libraries:
        script_check(e2e, os.path.join(e2e.source, "tests", "ORXApplications", "check_plugin.sh"),
                     libraries["ORXApplications"])

    # The world builder's tunnel and scene, and the control job its prisms became through the job tool.
    data = e2e.fresh_data()
    for made in ("tunnel.obj", "scene.json"):
        e2e.check(os.path.getsize(os.path.join(data, "scene", made)) > 0, "the world builder made no %s" % made)
    fix = e2e.fix_points()
    exported = e2e.export(data, "CONTROL")["points"]
    e2e.check(sorted(row["id"] for row in exported) == sorted(fix),
              "the control job holds %s" % [row["id"] for row in exported])

    # Each application of the main menu: its first page and back.
    menu = e2e.orx(e2e.script_text("menu", "screen\n"), data, name="menu")
    e2e.expect_clean(menu)
    entries = [re.match(r"^[> ] (\d) (.+)$", line) for line in (menu.screens() or [("", [])])[0][1]]
    entries = [(m.group(1), m.group(2).strip()) for m in entries if m]
    e2e.check(len(entries) == 3, "the main menu offers %s" % entries)
    walk = "".join("key %s\nkey ESC\n" % number for number, _ in entries)
    result = e2e.orx(e2e.script_text("applications", walk), data, name="applications")
    e2e.expect_clean(result)
    screens = result.screens()
    for i, (number, name) in enumerate(entries):
        shown = screens[2 * i][1] if 2 * i + 1 < len(screens) else []
        back = screens[2 * i + 1][1] if 2 * i + 1 < len(screens) else []
        e2e.check(shown and shown[0].startswith(name), "entry %s does not show %s first" % (number, name),
                  "\n".join(shown))
        e2e.check(back and back[0].startswith(e2e.text(330)), "ESC from %s does not lead back to the main menu"
                  % name, "\n".join(back))
