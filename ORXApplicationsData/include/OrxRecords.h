#pragma once

// Plain records of the elements of the XML project file. Stationings, lengths and offsets in
// metres; radii signed (0 for a straight), as the alignment geometry counts them.

#include "OrxTypes.h"

#include <string>

namespace ORXApplicationsData {

// One point of the horizontal alignment. It describes the element that ends at its point: the
// element from the previous record's point to this one has this record's type, its radius at
// the end and its clothoid parameter A. A BeginPoint record starts the chain.
struct OrxSituationElement {
    TSituationType::Type type = TSituationType::BeginPoint;
    double stationing = 0.0;
    double east = 0.0;
    double north = 0.0;
    double radius = 0.0;
    double parameter = 0.0;
};

// One point of the vertical alignment.
struct OrxLongProfElement {
    TLongProfType::Type type = TLongProfType::Line;
    double stationing = 0.0;
    double height = 0.0;
    double radius = 0.0;
};

// The transverse slope at a stationing, as the file gives it.
struct OrxTransSlopeElement {
    double stationing = 0.0;
    double slope = 0.0;
};

// One point of a theoretical profile: its unrolled distance along the profile (derole) and its
// offsets in the cross-section (x to the right, y up).
struct OrxThProfPoint {
    TThProfType::Type type = TThProfType::BeginPoint;
    double derole = 0.0;
    double x = 0.0;
    double y = 0.0;
    double radius = 0.0;
};

// The profile in force from a stationing on, and whether it is interpolated towards the next.
struct OrxThSectionElement {
    double stationing = 0.0;
    std::wstring profileId;
    bool interpolated = false;
};

} // namespace ORXApplicationsData
