#pragma once

// The model of the profile-scanning application: one for the whole run, created by the main model and
// handed to every profile-scan controller, dialog and helper. It owns all data of the application
// (CQuilletModelData), loads and saves the stored part with the program settings, and offers a getter
// and a setter for each field the application uses.
//
// The profile and parallel set-ups are reached by scan kind, 0 the vertical and 1 the horizontal
// profile; any other index reports the assertion "false" and yields no record (the getters then answer
// a zero value, the setters do nothing). A third set-up of each is stored and read back all the same.

#include "ORX_QuilletModelData.h"

namespace CPI {
class ConfigSetArchiveC;
}
namespace ORXApplicationsBusiness {
class ProjectHelper;
class QuilletCalculatorHelper;
} // namespace ORXApplicationsBusiness
namespace zeplib {
class CZ3DCoordinate;
}

namespace ORXApplications {

class CQuilletModel {
public:
    explicit CQuilletModel(ORXApplicationsBusiness::ProjectHelper* projectHelper);
    CQuilletModel(const CQuilletModel&) = delete;
    CQuilletModel& operator=(const CQuilletModel&) = delete;
    virtual ~CQuilletModel();

    // The profile-scan record of the program settings. Loading is false when a record could not be
    // read whole: that record and the ones after it keep their values.
    bool loadSettings(CPI::ConfigSetArchiveC& archive);
    void saveSettings(CPI::ConfigSetArchiveC& archive) const;

    ORXApplicationsBusiness::ProjectHelper* getProjectHelper() const { return m_pProjectHelper; }

    // ---- configuration ----
    int getStationingCalculationMode() const { return config().m_nStationingMode; }
    void setStationingCalculationMode(int mode) { config().m_nStationingMode = mode; }
    int getSetupMode() const { return config().m_nSetupMode; }
    void setSetupMode(int mode) { config().m_nSetupMode = mode; }
    int getScanKind() const { return config().m_nScanKind; }
    void setScanKind(int kind) { config().m_nScanKind = kind; }
    StringC& getSurveyor() { return config().m_strSurveyor; }
    void setSurveyor(const StringC& surveyor) { config().m_strSurveyor = surveyor; }
    int getNextPosNumber() const { return config().m_nNextPosNumber; }
    void setNextPosNumber(int number) { config().m_nNextPosNumber = number; }
    bool getMeasConfigFlag() const { return config().m_bMeasConfigFlag; }
    void setMeasConfigFlag(bool flag) { config().m_bMeasConfigFlag = flag; }
    int getMeasMode() const { return config().m_nMeasMode; }
    void setMeasMode(int mode) { config().m_nMeasMode = mode; }
    bool getIgnoreMeasErrors() const { return config().m_bIgnoreMeasErrors; }
    void setIgnoreMeasErrors(bool ignore) { config().m_bIgnoreMeasErrors = ignore; }
    int getConfigurationVersion() const { return config().m_nVersion; }

    // Measuring mode 0 or 1: the positionings carry the positioning option.
    bool isPositioningOption() const;
    // The EDM mode of the measurement set-up: 3 for measuring mode 0, 1 for every other mode.
    int measModeToEdmMode() const;
    // Measuring mode not 0.
    bool isDistanceOption() const;

    // ---- profile set-ups, by scan kind ----
    CQuilletProfileSetupUser* getProfileSetup(int index) const;
    int getStepMode(int index) const { return profileField(index, &CQuilletProfileSetupUser::m_nStepMode); }
    void setStepMode(int index, int mode) {
        setProfileField(index, &CQuilletProfileSetupUser::m_nStepMode, mode);
    }
    int getDirection(int index) const { return profileField(index, &CQuilletProfileSetupUser::m_nDirection); }
    void setDirection(int index, int direction) {
        setProfileField(index, &CQuilletProfileSetupUser::m_nDirection, direction);
    }
    double getAngleStep(int index) const {
        return profileField(index, &CQuilletProfileSetupUser::m_angleStep);
    }
    void setAngleStep(int index, double step) {
        setProfileField(index, &CQuilletProfileSetupUser::m_angleStep, step);
    }
    double getPointSpacing(int index) const {
        return profileField(index, &CQuilletProfileSetupUser::m_pointSpacing);
    }
    void setPointSpacing(int index, double spacing) {
        setProfileField(index, &CQuilletProfileSetupUser::m_pointSpacing, spacing);
    }
    bool getLimitRange(int index) const {
        return profileField(index, &CQuilletProfileSetupUser::m_bLimitRange);
    }
    void setLimitRange(int index, bool limit) {
        setProfileField(index, &CQuilletProfileSetupUser::m_bLimitRange, limit);
    }
    double getStartAngle(int index) const {
        return profileField(index, &CQuilletProfileSetupUser::m_startAngle);
    }
    void setStartAngle(int index, double angle) {
        setProfileField(index, &CQuilletProfileSetupUser::m_startAngle, angle);
    }
    double getEndAngle(int index) const { return profileField(index, &CQuilletProfileSetupUser::m_endAngle); }
    void setEndAngle(int index, double angle) {
        setProfileField(index, &CQuilletProfileSetupUser::m_endAngle, angle);
    }
    double getPlaneTilt(int index) const {
        return profileField(index, &CQuilletProfileSetupUser::m_planeTilt);
    }
    void setPlaneTilt(int index, double tilt) {
        setProfileField(index, &CQuilletProfileSetupUser::m_planeTilt, tilt);
    }
    int getProfileSetupVersion(int index) const {
        return profileField(index, &CQuilletProfileSetupUser::m_nVersion);
    }

