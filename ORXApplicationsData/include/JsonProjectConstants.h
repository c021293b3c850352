#pragma once

// The keys and enumeration words of the JSON project file. The project reader and writer use
// these, never literal words. Two names are crossed with their words and the file follows the
// words: DATA_MINOR_VERSION is the key "majorversion", DATA_MAJOR_VERSION the key "minorversion".
// THEORETICAL_SECTIONS is singular ("theoreticalsection"), HORAL_STARTSTATIONING is "stationing".

#include "ORXDataApi.h"

#include <string>

namespace ORXApplicationsData {

class ORXDATA_API JsonProjectConstants {
public:
    // File head and common keys
    static const std::wstring ID;
    static const std::wstring NAME;
    static const std::wstring FILENAME;
    static const std::wstring APP_VERSION;
    static const std::wstring DATA_MINOR_VERSION;
    static const std::wstring DATA_MAJOR_VERSION;
    static const std::wstring SAVING_DATETIME;

    // Structure
    static const std::wstring SITES;
    static const std::wstring HEADINGS;
    static const std::wstring AXIS;
    static const std::wstring HORIZONTAL_ALIGNMENT;
    static const std::wstring VERTICAL_ALIGNMENT;
    static const std::wstring SHAFT_ALIGNMENT;
    static const std::wstring CONSTRUCTION_STAGES;
    static const std::wstring THEORETICAL_PROFILES;
    static const std::wstring THEORETICAL_PROFILE_ELEMENTS;
    static const std::wstring THEORETICAL_SECTIONS;
    static const std::wstring TRANSVERSE_SLOPE;

    // Heading type
    static const std::wstring HEADING_TYPE;
    static const std::wstring HEADING_TYPE_TUBE;
    static const std::wstring HEADING_TYPE_SHAFT;

    // Horizontal alignment element
    static const std::wstring HORAL_TYPE;
    static const std::wstring HORAL_TYPE_STRAIGHT;
    static const std::wstring HORAL_TYPE_ARC;
    static const std::wstring HORAL_TYPE_CLOTHOID;
    static const std::wstring HORAL_STARTSTATIONING;
    static const std::wstring HORAL_STARTEAST;
    static const std::wstring HORAL_STARTNORTH;
    static const std::wstring HORAL_STARTRADIUS;
    static const std::wstring HORAL_STARTAZIMUTH;
    static const std::wstring HORAL_ENDRADIUS;
    static const std::wstring HORAL_LENGTH;

    // Vertical alignment element
    static const std::wstring VERAL_TYPE;
    static const std::wstring VERAL_TYPE_KINK;
    static const std::wstring VERAL_TYPE_ARC;
    static const std::wstring VERAL_TYPE_PARABOLA;
    static const std::wstring VERAL_STATIONING;
    static const std::wstring VERAL_HEIGHT;
    static const std::wstring VERAL_RADIUS;

    // Shaft alignment
    static const std::wstring SHAFTAL_STARTSTATIONING;
    static const std::wstring SHAFTAL_STARTEAST;
    static const std::wstring SHAFTAL_STARTNORTH;
    static const std::wstring SHAFTAL_STARTHEIGHT;
    static const std::wstring SHAFTAL_ENDHEIGHT;

    // Construction stage
    static const std::wstring CS_PROFILE_TYPE;
    static const std::wstring CS_PROFILE_TYPE_VERTICAL;
    static const std::wstring CS_PROFILE_TYPE_TILTING;

    // Theoretical profile element
    static const std::wstring THPROF_TYPE;
    static const std::wstring THPROF_STARTX;
    static const std::wstring THPROF_STARTY;
    static const std::wstring THPROF_ENDX;
    static const std::wstring THPROF_ENDY;
    static const std::wstring THPROF_RADIUS;
    static const std::wstring THPROF_TYPE_ARC;
    static const std::wstring THPROF_TYPE_STRAIGHT;

    // Theoretical section
    static const std::wstring THSEC_TYPE;
    static const std::wstring THSEC_TYPE_CONSTANT;
    static const std::wstring THSEC_TYPE_UNDEFINED;
    static const std::wstring THSEC_TYPE_INTERPOLATED;
    static const std::wstring THSEC_STARTSTATIONING;
    static const std::wstring THSEC_STARTPROFILE;
    static const std::wstring THSEC_ENDSTATIONING;
    static const std::wstring THSEC_ENDPROFILE;

    // Transverse slope
    static const std::wstring TRSLOPE_TYPE;
    static const std::wstring TRSLOPE_STARTSTATIONING;
    static const std::wstring TRSLOPE_STARTVALUE;
    static const std::wstring TRSLOPE_ENDSTATIONING;
    static const std::wstring TRSLOPE_ENDVALUE;
    static const std::wstring TRSLOPE_TYPE_CONSTANT;
    static const std::wstring TRSLOPE_TYPE_LINEAR;
};

} // namespace ORXApplicationsData
