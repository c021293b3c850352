#pragma once

// One corner of a four-cornered surface area.

#include "ZCoordinate.h"

namespace ORXApplications {

class CSurfCorner {
public:
    CSurfCorner() = default;
    explicit CSurfCorner(const zeplib::CZ3DCoordinate& point) : m_Point(point) {}
    virtual ~CSurfCorner();

    zeplib::CZ3DCoordinate m_Point;
};

} // namespace ORXApplications
