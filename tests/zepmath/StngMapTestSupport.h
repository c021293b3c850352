#pragma once

// An element source for the stationing-map tests: elements and curve definitions in vectors, with
// calls that can be made to fail and a count of the element fetches; and a builder that lays
// straight grades and vertical curves out as map elements.

#include "zepmath.h"

#include <cstddef>
#include <set>
#include <vector>

namespace zepmath_test {

class VectorElements : public zeplib::IStngMap2D3DElements {
public:
    int getNumElements() const override { return static_cast<int>(m_Elements.size()); }

    bool getElement(int index, zeplib::CStngMap2D3DElement& element) const override {
        ++m_ElementFetches;
        if (!Has(index) || m_FailingElements.count(index) != 0) {
            return false;
        }
        element = m_Elements[static_cast<std::size_t>(index)];
        return true;
    }

    bool getCurved3DDef(int index, zeplib::CStngMapCurved3DDef& definition) const override {
        if (!Has(index) || !m_Elements[static_cast<std::size_t>(index)].m_bCurved ||
            m_FailingCurves.count(index) != 0) {
            return false;
        }
        definition = m_Curves[static_cast<std::size_t>(index)];
        return true;
    }

    // A 1:1 element unless a spatial length is given.
    void AddStraight(double start, double end, double length3D) {
        Add(start, end, length3D, false, zeplib::CStngMapCurved3DDef());
    }
    void AddStraight(double start, double end) { AddStraight(start, end, end - start); }
    void AddCurve(double start, double end, double length3D, const zeplib::CStngMapCurved3DDef& curve) {
        Add(start, end, length3D, true, curve);
    }

    const zeplib::CStngMap2D3DElement& Element(int index) const {
        return m_Elements[static_cast<std::size_t>(index)];
    }

    // Calls for these indices return false.
    std::set<int> m_FailingElements;
    std::set<int> m_FailingCurves;
    mutable int m_ElementFetches = 0;

private:
    bool Has(int index) const { return index >= 0 && index < getNumElements(); }
    void Add(double start, double end, double length3D, bool curved,
             const zeplib::CStngMapCurved3DDef& curve) {
        zeplib::CStngMap2D3DElement element;
        element.m_Start2D = start;
        element.m_End2D = end;
        element.m_Length3D = length3D;
        element.m_bCurved = curved;
        m_Elements.push_back(element);
        m_Curves.push_back(curve);
    }

    std::vector<zeplib::CStngMap2D3DElement> m_Elements;
    std::vector<zeplib::CStngMapCurved3DDef> m_Curves;
};

// A vertical alignment: grade points (stationing, height) and, at every inner point, a curve.
struct GradePoint {
    double s, h;
};
struct CurveAt {
    bool parabola;
    double R;
};

inline zeplib::CStngMapCurved3DDef CurveDefinition(const GradePoint& before, const GradePoint& pi,
                                                   const GradePoint& after, const CurveAt& curve) {
    zeplib::CStngMapCurved3DDef definition;
    definition.m_PointBefore = zeplib::CZCoordinate(before.s, before.h);
    definition.m_PointPI = zeplib::CZCoordinate(pi.s, pi.h);
    definition.m_PointAfter = zeplib::CZCoordinate(after.s, after.h);
    definition.m_Radius = curve.R;
    definition.m_bParabola = curve.parabola;
    return definition;
}

// The curve's tangent points and arc length; false when the curve functions refuse it.
inline bool CurveExtent(const zeplib::CStngMapCurved3DDef& d, zeplib::CZCoordinate& t1,
                        zeplib::CZCoordinate& t2, double& length) {
    zeplib::CZLength l;
    zeplib::CZCoordinate centre;
    const bool ok = d.m_bParabola
                        ? zeplib::CMathLongProfCurve::calcPIPointsAndLengthOfParabol(
                              d.m_PointBefore, d.m_PointPI, d.m_PointAfter, d.m_Radius, t1, t2, l)
                        : zeplib::CMathLongProfCurve::calcPIPointsAndLengthOfCircle(
                              d.m_PointBefore, d.m_PointPI, d.m_PointAfter, d.m_Radius, t1, t2, l, centre);
    length = l.Double();
    return ok;
}

// The elements of the alignment, as the owner of a vertical chain would lay them out: straights
// with their slope lengths between the curves, each curve from its start to its end tangent
// point. curves[i] belongs to points[i + 1]. False when a curve is refused or overlaps its
// neighbour.
inline bool BuildAlignment(const std::vector<GradePoint>& points, const std::vector<CurveAt>& curves,
                           VectorElements& elements) {
    zeplib::CZCoordinate previous(points.front().s, points.front().h);
    for (std::size_t i = 0; i + 2 < points.size(); ++i) {
        const zeplib::CStngMapCurved3DDef d =
            CurveDefinition(points[i], points[i + 1], points[i + 2], curves[i]);
        zeplib::CZCoordinate t1, t2;
        double length = 0.0;
        if (!CurveExtent(d, t1, t2, length) || !(t1.East().Double() > previous.East().Double())) {
            return false;
        }
        elements.AddStraight(previous.East().Double(), t1.East().Double(), (t1 - previous).Length().Double());
        elements.AddCurve(t1.East().Double(), t2.East().Double(), length, d);
        previous = t2;
    }
    const zeplib::CZCoordinate end(points.back().s, points.back().h);
    if (!(end.East().Double() > previous.East().Double())) {
        return false;
    }
    elements.AddStraight(previous.East().Double(), end.East().Double(), (end - previous).Length().Double());
    return true;
}

} // namespace zepmath_test
