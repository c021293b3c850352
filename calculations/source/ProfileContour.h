#pragma once

// The outline of one theoretical profile: a closed chain of straights and circular arcs in the
// cross-section plane (internal). Element 0 is the start point; every following element ends at
// its point, an arc with its end radius (positive turning clockwise). The elements' stationings
// are the unrolled lengths from the start point.

#include "AxisElements.h"

#include <string>

namespace ORX {
namespace Calculations {

class CProfileContour : public CArrayElement {
public:
    CProfileContour();
    CProfileContour(const CProfileContour&) = delete;
    CProfileContour& operator=(const CProfileContour&) = delete;
    ~CProfileContour() override;

    const std::string& name() const { return m_Name; }
    void setName(const std::string& name) { m_Name = name; }
    int number() const { return m_nNumber; }
    void setNumber(int number) { m_nNumber = number; }

    // Appends the element, which the contour then owns; false (nothing stored) for null. The
    // caller calls update afterwards.
    bool addElement(CHoralElement* element);
    void clearElements();
    // The number of elements, the start point included.
    int elementCount() const { return m_Elements.size(); }
    // Null for an index that is not below the count.
    CHoralElement* elementAt(int index) const { return m_Elements.elementAt(index); }
    const CPtrArray<CHoralElement*>& elements() const { return m_Elements; }

    // Whether the outline runs clockwise; true until an update sees three elements.
    bool isClockwise() const { return m_bClockwise; }

    // Sorts the elements by stationing, links them and, from three elements on, takes the
    // orientation from the sum of the turning angles along the outline, each arc entering it
    // through its chord halves (its midpoint counts as a vertex).
    void update();

    // The angle in [-pi, pi] by which the direction turns at b on the way a, b, c; positive
    // clockwise.
    static double turningAngle(const zeplib::CZCoordinate& a, const zeplib::CZCoordinate& b,
                               const zeplib::CZCoordinate& c);

    // True when the other contour is null or this number is smaller (greater).
    bool compareNumAsc(CArrayElement* other) override;
    bool compareNumDesc(CArrayElement* other) override;

private:
    double orientationSum() const;

    std::string m_Name;
    bool m_bClockwise;
    int m_nNumber;
    bool m_bFlag1;
    bool m_bFlag2;
    double m_dValue;
    CPtrArray<CHoralElement*> m_Elements;
};

} // namespace Calculations
} // namespace ORX
