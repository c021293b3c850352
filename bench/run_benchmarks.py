#!/usr/bin/env python3
"""Runs every benchmark executable with repetitions, writes the merged results as one JSON file
and prints the summary table: benchmark, median, spread, target, met or missed.

Usage: run_benchmarks.py <result.json> <benchmark executable>...

Exits non-zero when an executable fails or a benchmark reports an error (a fixture that cannot be
built, or a check before timing that fails), or when a target is missed and ORX_BENCH_STRICT=1.
"""

import json
import os
import subprocess
import sys
import tempfile

REPETITIONS = int(os.environ.get("ORX_BENCH_REPETITIONS", "7"))
MIN_TIME = os.environ.get("ORX_BENCH_MIN_TIME", "0.1")

# Targets in microseconds per iteration, by benchmark name; "name:counter" names a counter of the
# benchmark that holds microseconds (the per-point figures of BM_MixedAxis2d).
TARGETS = {
    "BM_AbsToAxis2d/500": 3.0,
    "BM_AbsToAxis3d/500": 6.0,
    "BM_MixedAxis2d/500:max_us": 100.0,
    "BM_ClothoidFoot/300/100": 4.0,
    "BM_ClothoidFoot/30/60": 4.0,
    "BM_DistanceToProfile": 1.0,
    "BM_MorphWithConstructionGeneralPath": 1000.0,
    "BM_StrictStrip8Of200": 50_000.0,
    "BM_StrictStrip20Of1000": 1_000_000.0,
    "BM_InterpolatedSectionScan1000": 1_000_000.0,
    "BM_DiagramPaint5000": 50_000.0,
    "BM_MapUpdateDrawing2000": 50_000.0,
    # One scan point's work outside the job store, from the distance callback on (bench/scan).
    "BM_ScanPoint/100:outside_store_us": 50.0,
}

# Ratios of medians of one run: (numerator, denominator, at most); names as in TARGETS.
RATIOS = [
    ("BM_AbsToAxis2d/5000", "BM_AbsToAxis2d/500", 1.5),
    ("BM_AbsToAxis3d/5000", "BM_AbsToAxis3d/500", 1.5),
    ("BM_MixedAxis2d/500:mean_us", "BM_MixedAxis2d/500:p50_us", 1.5),
    ("BM_MixedAxis2d/500:p99_us", "BM_MixedAxis2d/500:p50_us", 3.0),
    ("BM_ReadProject5MB", "BM_BareJsonParse5MB", 2.0),
    ("BM_StoreScanPointThroughAccessors", "BM_StoreScanPointWithBareSqlite", 3.0),
    ("BM_StoreScanPointThroughJobDbAccess", "BM_StoreScanPointWithBareSqlite", None),
    ("BM_ScanPoint/100:store_us", "BM_JobStoreAlone", None),
]

UNIT = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}

# The keys of a benchmark's JSON entry that are not counters.
NOT_COUNTERS = {"name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
                "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit",
                "aggregate_name", "aggregate_unit", "error_occurred", "error_message", "executable",
                "big_o", "rms", "complexity_n"}


def run(executable):
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as out:
        path = out.name
    command = [executable, f"--benchmark_repetitions={REPETITIONS}", f"--benchmark_min_time={MIN_TIME}",
               "--benchmark_report_aggregates_only=true", f"--benchmark_out={path}",
               "--benchmark_out_format=json"]
    print("==", os.path.basename(executable), flush=True)
    code = subprocess.call(command)
    try:
        with open(path) as f:
            data = json.load(f)
    except (OSError, ValueError):
        data = {"benchmarks": []}
    os.unlink(path)
    return code, data


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    result_path, executables = sys.argv[1], sys.argv[2:]
    merged = {"context": None, "benchmarks": []}
    failures = []
    for executable in executables:
        code, data = run(executable)
        merged["context"] = merged["context"] or data.get("context")
        for b in data.get("benchmarks", []):
            b["executable"] = os.path.basename(executable)
            merged["benchmarks"].append(b)
            if b.get("error_occurred"):
                failures.append(f"{b['name']}: {b.get('error_message', 'error')}")
        if code != 0:
            failures.append(f"{os.path.basename(executable)} exited with {code}")

    # Median and spread (the coefficient of variation, and min..max of the repetitions is not kept
    # with aggregates only) per benchmark, in microseconds.
    figures = {}
    for b in merged["benchmarks"]:
        name, aggregate = b.get("run_name", b["name"]), b.get("aggregate_name")
        if aggregate not in ("median", "cv", "stddev", "mean"):
            continue
        entry = figures.setdefault(name, {})
        if aggregate == "cv":
            entry["cv"] = b["real_time"]
        else:
            entry[aggregate] = b["real_time"] * UNIT.get(b.get("time_unit", "ns"), 1e-3)
        # Counters in microseconds (ending in _us) are figures of their own.
        for key, value in b.items():
            if key in NOT_COUNTERS or not key.endswith("_us") or not isinstance(value, (int, float)):
                continue
            counter = figures.setdefault(f"{name}:{key}", {})
            counter["cv" if aggregate == "cv" else aggregate] = value
    rows, missed = [], []
    for name, entry in figures.items():
        if "median" not in entry:
            continue
        target = TARGETS.get(name)
        verdict = "" if target is None else ("met" if entry["median"] <= target else "MISSED")
        if verdict == "MISSED":
            missed.append(name)
        rows.append((name, entry["median"], entry.get("cv", 0.0) * 100.0, target, verdict))
    ratios = []
    for top, bottom, limit in RATIOS:
        if top in figures and bottom in figures and "median" in figures[top] and "median" in figures[bottom]:
            r = figures[top]["median"] / figures[bottom]["median"]
            verdict = "" if limit is None else ("met" if r <= limit else "MISSED")
            if verdict == "MISSED":
                missed.append(f"{top}/{bottom}")
            ratios.append((f"{top} / {bottom}", r, limit, verdict))

    merged["summary"] = {
        "figures": [{"benchmark": n, "median_us": m, "cv_percent": c, "target_us": t, "verdict": v}
                    for n, m, c, t, v in rows],
        "ratios": [{"ratio": n, "value": r, "at_most": l, "verdict": v} for n, r, l, v in ratios],
        "errors": failures,
        "repetitions": REPETITIONS,
    }
    with open(result_path, "w") as f:
        json.dump(merged, f, indent=1)

    print()
    print(f"{'benchmark':<58} {'median':>14} {'spread':>8} {'target':>12}  verdict")
    for name, median, cv, target, verdict in rows:
        t = "" if target is None else f"{target:,.1f} us"
        print(f"{name:<58} {median:>11,.2f} us {cv:>6.1f} % {t:>12}  {verdict}")
    print()
    for name, r, limit, verdict in ratios:
        l = "" if limit is None else f"<= {limit:g}"
        print(f"{name:<72} {r:>6.2f} {l:>6}  {verdict}")
    print()
    print(f"Medians of {REPETITIONS} repetitions; spread is the coefficient of variation. Results: {result_path}")
    for f in failures:
        print("ERROR:", f)
    if failures:
        return 1
    if missed and os.environ.get("ORX_BENCH_STRICT") == "1":
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
