/*
 * Supplies the stretches of a vertical alignment and their curves to the 2-D/3-D stationing map,
 * copying each into the plain records the map asks for. A caller fills both lists through the
 * append functions; the map then reads a stretch by index and, where it is flagged as curved,
 * fetches the curve under the same index. A stretch only points to its curve, so both must live in
 * the same source.
 */
#include "alignment/AlignmentStngMap.h"

namespace ORX {
namespace Calculations {

CAlignmentStngMapCurve::CAlignmentStngMapCurve(const zeplib::CZCoordinate& pointBefore,
                                               const zeplib::CZCoordinate& pointPI,
                                               const zeplib::CZCoordinate& pointAfter,
                                               const zeplib::CZLength& radius, bool parabola)
    : m_PointBefore(pointBefore), m_PointPI(pointPI), m_PointAfter(pointAfter), m_Radius(radius),
      m_bParabola(parabola) {}

CAlignmentStngMapElement::CAlignmentStngMapElement(double start, double end, double length3D,
                                                   const CAlignmentStngMapCurve* curve)
    : m_dStart(start), m_dEnd(end), m_dLength3D(length3D), m_pCurve(curve) {}

CAlignmentStngMapElements::CAlignmentStngMapElements() = default;
// Members are destroyed in reverse order, so the curves go before the stretches here; that holds
// as long as a stretch's destructor does not touch its curve.
CAlignmentStngMapElements::~CAlignmentStngMapElements() = default;

bool CAlignmentStngMapElements::getElement(int index, zeplib::CStngMap2D3DElement& element) const {
    const CAlignmentStngMapElement* stretch = m_Elements.elementAt(index);
    if (stretch == nullptr) {
        return false;
    }
    element.m_Start2D = stretch->start();
    element.m_End2D = stretch->end();
    element.m_Length3D = stretch->length3D();
    // Tells the map whether getCurved3DDef will succeed for this index.
    element.m_bCurved = stretch->curve() != nullptr;
    return true;
}

// The index counts stretches, not curves; a straight grade gives false and leaves the definition
// untouched.
bool CAlignmentStngMapElements::getCurved3DDef(int index, zeplib::CStngMapCurved3DDef& definition) const {
    const CAlignmentStngMapElement* stretch = m_Elements.elementAt(index);
    if (stretch == nullptr || stretch->curve() == nullptr) {
        return false;
    }
    const CAlignmentStngMapCurve& curve = *stretch->curve();
    definition.m_PointBefore = curve.pointBefore();
    definition.m_PointPI = curve.pointPI();
    definition.m_PointAfter = curve.pointAfter();
    definition.m_Radius = curve.radius();
    definition.m_bParabola = curve.isParabola();
    return true;
}

void CAlignmentStngMapElements::clear() {
    // The stretches point into the curves: they go first.
    m_Elements.removeAll();
    m_Curves.removeAll();
}

void CAlignmentStngMapElements::appendElement(CAlignmentStngMapElement* element) {
    if (element != nullptr) {
        m_Elements.add(element);
    }
}

// A curve that a stretch points to must be appended as well, since the stretch does not own it.
void CAlignmentStngMapElements::appendCurve(CAlignmentStngMapCurve* curve) {
    if (curve != nullptr) {
        m_Curves.add(curve);
    }
}

// Equates stationing 0 with tunnel metre 0, both growing the same way.
CStngReference::CStngReference() : CStngReference(0.0, 0.0, 0) {}

CStngReference::CStngReference(double stationing2D, double tunnelMetre, int against)
    : m_bFlag(false), m_dStationing2D(stationing2D), m_dTunnelMetre(tunnelMetre), m_nAgainst(against),
      m_Name("NONE"), m_nId(-9999), m_nReserved(0) {}

} // namespace Calculations
} // namespace ORX
