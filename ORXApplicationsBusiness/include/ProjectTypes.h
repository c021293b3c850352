#pragma once

// The enumerations of the project model. Their values are fixed: they are stored in project files
// and settings as numbers or as the words of the data library. Each has int as its underlying type,
// so a value read from outside that is none of the enumerators can still be held and refused.

namespace ORXApplicationsBusiness {

// Where a project came from.
enum ProjectSource : int {
    ProjectSourceJson = 0, // a JSON project file
    ProjectSourceXml = 1,  // an XML project import
};

enum HeadingType : int {
    HeadingTypeTube = 0,
    HeadingTypeShaft = 1,
};

// How the cross-section of a construction stage stands: always vertical, or tilted with the
// longitudinal slope of the axis (the conversions then work in 3-D).
enum AxisCalculationMode : int {
    AxisCalculationModeVertical = 0,
    AxisCalculationModeTilted = 1,
};

enum HorizontalAlignmentType : int {
    HorizontalAlignmentStraight = 0,
    HorizontalAlignmentArc = 1,
    HorizontalAlignmentClothoid = 2,
};

// The curve at a point of the vertical alignment: none (a kink), a circle or a parabola.
enum VerticalAlignmentType : int {
    VerticalAlignmentKink = 0,
    VerticalAlignmentArc = 1,
    VerticalAlignmentParabola = 2,
};

enum TheoreticalProfileElementType : int {
    TheoreticalProfileElementStraight = 0,
    TheoreticalProfileElementArc = 1,
};

// One profile over a whole section, or a profile morphed from the section's start profile into its
// end profile.
enum TheoreticalSectionElementType : int {
    TheoreticalSectionConstant = 0,
    TheoreticalSectionInterpolated = 1,
};

enum TransverseSlopeElementType : int {
    TransverseSlopeConstant = 0,
    TransverseSlopeLinear = 1,
};

// How stationings are shown and entered: as heading stationings (2-D, along the horizontal
// alignment) or as 3-D tunnel metres (along the spatial axis).
enum StationingCalculationMode : int {
    StationingCalculationModeHeading = 0,
    StationingCalculationModeTunnelmeter3d = 1,
};

} // namespace ORXApplicationsBusiness
