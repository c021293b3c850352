/*
 * Finds where a ray from a fixed origin first meets a mesh, using Embree for the search and double
 * precision for the distance. The constructor shifts the vertices so that the origin becomes zero,
 * filters the triangles and builds the Embree scene. hit() then asks Embree for the nearest
 * triangle and computes the distance again from the double vertices; cast() returns that distance
 * alone. A null scene is the shared sign that there is nothing to hit, and both calls then return
 * no value.
 */
#include "SimRayCaster.h"

#include "PltTrace.h"

#include <embree3/rtcore.h>

#include <cmath>
#include <limits>
#include <vector>

namespace SIM {
namespace {

constexpr const char* SOURCE = "SIM_RayCaster";

double dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 minus(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

void reportDeviceError(void*, RTCError code, const char* text) {
    PLT::Trace::write(SOURCE, __LINE__, 2, "Embree error %d: %s\n", static_cast<int>(code), text ? text : "");
}

} // namespace

struct RayCaster::Impl {
    RTCDevice device = nullptr;
    RTCScene scene = nullptr;
    std::vector<Vec3> vertices; // relative to the origin, double precision
    std::vector<Triangle> triangles;
    // Grows in step with triangles, so one Embree primitive number indexes both. If mesh triangle
    // 1 of 0, 1, 2 is left out, this holds 0, 2 and primitive 1 reports facet 2.
    std::vector<std::size_t> facets; // the mesh index of each triangle handed to Embree

