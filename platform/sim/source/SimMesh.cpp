/*
 * Builds triangle meshes from cylinders, quads and OBJ text files. A mesh is a vertex list plus
 * triangles holding 0-based positions in that list, so append() has to shift the indices of the
 * mesh it adds. loadObj() goes through a file once from top to bottom: readLine() cuts out a line,
 * the words after the keyword are collected, and readNumber() or readIndex() checks them before
 * anything is stored. A bad statement is counted, traced and passed over, while a broken limit or
 * a file without a usable face ends the load through refused().
 */
#include "SimMesh.h"

#include "PltTrace.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace SIM {
namespace {

constexpr const char* SOURCE = "SIM_Mesh";
constexpr double kPi = 3.141592653589793;

Vec3 minus(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double length(const Vec3& a) {
    return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}
Vec3 scaled(const Vec3& a, double f) {
    return {a.x * f, a.y * f, a.z * f};
}

// Reads a finite number; false for anything else.
bool readNumber(const std::string& token, double& value) {
    // strtod() converts nothing from "" but leaves end at the terminating zero, so an empty token
    // would pass the check below as 0.
    if (token.empty()) {
        return false;
    }
    char* end = nullptr;
    value = std::strtod(token.c_str(), &end);
    // "1.5x" stops at the x and is refused; "nan" and "1e999", which overflows to infinity, fail
    // isfinite().
    return end && *end == '\0' && std::isfinite(value);
}

// The vertex index of an OBJ face token ("7", "7/1", "7//3", "-1"), 0-based; false when it is bad or
// outside the vertices read so far.
bool readIndex(const std::string& token, std::size_t vertexCount, std::uint32_t& index) {
    const std::string first = token.substr(0, token.find('/'));
    if (first.empty()) {
        return false;
    }
    char* end = nullptr;
    const long long value = std::strtoll(first.c_str(), &end, 10);
    if (!end || *end != '\0' || value == 0) {
        return false;
    }
    const long long count = static_cast<long long>(vertexCount);
    // With 8 vertices read, "3" gives 2 and "-1" gives 7, the newest vertex; "9" and "-9" fall
    // outside and are refused below. strtoll() clamps a number too large for it, which then fails
    // the same range check.
    const long long zeroBased = value > 0 ? value - 1 : count + value;
    if (zeroBased < 0 || zeroBased >= count) {
        return false;
    }
    index = static_cast<std::uint32_t>(zeroBased);
    return true;
}

// These keywords pass silently: loadObj() neither traces them nor adds them to skippedLines.
bool isIgnoredStatement(const std::string& keyword) {
    static const char* const ignored[] = {"vt", "vn", "vp", "o", "g", "s", "mtllib", "usemtl", "l", "p"};
    for (const char* word : ignored) {
        if (keyword == word) {
            return true;
        }
    }
    return false;
}

} // namespace

void Mesh::append(const Mesh& other) {
    // Must be taken before the insert: with 4 vertices here, the other mesh's vertex 0 lands at
    // position 4, so its triangle 0,1,2 becomes 4,5,6.
    const auto offset = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (const Triangle& t : other.triangles) {
        triangles.push_back({t.a + offset, t.b + offset, t.c + offset});
    }
}

// Makes an open tube without end caps, two triangles per facet. Unusable arguments give an empty
// mesh, not an error.
Mesh Mesh::cylinder(const Vec3& start, const Vec3& end, double radius, int facets) {
    Mesh mesh;
    const Vec3 axis = minus(end, start);
    const double axisLength = length(axis);
    // The comparisons are written negated so that a NaN radius or axis length is refused too.
    if (!(radius > 0.0) || facets < 3 || facets > kMaxCylinderFacets || !(axisLength > 0.0)) {
        return mesh;
    }
    const Vec3 w = scaled(axis, 1.0 / axisLength);
    // Any vector not parallel to the axis gives the first direction across it.
    const Vec3 helper = std::fabs(w.z) < 0.9 ? Vec3{0.0, 0.0, 1.0} : Vec3{1.0, 0.0, 0.0};
    // The 0.9 switch keeps helper well away from the axis, so this cross product is at least about
    // 0.43 long and the division below cannot blow up.
    Vec3 u = cross(w, helper);
    u = scaled(u, 1.0 / length(u));
    // Already of unit length, because w and u are unit vectors at right angles.
    const Vec3 v = cross(w, u);
    for (int k = 0; k < facets; ++k) {
        const double angle = 2.0 * kPi * k / facets;
        const Vec3 across = {radius * (std::cos(angle) * u.x + std::sin(angle) * v.x),
                             radius * (std::cos(angle) * u.y + std::sin(angle) * v.y),
                             radius * (std::cos(angle) * u.z + std::sin(angle) * v.z)};
        // Start and end vertices alternate: facet edge k has its start vertex at 2k and its end
        // vertex at 2k + 1. The index arithmetic below relies on this order.
        mesh.vertices.push_back({start.x + across.x, start.y + across.y, start.z + across.z});
        mesh.vertices.push_back({end.x + across.x, end.y + across.y, end.z + across.z});
    }
    const auto n = static_cast<std::uint32_t>(facets);
    for (std::uint32_t k = 0; k < n; ++k) {
        const std::uint32_t a0 = 2 * k;
        const std::uint32_t a1 = 2 * k + 1;
        // The modulo closes the tube. With 3 facets and k = 2, a0 is 4, a1 is 5, b0 is 0 and b1 is
        // 1, giving triangles 4,0,1 and 4,1,5, whose normals point away from the axis.
        const std::uint32_t b0 = 2 * ((k + 1) % n);
        const std::uint32_t b1 = b0 + 1;
        mesh.triangles.push_back({a0, b0, b1});
        mesh.triangles.push_back({a0, b1, a1});
    }
    return mesh;
}

Mesh Mesh::quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    Mesh mesh;
    mesh.vertices = {a, b, c, d};
    // Both triangles share the diagonal from a to c, so the corners must be passed in order around
    // the outline.
    mesh.triangles = {{0, 1, 2}, {0, 2, 3}};
    return mesh;
}