    // ---- parallel set-ups, by scan kind ----
    CQuilletParallelSetupUser* getParallelSetup(int index) const;
    int getParallelMode(int index) const {
        return parallelField(index, &CQuilletParallelSetupUser::m_nParallelMode);
    }
    void setParallelMode(int index, int mode) {
        setParallelField(index, &CQuilletParallelSetupUser::m_nParallelMode, mode);
    }
    double getParallelStart(int index) const {
        return parallelField(index, &CQuilletParallelSetupUser::m_start);
    }
    void setParallelStart(int index, double start) {
        setParallelField(index, &CQuilletParallelSetupUser::m_start, start);
    }
    double getParallelEnd(int index) const { return parallelField(index, &CQuilletParallelSetupUser::m_end); }
    void setParallelEnd(int index, double end) {
        setParallelField(index, &CQuilletParallelSetupUser::m_end, end);
    }
    double getParallelInterval(int index) const {
        return parallelField(index, &CQuilletParallelSetupUser::m_interval);
    }
    void setParallelInterval(int index, double interval) {
        setParallelField(index, &CQuilletParallelSetupUser::m_interval, interval);
    }
    double getParallelTolerance(int index) const {
        return parallelField(index, &CQuilletParallelSetupUser::m_tolerance);
    }
    void setParallelTolerance(int index, double tolerance) {
        setParallelField(index, &CQuilletParallelSetupUser::m_tolerance, tolerance);
    }
    bool getKeepTargetAngles(int index) const {
        return parallelField(index, &CQuilletParallelSetupUser::m_bKeepTargetAngles);
    }
    void setKeepTargetAngles(int index, bool keep) {
        setParallelField(index, &CQuilletParallelSetupUser::m_bKeepTargetAngles, keep);
    }
    bool getUseStartOffset(int index) const {
        return parallelField(index, &CQuilletParallelSetupUser::m_bUseStartOffset);
    }
    void setUseStartOffset(int index, bool use) {
        setParallelField(index, &CQuilletParallelSetupUser::m_bUseStartOffset, use);
    }
    double getStartOffset(int index) const {
        return parallelField(index, &CQuilletParallelSetupUser::m_startOffset);
    }
    void setStartOffset(int index, double offset) {
        setParallelField(index, &CQuilletParallelSetupUser::m_startOffset, offset);
    }
    int getParallelSetupVersion(int index) const {
        return parallelField(index, &CQuilletParallelSetupUser::m_nVersion);
    }

    // ---- polar set-ups: true the first, false the second; stored only ----
    CQuilletPolarSetupUser& getPolarSetup(bool first) const;

    // ---- string set-up ----
    CQuilletStringSetupUser& getStringSetup() const { return m_pData->m_stringSetup; }
    int getStringMeasMode() const { return m_pData->m_stringSetup.m_nStringMeasMode; }
    void setStringMeasMode(int mode) { m_pData->m_stringSetup.m_nStringMeasMode = mode; }
    StringC& getReflector() { return m_pData->m_stringSetup.m_strReflector; }
    void setReflector(const StringC& reflector) { m_pData->m_stringSetup.m_strReflector = reflector; }
    int getCorrectionType() const { return m_pData->m_stringSetup.m_nCorrectionType; }
    void setCorrectionType(int type) { m_pData->m_stringSetup.m_nCorrectionType = type; }
    double getCorrectionValue() const { return m_pData->m_stringSetup.m_correctionValue; }
    void setCorrectionValue(double value) { m_pData->m_stringSetup.m_correctionValue = value; }
    bool getString1() const { return m_pData->m_stringSetup.m_bString1; }
    void setString1(bool flag) { m_pData->m_stringSetup.m_bString1 = flag; }
    bool getString2() const { return m_pData->m_stringSetup.m_bString2; }
    void setString2(bool flag) { m_pData->m_stringSetup.m_bString2 = flag; }
    bool getString3() const { return m_pData->m_stringSetup.m_bString3; }
    void setString3(bool flag) { m_pData->m_stringSetup.m_bString3 = flag; }
    int getStringSetupVersion() const { return m_pData->m_stringSetup.m_nVersion; }

