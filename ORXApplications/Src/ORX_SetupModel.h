#pragma once

// What one station setup works with: the fix points of the control job, the targets measured so far,
// the fix point identified for each target, the last resection, the station-setup log
// ("orx\setup.log" in the platform's data folder, with time stamp and user tag "UNKNOWN"; no file is
// opened before a line is written) and the persistent settings.
//
// The three maps are ordered by the id's text, and every id list the model hands out is in that order:
// with eleven or more targets MEAS_10 comes before MEAS_2, and the last target is the last id of the
// list.
//
// Lookups by id never add an entry: an id that is not stored gives a zero coordinate, an empty
// measurement record or an empty fix-point id, and the has… queries tell a stored value from that.

#include "ORX_LogFile.h"
#include "ORX_ResectionResult.h"

#include "HalString.h"
#include "TpiMeasData.h"
#include "ZCoordinate.h"

#include <map>
#include <vector>

namespace CPI {
class ConfigSetArchiveC;
}

namespace ORXApplications {

class CSetupModelData;

class CSetupModel {
public:
    CSetupModel();
    virtual ~CSetupModel();
    CSetupModel(const CSetupModel&) = delete;
    CSetupModel& operator=(const CSetupModel&) = delete;

    // Fix points by point id (east, north, height).
    const zeplib::CZ3DCoordinate& getControlPoint(const StringC& id) const;
    bool hasControlPoint(const StringC& id) const;
    void setControlPoint(const StringC& id, const zeplib::CZ3DCoordinate& coordinate);
    int getNumberOfControlPoints() const;
    void clearControlPoints();
    std::vector<StringC> getControlPointIds() const;

    // Measured targets by measurement id.
    const TPI::MeasDataC& getMeasurement(const StringC& id) const;
    bool hasMeasurement(const StringC& id) const;
    void setMeasurement(const StringC& id, const TPI::MeasDataC& measurement);
    int getNumberOfMeasurements() const;
    void clearMeasurements();
    std::vector<StringC> getMeasurementIds() const;

    // The fix point identified for a measurement (fix-point id first).
    void setMatchedControlPointId(const StringC& fixPointId, const StringC& measurementId);
    StringC getMatchedControlPointId(const StringC& measurementId) const;
    int getNumberOfMatches() const;
    void clearMatching();

    CResectionResult& getResectionResult();
    const CResectionResult& getResectionResult() const;

    CLogFile& getLog();

    // The settings record; loading is false when the record stopped early.
    bool loadSettings(CPI::ConfigSetArchiveC& archive);
    void saveSettings(CPI::ConfigSetArchiveC& archive) const;

    int getNumberOfPoints() const;
    void setNumberOfPoints(int count);
    bool isTwoFacesMode() const;
    void setTwoFacesMode(bool twoFaces);
    double getCoordTolerance() const;
    void setCoordTolerance(double tolerance);
    double getOriTolerance() const;
    void setOriTolerance(double tolerance);
    // 0 reflector, 1 reflectorless.
    int getMeasMode() const;
    void setMeasMode(int mode);
    const StringC& getReflector() const;
    void setReflector(const StringC& name);
    bool isAutomaticMode() const;
    void setAutomaticMode(bool automatic);

private:
    CSetupModelData* m_pData;
    std::map<StringC, zeplib::CZ3DCoordinate> m_controlPoints;
    std::map<StringC, TPI::MeasDataC> m_measurements;
    std::map<StringC, StringC> m_matching;
    CResectionResult m_resectionResult;
    CLogFile m_log;
};

} // namespace ORXApplications
