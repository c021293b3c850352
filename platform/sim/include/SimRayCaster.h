#pragma once

// Ray casting on a mesh with Embree 3 (one device, "threads=1"). Embree works in single precision and the
// coordinates of a site reach 10^6 m, so the vertices are handed to it relative to an origin (the true
// station), and the distance of the hit is recomputed in double precision on the triangle Embree found.

#include "PlatformApi.h"
#include "SimMesh.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace SIM {

class PLATFORM_API RayCaster {
public:
    // An empty mesh gives a caster that never hits; a failing Embree device is traced and does the same.
    RayCaster(const Mesh& mesh, const Vec3& origin);
    ~RayCaster();
    RayCaster(const RayCaster&) = delete;
    RayCaster& operator=(const RayCaster&) = delete;

    struct Hit {
        double distance = 0.0; // from the origin
        std::size_t facet = 0; // index of the triangle in the mesh the caster was made of
    };
    // The first triangle along the unit direction from the origin, or nothing.
    std::optional<Hit> hit(const Vec3& direction) const;
    // The distance of that hit.
    std::optional<double> cast(const Vec3& direction) const;
    bool ready() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace SIM
