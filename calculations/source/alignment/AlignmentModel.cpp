/*
 * Holds the horizontal, vertical and transverse-slope chains and keeps two kinds of derived data
 * in step with them: a sorted copy of each chain's stationings for quick searching, and a foot
 * index for the horizontal chain. Appending or clearing drops the derived data. The update sorts
 * and links the chains and then refills the copies, while the foot index waits for its first use.
 * The stationing map is separate: it is built only on request, by walking the vertical chain from
 * grade to rounding, so it has to be rebuilt after that chain changes.
 */
#include "alignment/AlignmentModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ORX {
namespace Calculations {

namespace {

// How far, in metres, a rounding may begin before the preceding one (or a kink before the
// preceding rounding) ends.
constexpr double kOverlapTolerance = 0.001;

// The stationings of the chain in its order when they ascend (each not below the one before,
// none NaN); empty otherwise.
template <class T> std::vector<double> AscendingStationings(const CPtrArray<T*>& chain) {
    std::vector<double> stationings;
    stationings.reserve(static_cast<std::size_t>(chain.size()));
    for (int i = 0; i < chain.size(); ++i) {
        const T* element = chain.elementAt(i);
        // The negated comparison also turns down anything unordered. Stationings 0, 10, 10, 25
        // pass, while 0, 20, 10 fail at the third element.
        if (element == nullptr || std::isnan(element->stationing()) ||
            (i > 0 && !(stationings.back() <= element->stationing()))) {
            // An empty list, not the part gathered so far, tells FirstFrom to search element by
            // element.
            return std::vector<double>();
        }
        stationings.push_back(element->stationing());
    }
    return stationings;
}

// The first index from `from` on whose stationing is not below s, or the count: by halving the
// stationings where the chain ascends (they are given for every element), else element by element.
template <class T>
int FirstFrom(const CPtrArray<T*>& chain, const std::vector<double>& ascending, int from, double s) {
    const int count = chain.size();
    // Comparisons with NaN are false, so the halving below would stop at `from` as if it had found
    // a match.
    if (std::isnan(s)) {
        return count;
    }
    from = std::max(from, 0);
    // The sizes differ after an append or when the stationings did not ascend. This walk needs no
    // order, but it does need every element to be non-null.
    if (static_cast<int>(ascending.size()) != count) {
        for (int i = from; i < count; ++i) {
            if (s <= chain.elementAt(i)->stationing()) {
                return i;
            }
        }
        return count;
    }
    // Keeps begin() + from within the list. An empty chain also ends here, with 0 as its count.
    if (from >= count) {
        return count;
    }
    // With 0, 10, 10, 25 and `from` 1, s = 10 gives index 1, the first of the equal pair; s = 12
    // gives 3 and s = 30 gives 4, the count.
    return static_cast<int>(std::lower_bound(ascending.begin() + from, ascending.end(), s) -
                            ascending.begin());
}

} // namespace

CAlignmentModel::CAlignmentModel() : m_pCachedElement(nullptr) {
    clear();
}

CAlignmentModel::~CAlignmentModel() = default;

bool CAlignmentModel::appendHorizontal(CHoralElement* element) {
    // The derived data goes even when a null element is then refused; that costs no more than a
    // slower search until the next update.
    m_FootIndex.reset();
    m_HorizontalAscending.clear();
    return element != nullptr && m_HorizontalElements.add(element) >= 0;
}

bool CAlignmentModel::appendVertical(CVeralElement* element) {
    m_VerticalAscending.clear();
    return element != nullptr && m_VerticalElements.add(element) >= 0;
}

bool CAlignmentModel::appendTransSlope(CTransSlopeElement* element) {
    m_TransSlopeAscending.clear();
    return element != nullptr && m_TransSlopeElements.add(element) >= 0;
}

bool CAlignmentModel::update() {
    // Sorting may change the order the index was built on. The copies below must be taken after
    // the sort, or they would record the order of appending.
    m_FootIndex.reset();
    SortAndLink(m_HorizontalElements);
    SortAndLink(m_VerticalElements);
    SortAndLink(m_TransSlopeElements);
    m_HorizontalAscending = AscendingStationings(m_HorizontalElements);
    m_VerticalAscending = AscendingStationings(m_VerticalElements);
    m_TransSlopeAscending = AscendingStationings(m_TransSlopeElements);
    return true;
}

void CAlignmentModel::clear() {
    m_FootIndex.reset();
    // The cached element is a plain pointer into the horizontal chain and would dangle once
    // removeAll has run.
    m_pCachedElement = nullptr;
    m_HorizontalElements.removeAll();
    m_VerticalElements.removeAll();
    m_TransSlopeElements.removeAll();
    m_HorizontalAscending.clear();
    m_VerticalAscending.clear();
    m_TransSlopeAscending.clear();
    m_StngMapElements.clear();
    m_ProfileContour.clearElements();
}

void CAlignmentModel::clearHorizontal() {
    m_FootIndex.reset();
    m_pCachedElement = nullptr;
    m_HorizontalElements.removeAll();
    m_HorizontalAscending.clear();
}

void CAlignmentModel::clearVertical() {
    m_VerticalElements.removeAll();
    m_VerticalAscending.clear();
}

void CAlignmentModel::clearTransSlope() {
    m_TransSlopeElements.removeAll();
    m_TransSlopeAscending.clear();
}

int CAlignmentModel::firstHorizontalFrom(int from, double s) const {
    return FirstFrom(m_HorizontalElements, m_HorizontalAscending, from, s);
}

int CAlignmentModel::firstVerticalFrom(int from, double s) const {
    return FirstFrom(m_VerticalElements, m_VerticalAscending, from, s);
}

int CAlignmentModel::firstTransSlopeFrom(int from, double s) const {
    return FirstFrom(m_TransSlopeElements, m_TransSlopeAscending, from, s);
}

const CFootIndex& CAlignmentModel::footIndex() const {
    // A const call may thus build the index, which is why the member is mutable.
    if (!m_FootIndex.isBuiltFor(m_HorizontalElements)) {
        m_FootIndex.build(m_HorizontalElements);
    }
    return m_FootIndex;
}

// Reads only the end elements, so the chains must be sorted. Horizontal 0 to 500 and vertical 20
// to 600 give 20 to 500. Chains that do not overlap give a first above last, and an empty
// horizontal chain counts as 0 to 0.
void CAlignmentModel::stationingRange(double& first, double& last) const {
    first = 0.0;
    last = 0.0;
    double horizontalFirst = 0.0;
    double horizontalLast = 0.0;
    if (horizontalCount() > 0) {
        horizontalFirst = horizontalAt(0)->stationing();
        horizontalLast = horizontalAt(horizontalCount() - 1)->stationing();
    }
    if (verticalCount() == 0) {
        return;
    }
    first = std::max(horizontalFirst, verticalAt(0)->stationing());
    last = std::min(horizontalLast, verticalAt(verticalCount() - 1)->stationing());
}

bool CAlignmentModel::buildStationingMap() {
    // Cleared before the count is checked, so a chain that is too short leaves an empty map, not
    // the previous one.
    m_StngMapElements.clear();
    const int count = verticalCount();
    if (count < 2) {
        return false;
    }
    // Where the map built so far ends: stationing and height.
    double s0 = 0.0;
    double h0 = 0.0;
    // A straight grade from the running point to (s, h), when it has a length.
    const auto appendGrade = [this, &s0, &h0](double s, double h) {
        // A kink lying exactly where the last rounding ends, or within the tolerance before it,
        // adds no stretch. Otherwise the slope length is the hypotenuse: 4 m along and 3 m up give
        // 5 m.
        if (s > s0) {
            const double slopeLength = std::sqrt((s - s0) * (s - s0) + (h - h0) * (h - h0));
            m_StngMapElements.appendElement(new CAlignmentStngMapElement(s0, s, slopeLength, nullptr));
        }
    };
    for (int i = 0; i < count; ++i) {
        const CVeralElement& e = *verticalAt(i);
        const CVeralElement* next = verticalAt(i + 1);
        // The order of the tests matters: the first element has no predecessor, and testing i == 0
        // first keeps verticalAt(i - 1) from being asked for index -1. A rounded last element is
        // not a kink and is refused below.
        const bool kink = i == 0 || e.kind() == ElementKind::Kink ||
                          (next != nullptr && RoundsNothing(*verticalAt(i - 1), e, *next));
        if (kink) {
            const double s = e.stationing();
            const double h = e.height();
            if (i > 0) {
                // After a rounding that ends at 100, a kink at 99.9995 is accepted and one at
                // 99.99 is refused.
                if (s + kOverlapTolerance < s0) {
                    return false;
                }
                appendGrade(s, h);
            }
            // The first element only sets the running point; stretches start with the second.
            s0 = s;
            h0 = h;
            continue;
        }
        if (next == nullptr) {
            return false; // a rounding needs its outgoing grade
        }
        const CVeralElement& before = *verticalAt(i - 1);
        zeplib::CZCoordinate t1, t2;
        zeplib::CZLength length;
        if (!RoundingTangentPoints(before, e, *next, t1, t2, length)) {
            return false;
        }
        const double t1s = t1.East().Double();
        const double t2s = t2.East().Double();
        if (t1s + kOverlapTolerance < s0) {
            return false;
        }
        appendGrade(t1s, t1.North().Double());
        auto* curve = new CAlignmentStngMapCurve(before.gradePoint(), e.gradePoint(), next->gradePoint(),
                                                 zeplib::CZLength(e.roundingValue()), e.isParabolic());
        // The curve enters the map before the stretch that refers to it, and stays there if the
        // check below fails.
        m_StngMapElements.appendCurve(curve);
        if (t2s <= t1s) {
            return false;
        }
        // The third value is the length along the curve, the counterpart of a grade's slope
        // length.
        m_StngMapElements.appendElement(new CAlignmentStngMapElement(t1s, t2s, length.Double(), curve));
        // The next grade starts at the second tangent point, not at the intersection point. For a
        // rounding at 100 with tangent points 80 and 120, the map gets a grade up to 80, a curve
        // from 80 to 120, and then a grade from 120.
        s0 = t2s;
        h0 = t2.North().Double();
    }
    // Kinks that all share one stationing leave no stretch at all, which counts as failure.
    return m_StngMapElements.getNumElements() > 0;
}

bool CAlignmentModel::stng2dTo3d(const CStngReference& reference, double stationing,
                                 double& tunnelMetre) const {
    return zeplib::CMathStngMap2D3D::get3DTMFrom2DStng(&m_StngMapElements, reference.stationing2D(),
                                                       reference.tunnelMetre(), reference.against() == 0,
                                                       stationing, tunnelMetre);
}

bool CAlignmentModel::stng3dTo2d(const CStngReference& reference, double tunnelMetre,
                                 double& stationing) const {
    return zeplib::CMathStngMap2D3D::get2DStngFrom3DTM(&m_StngMapElements, reference.stationing2D(),
                                                       reference.tunnelMetre(), reference.against() == 0,
                                                       tunnelMetre, stationing);
}

} // namespace Calculations
} // namespace ORX