namespace {

// Reads one line without its line end into `line` through `buffer` (its size bounds the line); false at
// the end of the input or for a longer line (`tooLong` set).
bool readLine(std::istream& in, std::vector<char>& buffer, std::string& line, bool& tooLong) {
    tooLong = false;
    in.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    // getline() sets the fail bit without the end bit when the buffer fills before a line end
    // comes.
    if (in.fail() && !in.eof()) {
        tooLong = true;
        return false;
    }
    // A blank line still counts its line end, so got is 1 there and it is not mistaken for the end
    // of the input.
    if (got == 0 && in.eof()) {
        return false;
    }
    // The count includes the line end, unless the input ended first.
    line.assign(buffer.data(), in.eof() ? got : got - 1);
    return true;
}

// Drops whatever was read so far, so a failed load never exposes a partial mesh; skippedLines
// keeps its count.
ObjResult refused(ObjResult result, const std::string& error) {
    result.ok = false;
    result.error = error;
    result.mesh = Mesh();
    PLT::Trace::write(SOURCE, __LINE__, 2, "%s\n", error.c_str());
    return result;
}

} // namespace

ObjResult loadObj(const std::string& path) {
    ObjResult result;
    std::error_code error;
    // The overload with an error code reports a failing file system query as false instead of
    // throwing.
    if (!std::filesystem::is_regular_file(path, error)) {
        return refused(std::move(result), path + ": cannot be read (no file)");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return refused(std::move(result), path + ": cannot be read");
    }
    auto skip = [&](int number, const std::string& why) {
        ++result.skippedLines;
        PLT::Trace::write(SOURCE, __LINE__, 2, "%s:%d: %s; line skipped\n", path.c_str(), number,
                          why.c_str());
    };
    std::string line;
    // The extra byte holds the terminating zero that getline() writes.
    std::vector<char> buffer(kMaxObjLineBytes + 1);
    int number = 0;
    bool tooLong = false;
    while (readLine(in, buffer, line, tooLong)) {
        ++number;
        // The file is opened in binary mode, so a CRLF line still ends in its carriage return
        // here.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::istringstream tokens(line);
        std::string keyword;
        if (!(tokens >> keyword) || keyword[0] == '#') {
            continue;
        }
        std::vector<std::string> values;
        for (std::string token; tokens >> token;) {
            if (token[0] == '#') {
                break;
            }
            values.push_back(token);
        }
        if (keyword == "v") {
            Vec3 vertex;
            // Values after the third are ignored.
            if (values.size() < 3 || !readNumber(values[0], vertex.x) || !readNumber(values[1], vertex.y) ||
                !readNumber(values[2], vertex.z)) {
                skip(number, "a vertex needs three numbers");
                continue;
            }
            if (result.mesh.vertices.size() == kMaxMeshVertices) {
                return refused(std::move(result), path + ":" + std::to_string(number) + ": more than " +
                                                      std::to_string(kMaxMeshVertices) + " vertices");
            }
            result.mesh.vertices.push_back(vertex);
        } else if (keyword == "f") {
            std::vector<std::uint32_t> indices;
            bool good = values.size() >= 3;
            for (const std::string& token : values) {
                std::uint32_t index = 0;
                if (!good || !readIndex(token, result.mesh.vertices.size(), index)) {
                    good = false;
                    break;
                }
                indices.push_back(index);
            }
            if (!good) {
                skip(number, "a face needs three or more indices of vertices read before it");
                continue;
            }
            // At least three indices are certain here, so the unsigned subtraction cannot wrap.
            // The check comes before the face is added, so the limit is never passed.
            if (result.mesh.triangles.size() + (indices.size() - 2) > kMaxMeshTriangles) {
                return refused(std::move(result), path + ":" + std::to_string(number) + ": more than " +
                                                      std::to_string(kMaxMeshTriangles) + " triangles");
            }
            // Splits the face into a fan around its first vertex: indices 0,1,2,3,4 become 0,1,2
            // then 0,2,3 then 0,3,4.
            for (std::size_t k = 1; k + 1 < indices.size(); ++k) {
                result.mesh.triangles.push_back({indices[0], indices[k], indices[k + 1]});
            }
        } else if (!isIgnoredStatement(keyword)) {
            skip(number, "unknown statement \"" + keyword + "\"");
        }
    }
    if (tooLong) {
        // The line that was too long never reached the counter, hence the + 1.
        return refused(std::move(result), path + ":" + std::to_string(number + 1) + ": a line longer than " +
                                              std::to_string(kMaxObjLineBytes) + " bytes");
    }
    if (in.bad()) {
        return refused(std::move(result), path + ": cannot be read");
    }
    if (result.mesh.triangles.empty()) {
        return refused(std::move(result), path + ": no usable face");
    }
    result.ok = true;
    return result;
}

} // namespace SIM
