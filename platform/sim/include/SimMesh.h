#pragma once

// Triangle meshes of the simulated surroundings: vertices in absolute coordinates (x east, y north,
// z height, metres, in double precision) and triangles by vertex index. A mesh comes from an OBJ file or is
// generated: an open cylinder (a tunnel tube) or a flat quadrilateral (a wall, a floor).

#include "PlatformApi.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace SIM {

struct PLATFORM_API Vec3 {
    double x = 0.0; // east
    double y = 0.0; // north
    double z = 0.0; // height
};

struct PLATFORM_API Triangle {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::uint32_t c = 0;
};

// What one mesh may hold: many times the largest tunnel surface the world builder makes, and far below
// what the 32-bit vertex indices can count.
constexpr std::size_t kMaxMeshVertices = 20000000;
constexpr std::size_t kMaxMeshTriangles = 40000000;
// The most facets a generated cylinder may have.
constexpr int kMaxCylinderFacets = 100000;
// The longest line an OBJ file may hold.
constexpr std::size_t kMaxObjLineBytes = 65536;

class PLATFORM_API Mesh {
public:
    std::vector<Vec3> vertices;
    std::vector<Triangle> triangles;

    bool empty() const { return triangles.empty(); }
    // Adds the other mesh's vertices and triangles.
    void append(const Mesh& other);

    // The open tube of a radius around the axis from `start` to `end`, `facets` quadrilaterals (two
    // triangles each) around; its vertices lie on the circle, so the facets lie inside it by at most
    // radius × (1 − cos(π / facets)). An empty mesh for a radius ≤ 0, fewer than 3 facets or a zero axis.
    static Mesh cylinder(const Vec3& start, const Vec3& end, double radius, int facets);
    // The quadrilateral a, b, c, d (in order around its edge) as two triangles.
    static Mesh quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);
};

struct PLATFORM_API ObjResult {
    Mesh mesh;
    bool ok = false;      // false when the file cannot be read, holds no usable face or is too large
    std::string error;    // names the file
    int skippedLines = 0; // bad lines, each traced
};

// Reads the "v x y z" and "f i j k …" lines of an OBJ file (indices from 1, negative ones relative to the
// last vertex, "i/t/n" forms use i; polygons are fanned from their first vertex). Other OBJ statements are
// ignored; a bad line (too few or non-numeric values, an index outside the vertices read so far, an
// unknown statement) is traced with file and line and skipped. A file that is not a regular file, holds no
// usable face, a line longer than kMaxObjLineBytes, or more than kMaxMeshVertices vertices or
// kMaxMeshTriangles triangles is refused (ok false, `error` says why) before more is allocated.
PLATFORM_API ObjResult loadObj(const std::string& path);

} // namespace SIM
