#pragma once

// The world builder of orx: a tunnel surface for the simulated instrument, made from a project's
// construction stage.
//
//   orx world --project FILE [--stage ID] [--from S --to S] [--step 0.5] [--spacing 0.1] --overbreak D
//             [--noise SIGMA] [--seed 42] [--prisms EVERY] [--prism-offset 0] [--station E,N,H]
//             [--instrument-height 1.6] [--orientation GON] [--out scene/]
//
// At each stationing from `from` to `to` (default: the axis range) in steps of `step` the stage's
// theoretical profile is resampled along its closed contour (straights and arcs, about `spacing` apart,
// every element end kept), each point moved outward along the contour's normal (the bisector at a corner)
// by the overbreak plus seeded normal noise of σ `noise`, and (stationing, x, y) turned into east, north,
// height as the stage's profile type has it: a stage whose profiles tilt with the longitudinal slope gets
// rings perpendicular to the spatial axis, any other stage vertical rings. Each ring runs round in the
// direction of the ring before and starts at the element end nearest its start, so that consecutive rings,
// joined by two triangles a quadrilateral, face point to point even where a morphed profile runs the other
// way round; the ends stay open. Written into `out`: tunnel.obj (a header comment names
// project, stage, overbreak, noise and seed) and scene.json with the station (by default on the axis floor
// at the middle stationing), its instrument height and orientation (the azimuth the horizontal circle
// reads 0 in, gon), not known to the instrument at start; with `prisms` also prisms on both walls every
// EVERY metres, 1.5 m above the lowest contour point, their centres `prismOffset` in from the wall
// surface (without the noise) level towards the axis as on holders, in the scene and in prisms.csv
// (id,east,north,height,class) for `orx job import`.
//
// Stationings outside the axis range or without a profile are skipped with a message. Exit codes: 0 done,
// 2 refused (no readable project, an unknown stage, an option out of its range, named, a station whose
// instrument would stand outside the tunnel, nothing to build, a world too large, files not written).

#include <CLI/App.hpp>

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <limits>
#include <string>

namespace HOST {

struct WorldOptions {
    std::string project;
    std::string stage; // empty: the project's first stage
    double from = std::numeric_limits<double>::quiet_NaN();
    double to = std::numeric_limits<double>::quiet_NaN();
    double step = 0.5;
    double spacing = 0.1;
    double overbreak = 0.0;
    double noise = 0.0;
    std::uint64_t seed = 42;
    double prisms = 0.0;      // 0: none
    double prismOffset = 0.0; // of the prism centres from the wall, level towards the axis
    std::string station; // "E,N,H" of the station mark; empty: on the axis floor at the middle stationing
    double instrumentHeight = 1.6;
    double orientation = 0.0; // gon
    std::string out = "scene";
};

void addWorldCommand(CLI::App& app, WorldOptions& options, std::function<int()>& run);

int buildWorld(const WorldOptions& options, std::ostream& out, std::ostream& err);

} // namespace HOST
