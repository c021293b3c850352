#!/usr/bin/env bash
# The demo of orx: a fresh data directory from the sources in this folder, then the headless scripts.
#   run-demo.sh prepare ORX BUILD_FOLDER   the data directory BUILD_FOLDER/data only
#   run-demo.sh run ORX BUILD_FOLDER       prepared, then every *.script here in name order, each on its own
#                                          copy of the data directory (BUILD_FOLDER/runs/NAME), screens
#                                          printed; a script with a NAME.golden beside it must print exactly
#                                          that
#   run-demo.sh update ORX BUILD_FOLDER    as run, but writes each script's screens into its NAME.golden
# The world (mesh, scene, prisms) is built once into BUILD_FOLDER/world and built again when the project,
# world.args or the program changes. Fails when a step or a script fails.
set -euo pipefail

mode=$1
orx=$(realpath "$2")
build=$3
here=$(cd "$(dirname "$0")" && pwd)
data="$build/data"
world="$build/world"

mkdir -p "$build"
if [ ! -f "$world/tunnel.obj" ] || [ "$here/orx/demo.qv7mm" -nt "$world/tunnel.obj" ] ||
    [ "$here/world.args" -nt "$world/tunnel.obj" ] || [ "$orx" -nt "$world/tunnel.obj" ]; then
    rm -rf "$world"
    # shellcheck disable=SC2046 # world.args holds the builder's options, one word each
    "$orx" world --project "$here/orx/demo.qv7mm" $(cat "$here/world.args") --out "$world"
fi
if ! cmp -s "$world/prisms.csv" "$here/control.csv"; then
    echo "run-demo.sh: the world's prisms differ from control.csv; copy $world/prisms.csv over it" >&2
    exit 1
fi

rm -rf "$data"
mkdir -p "$data/orx" "$data/scene" "$data/Temp" "$data/jobs" "$data/settings"
cp "$here/platform.json" "$data/"
cp "$here/orx/demo.qv7mm" "$data/orx/"
cp "$world/tunnel.obj" "$world/scene.json" "$data/scene/"
# The control job: the fix points the prisms stand on, and two decoys no prism marks.
"$orx" job import --job CONTROL --csv "$here/control.csv" --data "$data"
"$orx" job import --job CONTROL --csv "$here/decoys.csv" --data "$data"
echo "run-demo.sh: data directory $data"
case $mode in
    prepare) exit 0 ;;
    run | update) ;;
    *)
        echo "run-demo.sh: unknown mode $mode (prepare, run or update)" >&2
        exit 2
        ;;
esac

# Each script starts from the prepared data directory, so what one run stored or configured does not
# change the screens of the next; its job, logs and settings stay in runs/NAME for a look afterwards, the
# drawings its svg commands write in svg/NAME.
status=0
for script in "$here"/*.script; do
    name=$(basename "$script" .script)
    run="$build/runs/$name"
    rm -rf "$run" "$build/svg/$name"
    mkdir -p "$build/runs" "$build/svg/$name"
    cp -a "$data" "$run"
    echo "=== run-demo.sh: $name"
    if ! "$orx" --headless --script "$script" --data "$run" --svg-dir "$build/svg/$name" >"$build/$name.out"; then
        cat "$build/$name.out"
        echo "run-demo.sh: $name failed" >&2
        status=1
        continue
    fi
    cat "$build/$name.out"
    if [ "$mode" = update ]; then
        cp "$build/$name.out" "$here/$name.golden"
        echo "run-demo.sh: $name.golden written"
    elif [ -f "$here/$name.golden" ] && ! diff -u "$here/$name.golden" "$build/$name.out"; then
        echo "run-demo.sh: $name printed other screens than $name.golden" >&2
        status=1
    fi
done
exit $status
