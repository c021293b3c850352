/*
 * Holds the working data of one station setup in three maps, and passes the settings through to a
 * separate CSetupModelData object. Measurements and matches share the measurement id as key, while
 * a match's value is a key of the fix-point map; nothing here checks that either id exists. Each
 * map is cleared on its own, so clearing the measurements leaves their matches in place until
 * clearMatching is called.
 */
#include "ORX_SetupModel.h"

#include "ORX_SetoutModel.h"
#include "ORX_SetupModelData.h"

#include "HalAssert.h"

#include <new>

namespace ORXApplications {

namespace {

// Copies the keys, so the list stays usable when the caller changes or clears the map while
// walking through it.
template <typename Value> std::vector<StringC> keysOf(const std::map<StringC, Value>& map) {
    std::vector<StringC> ids;
    ids.reserve(map.size());
    for (const auto& entry : map) {
        ids.push_back(entry.first);
    }
    return ids;
}

// The stored value, or `missing` when the id is not stored.
template <typename Value>
const Value& valueOf(const std::map<StringC, Value>& map, const StringC& id, const Value& missing) {
    // Uses find because operator[] would insert an entry for an unknown id and so change the
    // counts and id lists.
    const auto found = map.find(id);
    return found == map.end() ? missing : found->second;
}

// The getters return references, so the value for an unknown id has to outlive the call; one
// static object serves all such lookups.
const zeplib::CZ3DCoordinate& noCoordinate() {
    static const zeplib::CZ3DCoordinate zero;
    return zero;
}

const TPI::MeasDataC& noMeasurement() {
    static const TPI::MeasDataC empty;
    return empty;
}

} // namespace

CSetupModel::CSetupModel() : m_pData(new (std::nothrow) CSetupModelData()) {
    // The non-throwing new gives null on failure, which is reported here.
    if (!m_pData) {
        HAL_Assert("m_pData", 0, 0, "ORX_SetupModel", 31);
    }
    m_log.setFlags(CLogFile::LOG_WRITE | CLogFile::LOG_TIMESTAMP | CLogFile::LOG_USERTAG, 0);
    m_log.setUserTag("UNKNOWN");
    m_log.setFileName(dataFolderPath("orx\\setup.log"));
}

// Defined here because the header only forward-declares CSetupModelData, and delete needs the
// complete type to run its destructor.
CSetupModel::~CSetupModel() {
    delete m_pData;
}

// Fix points.

const zeplib::CZ3DCoordinate& CSetupModel::getControlPoint(const StringC& id) const {
    return valueOf(m_controlPoints, id, noCoordinate());
}

bool CSetupModel::hasControlPoint(const StringC& id) const {
    return m_controlPoints.count(id) != 0;
}

// An id already stored gets the new coordinate, and the count stays the same. A reference obtained
// earlier from getControlPoint for that id then shows the new value; clearControlPoints makes it
// invalid.
void CSetupModel::setControlPoint(const StringC& id, const zeplib::CZ3DCoordinate& coordinate) {
    m_controlPoints[id] = coordinate;
}

int CSetupModel::getNumberOfControlPoints() const {
    return static_cast<int>(m_controlPoints.size());
}

void CSetupModel::clearControlPoints() {
    m_controlPoints.clear();
}

std::vector<StringC> CSetupModel::getControlPointIds() const {
    return keysOf(m_controlPoints);
}

// Measurements.

const TPI::MeasDataC& CSetupModel::getMeasurement(const StringC& id) const {
    return valueOf(m_measurements, id, noMeasurement());
}

bool CSetupModel::hasMeasurement(const StringC& id) const {
    return m_measurements.count(id) != 0;
}

void CSetupModel::setMeasurement(const StringC& id, const TPI::MeasDataC& measurement) {
    m_measurements[id] = measurement;
}

int CSetupModel::getNumberOfMeasurements() const {
    return static_cast<int>(m_measurements.size());
}

void CSetupModel::clearMeasurements() {
    m_measurements.clear();
}

std::vector<StringC> CSetupModel::getMeasurementIds() const {
    return keysOf(m_measurements);
}

// Matching.

void CSetupModel::setMatchedControlPointId(const StringC& fixPointId, const StringC& measurementId) {
    m_matching[measurementId] = fixPointId;
}

// Returns a copy, since the empty id for an unmatched measurement is a temporary.
StringC CSetupModel::getMatchedControlPointId(const StringC& measurementId) const {
    const auto found = m_matching.find(measurementId);
    return found == m_matching.end() ? StringC() : found->second;
}

// Counts matched measurements, not distinct fix points: two measurements matched to the same fix
// point give 2, while matching one measurement again replaces its entry and adds nothing.
int CSetupModel::getNumberOfMatches() const {
    return static_cast<int>(m_matching.size());
}

void CSetupModel::clearMatching() {
    m_matching.clear();
}

// Writing through this reference changes the model's only result in place; clearing points,
// measurements or matches does not reset it.
CResectionResult& CSetupModel::getResectionResult() {
    return m_resectionResult;
}

const CResectionResult& CSetupModel::getResectionResult() const {
    return m_resectionResult;
}

CLogFile& CSetupModel::getLog() {
    return m_log;
}

// Settings.

bool CSetupModel::loadSettings(CPI::ConfigSetArchiveC& archive) {
    // After false, the settings read before the stop are already in effect, so the model may hold
    // a mix of loaded and earlier values.
    return m_pData->read(archive);
}

void CSetupModel::saveSettings(CPI::ConfigSetArchiveC& archive) const {
    m_pData->write(archive);
}

int CSetupModel::getNumberOfPoints() const {
    return m_pData->m_numberOfPoints;
}

void CSetupModel::setNumberOfPoints(int count) {
    m_pData->m_numberOfPoints = count;
}

bool CSetupModel::isTwoFacesMode() const {
    return m_pData->m_twoFaces;
}

void CSetupModel::setTwoFacesMode(bool twoFaces) {
    m_pData->m_twoFaces = twoFaces;
}

double CSetupModel::getCoordTolerance() const {
    return m_pData->m_coordTolerance;
}

void CSetupModel::setCoordTolerance(double tolerance) {
    m_pData->m_coordTolerance = tolerance;
}

double CSetupModel::getOriTolerance() const {
    return m_pData->m_oriTolerance;
}

void CSetupModel::setOriTolerance(double tolerance) {
    m_pData->m_oriTolerance = tolerance;
}

int CSetupModel::getMeasMode() const {
    return m_pData->m_measMode;
}

void CSetupModel::setMeasMode(int mode) {
    m_pData->m_measMode = mode;
}

const StringC& CSetupModel::getReflector() const {
    return m_pData->m_reflector;
}

void CSetupModel::setReflector(const StringC& name) {
    m_pData->m_reflector = name;
}

bool CSetupModel::isAutomaticMode() const {
    return m_pData->m_automatic;
}

void CSetupModel::setAutomaticMode(bool automatic) {
    m_pData->m_automatic = automatic;
}

} // namespace ORXApplications
