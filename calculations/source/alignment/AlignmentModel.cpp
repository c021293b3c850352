#include "alignment/AlignmentModel.h"

#include <algorithm>
#include <cmath>

namespace ORX {
namespace Calculations {

namespace {

// How far, in metres, a rounding may begin before the preceding one (or a kink before the
// preceding rounding) ends.
constexpr double kOverlapTolerance = 0.001;

// Whether the stationings of the chain ascend: each not below the one before, none NaN.
template <class T> bool Ascends(const CPtrArray<T*>& chain) {
    for (int i = 0; i < chain.size(); ++i) {
        const T* element = chain.elementAt(i);
        if (element == nullptr || std::isnan(element->stationing()) ||
            (i > 0 && !(chain.elementAt(i - 1)->stationing() <= element->stationing()))) {
            return false;
        }
    }
    return true;
}

// The first index from `from` on whose stationing is not below s, or the count.
template <class T> int FirstFrom(const CPtrArray<T*>& chain, bool ascends, int from, double s) {
    const int count = chain.size();
    if (std::isnan(s)) {
        return count;
    }
    if (!ascends) {
        for (int i = std::max(from, 0); i < count; ++i) {
            if (s <= chain.elementAt(i)->stationing()) {
                return i;
            }
        }
        return count;
    }
    int low = std::max(from, 0), high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (chain.elementAt(middle)->stationing() < s) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

} // namespace

CAlignmentModel::CAlignmentModel()
    : m_pCachedElement(nullptr), m_bHorizontalAscends(false), m_bVerticalAscends(false),
      m_bTransSlopeAscends(false) {
    clear();
}

CAlignmentModel::~CAlignmentModel() = default;

bool CAlignmentModel::appendHorizontal(CHoralElement* element) {
    m_FootIndex.reset();
    m_bHorizontalAscends = false;
    return element != nullptr && m_HorizontalElements.add(element) >= 0;
}

bool CAlignmentModel::appendVertical(CVeralElement* element) {
    m_bVerticalAscends = false;
    return element != nullptr && m_VerticalElements.add(element) >= 0;
}

bool CAlignmentModel::appendTransSlope(CTransSlopeElement* element) {
    m_bTransSlopeAscends = false;
    return element != nullptr && m_TransSlopeElements.add(element) >= 0;
}

bool CAlignmentModel::update() {
    m_FootIndex.reset();
    SortAndLink(m_HorizontalElements);
    SortAndLink(m_VerticalElements);
    SortAndLink(m_TransSlopeElements);
    m_bHorizontalAscends = Ascends(m_HorizontalElements);
    m_bVerticalAscends = Ascends(m_VerticalElements);
    m_bTransSlopeAscends = Ascends(m_TransSlopeElements);
    return true;
}

void CAlignmentModel::clear() {
    m_FootIndex.reset();
    m_pCachedElement = nullptr;
    m_HorizontalElements.removeAll();
    m_VerticalElements.removeAll();
    m_TransSlopeElements.removeAll();
    m_StngMapElements.clear();
    m_ProfileContour.clearElements();
}

void CAlignmentModel::clearHorizontal() {
    m_FootIndex.reset();
    m_pCachedElement = nullptr;
    m_HorizontalElements.removeAll();
}

void CAlignmentModel::clearVertical() {
    m_VerticalElements.removeAll();
}

void CAlignmentModel::clearTransSlope() {
    m_TransSlopeElements.removeAll();
}

int CAlignmentModel::firstHorizontalFrom(int from, double s) const {
    return FirstFrom(m_HorizontalElements, m_bHorizontalAscends, from, s);
}

int CAlignmentModel::firstVerticalFrom(int from, double s) const {
    return FirstFrom(m_VerticalElements, m_bVerticalAscends, from, s);
}

int CAlignmentModel::firstTransSlopeFrom(int from, double s) const {
    return FirstFrom(m_TransSlopeElements, m_bTransSlopeAscends, from, s);
}

const CFootIndex& CAlignmentModel::footIndex() const {
    if (!m_FootIndex.isBuiltFor(m_HorizontalElements)) {
        m_FootIndex.build(m_HorizontalElements);
    }
    return m_FootIndex;
}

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
        if (s > s0) {
            const double slopeLength = std::sqrt((s - s0) * (s - s0) + (h - h0) * (h - h0));
            m_StngMapElements.appendElement(new CAlignmentStngMapElement(s0, s, slopeLength, nullptr));
        }
    };
    for (int i = 0; i < count; ++i) {
        const CVeralElement& e = *verticalAt(i);
        const CVeralElement* next = verticalAt(i + 1);
        const bool kink = i == 0 || e.kind() == ElementKind::Kink ||
                          (next != nullptr && RoundsNothing(*verticalAt(i - 1), e, *next));
        if (kink) {
            const double s = e.stationing();
            const double h = e.height();
            if (i > 0) {
                if (s + kOverlapTolerance < s0) {
                    return false;
                }
                appendGrade(s, h);
            }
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
        m_StngMapElements.appendCurve(curve);
        if (t2s <= t1s) {
            return false;
        }
        m_StngMapElements.appendElement(new CAlignmentStngMapElement(t1s, t2s, length.Double(), curve));
        s0 = t2s;
        h0 = t2.North().Double();
    }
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
