#pragma once

// The element source of the 2-D/3-D stationing map as the alignment model builds it from its
// vertical chain, and the reference of a stationing conversion (internal).

#include "base/PtrArray.h"

#include "MathStngMap2D3D.h"

#include <string>

namespace ORX {
namespace Calculations {

// A vertical curve of the map in the longitudinal-profile plane (East the 2-D stationing, North
// the height).
class CAlignmentStngMapCurve : public CArrayElement {
public:
    CAlignmentStngMapCurve(const zeplib::CZCoordinate& pointBefore, const zeplib::CZCoordinate& pointPI,
                           const zeplib::CZCoordinate& pointAfter, const zeplib::CZLength& radius,
                           bool parabola);

    const zeplib::CZCoordinate& pointBefore() const { return m_PointBefore; }
    const zeplib::CZCoordinate& pointPI() const { return m_PointPI; }
    const zeplib::CZCoordinate& pointAfter() const { return m_PointAfter; }
    // The circle radius, or the parabola parameter.
    const zeplib::CZLength& radius() const { return m_Radius; }
    bool isParabola() const { return m_bParabola; }

private:
    zeplib::CZCoordinate m_PointBefore; // the preceding grade point
    zeplib::CZCoordinate m_PointPI;     // the rounded intersection point
    zeplib::CZCoordinate m_PointAfter;  // the following grade point
    zeplib::CZLength m_Radius;
    bool m_bParabola;
};

// One stretch of the grade line between two 2-D stationings with its spatial length: a straight
// grade, or the vertical curve it points to.
class CAlignmentStngMapElement : public CArrayElement {
public:
    CAlignmentStngMapElement(double start, double end, double length3D, const CAlignmentStngMapCurve* curve);

    double start() const { return m_dStart; }
    double end() const { return m_dEnd; }
    double length3D() const { return m_dLength3D; }
    // Null for a straight grade; owned by the curve list.
    const CAlignmentStngMapCurve* curve() const { return m_pCurve; }

private:
    double m_dStart;
    double m_dEnd;
    double m_dLength3D;
    const CAlignmentStngMapCurve* m_pCurve;
};

// The map's element source: the stretches in stationing order and the curves they point to.
class CAlignmentStngMapElements : public zeplib::IStngMap2D3DElements {
public:
    CAlignmentStngMapElements();
    CAlignmentStngMapElements(const CAlignmentStngMapElements&) = delete;
    CAlignmentStngMapElements& operator=(const CAlignmentStngMapElements&) = delete;
    virtual ~CAlignmentStngMapElements();

    int getNumElements() const override { return m_Elements.size(); }
    bool getElement(int index, zeplib::CStngMap2D3DElement& element) const override;
    bool getCurved3DDef(int index, zeplib::CStngMapCurved3DDef& definition) const override;

    int curveCount() const { return m_Curves.size(); }

    void clear();
    // Both lists take ownership of what is appended.
    void appendElement(CAlignmentStngMapElement* element);
    void appendCurve(CAlignmentStngMapCurve* curve);

private:
    CPtrArray<CAlignmentStngMapElement*> m_Elements;
    CPtrArray<CAlignmentStngMapCurve*> m_Curves;
};

// The reference of a 2-D/3-D stationing conversion: a 2-D stationing and its tunnel metre, and
// whether the tunnel metre runs against the stationing.
class CStngReference : public CArrayElement {
public:
    CStngReference();
    CStngReference(double stationing2D, double tunnelMetre, int against);

    double stationing2D() const { return m_dStationing2D; }
    void setStationing2D(double stationing) { m_dStationing2D = stationing; }
    double tunnelMetre() const { return m_dTunnelMetre; }
    void setTunnelMetre(double tunnelMetre) { m_dTunnelMetre = tunnelMetre; }
    // 0 when the tunnel metre grows with the stationing.
    int against() const { return m_nAgainst; }
    void setAgainst(int against) { m_nAgainst = against; }
    const std::string& name() const { return m_Name; }
    void setName(const std::string& name) { m_Name = name; }
    int id() const { return m_nId; }
    void setId(int id) { m_nId = id; }

private:
    bool m_bFlag;
    double m_dStationing2D;
    double m_dTunnelMetre;
    int m_nAgainst;
    std::string m_Name;
    int m_nId;
    int m_nReserved;
};

} // namespace Calculations
} // namespace ORX