    // ---- surface set-up: stored only ----
    double getSurfaceSpacing1() const { return m_pData->m_surfaceSetup.m_spacing1; }
    void setSurfaceSpacing1(double spacing) { m_pData->m_surfaceSetup.m_spacing1 = spacing; }
    double getSurfaceSpacing2() const { return m_pData->m_surfaceSetup.m_spacing2; }
    void setSurfaceSpacing2(double spacing) { m_pData->m_surfaceSetup.m_spacing2 = spacing; }
    int getSurfaceSetupVersion() const { return m_pData->m_surfaceSetup.m_nVersion; }

    // ---- XY position record and tab selection ----
    CQuilletXYPosData& getXYPosData() const { return m_pData->m_xyPosData; }
    int getMeasPanelTab() const { return m_pData->m_tabSelection.m_nMeasPanelTab; }
    void setMeasPanelTab(int tab) { m_pData->m_tabSelection.m_nMeasPanelTab = tab; }
    int getEvalPanelTab() const { return m_pData->m_tabSelection.m_nEvalPanelTab; }
    void setEvalPanelTab(int tab) { m_pData->m_tabSelection.m_nEvalPanelTab = tab; }

    // ---- volatile scan state ----
    int getPositionNumber() const { return scan().m_nPositionNumber; }
    void setPositionNumber(int number) { scan().m_nPositionNumber = number; }
    short getMeasNumber() const { return scan().m_nMeasNumber; }
    void setMeasNumber(short number) { scan().m_nMeasNumber = number; }
    short getMeasInfoNumber() const { return scan().m_nMeasInfoNumber; }
    void setMeasInfoNumber(short number) { scan().m_nMeasInfoNumber = number; }
    short getPointNumber() const { return scan().m_nPointNumber; }
    void setPointNumber(short number) { scan().m_nPointNumber = number; }
    bool getParallelActive() const { return scan().m_bParallelActive; }
    void setParallelActive(bool active) { scan().m_bParallelActive = active; }
    int getParallelCount() const { return scan().m_nParallelCount; }
    void setParallelCount(int count) { scan().m_nParallelCount = count; }
    int getParallelIndex() const { return scan().m_nParallelIndex; }
    void setParallelIndex(int index) { scan().m_nParallelIndex = index; }
    double getParallelValue() const { return scan().m_parallelValue; }
    void setParallelValue(double value) { scan().m_parallelValue = value; }
    bool getSinglePoint() const { return scan().m_bSinglePoint; }
    void setSinglePoint(bool single) { scan().m_bSinglePoint = single; }
    double getCurrentStepAngle() const { return scan().m_currentStepAngle; }
    void setCurrentStepAngle(double step) { scan().m_currentStepAngle = step; }
    StringC& getComment() const { return scan().m_strComment; }
    CTunnelPoint& getCurrentPoint() const { return scan().m_currentPoint; }
    CPointCache& getPointCache() const { return scan().m_pointCache; }
    CProfileCache& getProfileCache() const { return scan().m_profileCache; }
    CMeasCache& getMeasCache() const { return scan().m_measCache; }

private:
    CQuilletConfigurationUser& config() const { return m_pData->m_configuration; }
    CQuilletVolatileData& scan() const { return m_pData->m_volatile; }

    template <class T> T profileField(int index, T CQuilletProfileSetupUser::*field) const {
        const CQuilletProfileSetupUser* setup = getProfileSetup(index);
        return setup ? setup->*field : T();
    }
    template <class T> void setProfileField(int index, T CQuilletProfileSetupUser::*field, T value) {
        if (CQuilletProfileSetupUser* setup = getProfileSetup(index)) {
            setup->*field = value;
        }
    }
    template <class T> T parallelField(int index, T CQuilletParallelSetupUser::*field) const {
        const CQuilletParallelSetupUser* setup = getParallelSetup(index);
        return setup ? setup->*field : T();
    }
    template <class T> void setParallelField(int index, T CQuilletParallelSetupUser::*field, T value) {
        if (CQuilletParallelSetupUser* setup = getParallelSetup(index)) {
            setup->*field = value;
        }
    }

    CQuilletModelData* m_pData;
    ORXApplicationsBusiness::ProjectHelper* m_pProjectHelper;
};

// The tunnel point of a measured point: its axis values at its stationing (both axis flags set) and,
// where the construction stage has a theoretical profile there, the distance to the profile and the
// deroled distance (profile-valid). The tunnel point is invalidated first, so a point off the axis
// leaves it invalid and a point without a profile valid for its axis values only.
void calculateMeasuredPointResults(const ORXApplicationsBusiness::QuilletCalculatorHelper& calculator,
                                   const zeplib::CZ3DCoordinate& point, CTunnelPoint& tunnelPoint);

} // namespace ORXApplications
