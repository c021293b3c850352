#pragma once

// The calculation library's container of one tunnel axis or one theoretical profile (internal):
// the horizontal, vertical and transverse-slope chains, the profile contour, and the element
// source of the 2-D/3-D stationing map derived from the vertical chain. Stationings and heights
// are metres.

#include "alignment/AlignmentStngMap.h"
#include "alignment/AxisElements.h"
#include "alignment/ProfileContour.h"

#include <vector>

namespace ORX {
namespace Calculations {

class CAlignmentModel {
public:
    CAlignmentModel();
    CAlignmentModel(const CAlignmentModel&) = delete;
    CAlignmentModel& operator=(const CAlignmentModel&) = delete;
    virtual ~CAlignmentModel();

    int horizontalCount() const { return m_HorizontalElements.size(); }
    int verticalCount() const { return m_VerticalElements.size(); }
    int transSlopeCount() const { return m_TransSlopeElements.size(); }
    // Null for an index that is not below the count.
    CHoralElement* horizontalAt(int index) const { return m_HorizontalElements.elementAt(index); }
    CVeralElement* verticalAt(int index) const { return m_VerticalElements.elementAt(index); }
    CTransSlopeElement* transSlopeAt(int index) const { return m_TransSlopeElements.elementAt(index); }
    const CPtrArray<CHoralElement*>& horizontalElements() const { return m_HorizontalElements; }
    const CPtrArray<CTransSlopeElement*>& transSlopeElements() const { return m_TransSlopeElements; }

    // Append at the end of the chain, which takes ownership; false (nothing stored) for null. The
    // caller calls update afterwards.
    bool appendHorizontal(CHoralElement* element);
    bool appendVertical(CVeralElement* element);
    bool appendTransSlope(CTransSlopeElement* element);

    // Sorts the three chains by stationing (equal stationings keep their order of appending)
    // and links their elements. Always true.
    bool update();
    // Deletes every element, the stationing map and the contour's elements; forgets the cached
    // element.
    void clear();
    // Delete the elements of one chain. Emptying the horizontal chain also forgets the cached
    // element, which was one of them.
    void clearHorizontal();
    void clearVertical();
    void clearTransSlope();

    // The first index from `from` on whose element's stationing is not below s, or the count when
    // there is none (nor for s NaN): by halving on a chain whose stationings ascend as the last
    // update left them, element by element on one appended to since or holding NaN. Elements
    // edited in place are followed by update.
    int firstHorizontalFrom(int from, double s) const;
    int firstVerticalFrom(int from, double s) const;
    int firstTransSlopeFrom(int from, double s) const;
    // Whether the vertical chain's stationings ascend as the last update left them.
    bool verticalAscends() const {
        return verticalCount() > 0 && static_cast<int>(m_VerticalAscending.size()) == verticalCount();
    }

    // The horizontal element on which the last horizontal projection ended; not owned.
    CHoralElement* cachedElement() const { return m_pCachedElement; }
    void setCachedElement(CHoralElement* element) { m_pCachedElement = element; }

    // The foot index of the horizontal chain, made on first use after the chain last changed
    // through this model (appended, updated or cleared). Elements edited in place are followed
    // by update.
    const CFootIndex& footIndex() const;

    CProfileContour& profileContour() { return m_ProfileContour; }
    const CProfileContour& profileContour() const { return m_ProfileContour; }
    const CAlignmentStngMapElements& stngMapElements() const { return m_StngMapElements; }

    // The stationings covered by both the horizontal and the vertical chain; both 0 without a
    // vertical element.
    void stationingRange(double& first, double& last) const;

    // Rebuilds the stationing map from the vertical chain: straight grades between kinks and
    // tangent points, a curve for every rounded intersection point. False for a chain of fewer
    // than two elements, a rounded last element, a failed curve, tangent points out of order, or
    // roundings and kinks overlapping by more than 1 mm; the stretches built so far then stay. A
    // rounding that does not round (equal grades, or no radius) is a kink.
    bool buildStationingMap();

    // The tunnel metre of a 2-D stationing and back, counted from the reference on the map last
    // built. False as the map reports it; the result then keeps its value.
    bool stng2dTo3d(const CStngReference& reference, double stationing, double& tunnelMetre) const;
    bool stng3dTo2d(const CStngReference& reference, double tunnelMetre, double& stationing) const;

private:
    CHoralElement* m_pCachedElement;
    CPtrArray<CHoralElement*> m_HorizontalElements;
    CPtrArray<CVeralElement*> m_VerticalElements;
    CPtrArray<CTransSlopeElement*> m_TransSlopeElements;
    CProfileContour m_ProfileContour;
    CAlignmentStngMapElements m_StngMapElements;
    mutable CFootIndex m_FootIndex;
    // The chains' stationings, kept together for halving, when they ascend (none NaN) as the last
    // update left them; empty otherwise.
    std::vector<double> m_HorizontalAscending;
    std::vector<double> m_VerticalAscending;
    std::vector<double> m_TransSlopeAscending;
};

} // namespace Calculations
} // namespace ORX
