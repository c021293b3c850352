#pragma once

// The enumerations that the system stores as fixed words (job database, XML project files,
// setting-out vocabulary). Each wrapper holds only its nested Type; values travel as 32-bit
// integers, so every Type has int as its underlying type and any int value can be passed in.
// The words of the values are those of CDbHelper and of the OrxDataHelper word functions.

namespace ORXApplicationsData {

// Setting-out task type; 0 has no word.
class TTask {
public:
    enum Type : int { Contour = 1, Jetting = 2, Blast = 3, Rockbolt = 4, Arch = 5 };
};

class TControlMode {
public:
    enum Type : int { Passive = 0, Active = 1 };
};

class TOperationMode {
public:
    enum Type : int { Manual = 0, Automatic = 1 };
};

class TRepeatMode {
public:
    enum Type : int { None = 0, Standard = 1, Reverse = 2 };
};

// Setting-out offset method.
class TAbstichMethod {
public:
    enum Type : int { Horizontal = 0, Vertical = 1, Radial = 2, HorAndVer = 3, None = 4 };
};

// Distance measurement kind: to a prism (infrared) or reflectorless.
class TEdmKind {
public:
    enum Type : int { Infrared = 0, Reflectorless = 1 };
};

class TVerticalMode {
public:
    enum Type : int { Vertical = 0, Perpendicular = 1 };
};

// Source of the transverse slope in setting-out.
class TSlopeMethod {
public:
    enum Type : int { FromProject = 0, None = 1, Manual = 2 };
};

// Correction type of a measured string point, stored as its number; 0 and 1 go with a
// correction value, 2 is none.
class TCorrection {
public:
    enum Type : int { First = 0, Second = 1, None = 2 };
};

// Positioning method of a profile-scan position: the platform's positioning, none, or this
// system's station setup (stored with the word of the platform's positioning).
class TPosMethod {
public:
    enum Type : int { RerezPositioning = 0, NoPositioning = 1, StationSetup = 2 };
};

// Profile measuring method.
class TMeasMethod {
public:
    enum Type : int {
        VerticalProfile = 0,
        HorizontalProfile = 1,
        TiltedProfile = 2,
        StringProfile = 3,
        PolarVertical = 4,
        PolarHorizontal = 5,
        Surface = 6
    };
};

// Sight direction relative to the stationing.
class TSightDir {
public:
    enum Type : int { With = 0, Against = 1 };
};

// Horizontal alignment element of the XML project file; 5 has no word.
class TSituationType {
public:
    enum Type : int { BeginPoint = 0, Line = 1, Circle = 2, Clothoid = 3, CubicParabola = 4, Open = 6 };
};

// Vertical alignment element of the XML project file.
class TLongProfType {
public:
    enum Type : int { Line = 0, Circle = 1, SwissParabola = 2 };
};

// Theoretical profile point of the XML project file.
class TThProfType {
public:
    enum Type : int { BeginPoint = 0, Line = 1, Circle = 2 };
};

} // namespace ORXApplicationsData
