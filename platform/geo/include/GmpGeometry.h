#pragma once

// Geometry objects of the map: points, straight lines and circular arcs in the plane (x to the right, y up,
// metres), with an optional height. They are reference-counted in the object itself and held by
// GMP::Ptr<T>, so a layer and its caller can share one object; the last Ptr deletes it.
//
//   GMP::Ptr<GMP::Point3DC> p = new GMP::Point3DC(1.0, 2.0, GMP::UNDEFINED_HEIGHT);
//   GMP::Ptr<GMP::GeometryC> arc = new GMP::CircularArcC(*a, *b, 2.5, true);
//
// Geometries are values: building and reading them is not journalled.

#include "PlatformApi.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace GMP {

// The height of a point that has none (a plan position). It is NaN, so test it with HasHeight, not ==.
constexpr double UNDEFINED_HEIGHT = std::numeric_limits<double>::quiet_NaN();

enum class GeometryKind { Point, Line, Arc };

struct PLATFORM_API PlanPointC {
    double x = 0.0;
    double y = 0.0;
};

class PLATFORM_API GeometryC {
public:
    virtual ~GeometryC();

    virtual GeometryKind GetKind() const = 0;
    // The points that outline the geometry in the plane: the point, the two ends, or the arc sampled
    // with at least one point every `maxStep` radians of its sweep (ends included).
    virtual std::vector<PlanPointC> Outline(double maxStep = 0.1) const = 0;
    // "point(1, 2)", "line(0, 0; 3, 4)", "arc(0, 0; 2, 0; r 1, cw)": for journals and test messages.
    virtual std::string Describe() const = 0;

    // Reference counting; Ptr does this.
    void AddRef() const { ++m_references; }
    void Release() const;
    int GetReferenceCount() const { return m_references; }

protected:
    GeometryC() = default;
    // A copy is a new object: its count starts at 0.
    GeometryC(const GeometryC&) : m_references(0) {}
    GeometryC& operator=(const GeometryC&) { return *this; }

private:
    mutable int m_references = 0;
};

// An intrusive pointer: takes a reference on the object it points to and gives it back when it lets go.
// It converts from raw pointers and from pointers to derived classes.
template <typename T> class Ptr {
public:
    Ptr() = default;
    Ptr(T* object) : m_object(object) { acquire(); }
    Ptr(const Ptr& other) : m_object(other.m_object) { acquire(); }
    Ptr(Ptr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <typename U> Ptr(const Ptr<U>& other) : m_object(other.Get()) { acquire(); }
    ~Ptr() { reset(); }

    Ptr& operator=(Ptr other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool IsNull() const { return m_object == nullptr; }
    void reset() {
        if (T* object = std::exchange(m_object, nullptr)) {
            object->Release();
        }
    }

    friend bool operator==(const Ptr& a, const Ptr& b) { return a.m_object == b.m_object; }
    friend bool operator!=(const Ptr& a, const Ptr& b) { return a.m_object != b.m_object; }

private:
    void acquire() {
        if (m_object) {
            m_object->AddRef();
        }
    }
    T* m_object = nullptr;
};

class PLATFORM_API Point3DC : public GeometryC {
public:
    Point3DC(double x, double y, double height = UNDEFINED_HEIGHT);

    double GetX() const { return m_x; }
    double GetY() const { return m_y; }
    double GetHeight() const { return m_height; }
    bool HasHeight() const { return !std::isnan(m_height); }
    PlanPointC Plan() const { return {m_x, m_y}; }

    GeometryKind GetKind() const override { return GeometryKind::Point; }
    std::vector<PlanPointC> Outline(double maxStep = 0.1) const override;
    std::string Describe() const override;

private:
    double m_x;
    double m_y;
    double m_height;
};

// A straight line between two points.
class PLATFORM_API LineC : public GeometryC {
public:
    LineC(const Point3DC& start, const Point3DC& end);

    const Point3DC& GetStart() const { return m_start; }
    const Point3DC& GetEnd() const { return m_end; }
    double GetLength() const;

    GeometryKind GetKind() const override { return GeometryKind::Line; }
    std::vector<PlanPointC> Outline(double maxStep = 0.1) const override;
    std::string Describe() const override;

private:
    Point3DC m_start;
    Point3DC m_end;
};

// A circular arc from a start to an end point with a radius, turning clockwise or anticlockwise (seen
// with y up). It is the minor arc in that direction: its sweep is at most half a turn, and a radius of
// half the chord gives the exact semicircle. A radius below half the chord (or one that is not a number)
// is raised to half the chord, with a trace.
class PLATFORM_API CircularArcC : public GeometryC {
public:
    CircularArcC(const Point3DC& start, const Point3DC& end, double radius, bool clockwise);

    const Point3DC& GetStart() const { return m_start; }
    const Point3DC& GetEnd() const { return m_end; }
    double GetRadius() const { return m_radius; }
    bool IsClockwise() const { return m_clockwise; }
    PlanPointC GetCentre() const { return m_centre; }
    // Direction of the start point seen from the centre, anticlockwise from the x axis (radians).
    double GetStartAngle() const { return m_startAngle; }
    // Signed sweep: negative clockwise; 0 when start and end coincide.
    double GetSweep() const { return m_sweep; }
    // The point at the fraction t (0 start, 1 end) of the sweep.
    PlanPointC PointAt(double t) const;

    GeometryKind GetKind() const override { return GeometryKind::Arc; }
    std::vector<PlanPointC> Outline(double maxStep = 0.1) const override;
    std::string Describe() const override;

private:
    Point3DC m_start;
    Point3DC m_end;
    double m_radius;
    bool m_clockwise;
    PlanPointC m_centre;
    double m_startAngle = 0.0;
    double m_sweep = 0.0;
};

} // namespace GMP