    ~Impl() {
        // Either handle may be null, as the constructor can return early. The scene goes before
        // the device it was made from.
        if (scene) {
            rtcReleaseScene(scene);
        }
        if (device) {
            rtcReleaseDevice(device);
        }
    }
};

RayCaster::RayCaster(const Mesh& mesh, const Vec3& origin) : m_impl(std::make_unique<Impl>()) {
    Impl& d = *m_impl;
    if (mesh.empty()) {
        return;
    }
    d.vertices.reserve(mesh.vertices.size());
    for (const Vec3& v : mesh.vertices) {
        // Subtracting in double before narrowing to float keeps the digits near the origin: around
        // 5,000,000 floats are 0.5 apart, so 5,000,000.1 would lose its fraction, while the
        // difference 0.1 survives.
        d.vertices.push_back(minus(v, origin));
    }
    for (std::size_t i = 0; i < mesh.triangles.size(); ++i) {
        const Triangle& t = mesh.triangles[i];
        const std::size_t n = d.vertices.size();
        // An index past the vertex list would make Embree and hit() read outside their arrays, so
        // such a triangle is left out.
        if (t.a < n && t.b < n && t.c < n) {
            d.triangles.push_back(t);
            d.facets.push_back(i);
        }
    }
    if (d.triangles.empty()) {
        return;
    }
    d.device = rtcNewDevice("threads=1");
    if (!d.device) {
        // With no device to ask, Embree reports the reason for the failed creation under a null
        // device.
        PLT::Trace::write(SOURCE, __LINE__, 2, "Embree device not created (error %d); no surface is hit\n",
                          static_cast<int>(rtcGetDeviceError(nullptr)));
        return;
    }
    rtcSetDeviceErrorFunction(d.device, reportDeviceError, nullptr);
    d.scene = rtcNewScene(d.device);
    RTCGeometry geometry = rtcNewGeometry(d.device, RTC_GEOMETRY_TYPE_TRIANGLE);
    auto* vertexBuffer = static_cast<float*>(rtcSetNewGeometryBuffer(
        geometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, 3 * sizeof(float), d.vertices.size()));
    auto* indexBuffer = static_cast<unsigned*>(rtcSetNewGeometryBuffer(
        geometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 3 * sizeof(unsigned), d.triangles.size()));
    if (!vertexBuffer || !indexBuffer) {
        rtcReleaseGeometry(geometry);
        rtcReleaseScene(d.scene);
        // Makes ready() false and keeps ~Impl() from releasing the scene a second time.
        d.scene = nullptr;
        return;
    }
    for (std::size_t i = 0; i < d.vertices.size(); ++i) {
        vertexBuffer[3 * i] = static_cast<float>(d.vertices[i].x);
        vertexBuffer[3 * i + 1] = static_cast<float>(d.vertices[i].y);
        vertexBuffer[3 * i + 2] = static_cast<float>(d.vertices[i].z);
    }
    for (std::size_t i = 0; i < d.triangles.size(); ++i) {
        indexBuffer[3 * i] = d.triangles[i].a;
        indexBuffer[3 * i + 1] = d.triangles[i].b;
        indexBuffer[3 * i + 2] = d.triangles[i].c;
    }
    // Embree takes up the buffers at commit, so they must be filled before this, and the geometry
    // committed before the scene.
    rtcCommitGeometry(geometry);
    rtcAttachGeometry(d.scene, geometry);
    // The scene holds its own reference once attached, so only the local one is given up here.
    rtcReleaseGeometry(geometry);
    rtcCommitScene(d.scene);
}

RayCaster::~RayCaster() = default;

bool RayCaster::ready() const {
    return m_impl->scene != nullptr;
}

std::optional<double> RayCaster::cast(const Vec3& direction) const {
    const std::optional<Hit> found = hit(direction);
    return found ? std::optional<double>(found->distance) : std::nullopt;
}

// The distance is counted in lengths of direction, which is not normalised here: for a plane at z
// = 10, direction 0,0,1 gives 10 and 0,0,2 gives 5.
std::optional<RayCaster::Hit> RayCaster::hit(const Vec3& direction) const {
    const Impl& d = *m_impl;
    if (!d.scene) {
        return std::nullopt;
    }
    RTCIntersectContext context;
    rtcInitIntersectContext(&context);
    RTCRayHit rayHit{};
    // The origin is zero because the stored vertices are already relative to it.
    rayHit.ray.org_x = 0.0f;
    rayHit.ray.org_y = 0.0f;
    rayHit.ray.org_z = 0.0f;
    rayHit.ray.dir_x = static_cast<float>(direction.x);
    rayHit.ray.dir_y = static_cast<float>(direction.y);
    rayHit.ray.dir_z = static_cast<float>(direction.z);
    rayHit.ray.tnear = 0.0f;
    rayHit.ray.tfar = std::numeric_limits<float>::infinity();
    rayHit.ray.mask = 0xFFFFFFFFu;
    rayHit.ray.flags = 0;
    // Embree overwrites this only on a hit, so finding it unchanged afterwards means a miss.
    rayHit.hit.geomID = RTC_INVALID_GEOMETRY_ID;
    rayHit.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
    rtcIntersect1(d.scene, &context, &rayHit);
    if (rayHit.hit.geomID == RTC_INVALID_GEOMETRY_ID || rayHit.hit.primID >= d.triangles.size()) {
        return std::nullopt;
    }
    // The hit again in double precision: the ray meets the plane of the triangle Embree found.
    const Hit embreeHit{static_cast<double>(rayHit.ray.tfar), d.facets[rayHit.hit.primID]};
    const Triangle& t = d.triangles[rayHit.hit.primID];
    const Vec3& a = d.vertices[t.a];
    const Vec3 normal = cross(minus(d.vertices[t.b], a), minus(d.vertices[t.c], a));
    const double across = dot(normal, direction);
    const double normalLength = std::sqrt(dot(normal, normal));
    // A ray almost parallel to the plane would divide by nearly zero, so Embree's own distance is
    // kept. Scaling by the normal's length makes the test independent of triangle size, and the
    // negated form also catches NaN.
    if (!(std::fabs(across) > 1e-12 * normalLength)) {
        return embreeHit;
    }
    // A point at distance s along the ray lies on the plane when s * dot(normal, direction) equals
    // dot(normal, a). The normal's length cancels out, so it needs no normalising.
    const double distance = dot(normal, a) / across;
    // Rounding can put a hit very close to the origin slightly behind it; Embree's distance is
    // used then.
    if (!std::isfinite(distance) || distance < 0.0) {
        return embreeHit;
    }
    return Hit{distance, embreeHit.facet};
}

} // namespace SIM
