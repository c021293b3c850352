/*
 * Builds the helpers and application models, hands them out through getters that report a null
 * member, and moves settings and the project between them and storage. loadSettings fills the
 * program data and the three application models from one archive; loadStoredProject relies on the
 * file name, stage id and stationing mode found there, so it comes second. setProject,
 * resetProject and loadStoredProject all end in updateLabelProvider, which also depends on the
 * current application, so a change of application needs a further call to it.
 * updateStationTunnelPoint derives its values from the station position and the project, and must
 * run again when either changes.
 */
#include "ORX_MainModel.h"

#include "ORX_DbAccess.h"
#include "ORX_LabelProvider.h"
#include "ORX_QuilletModel.h"
#include "ORX_SetoutModel.h"
#include "ORX_SettingsArchive.h"
#include "ORX_SetupModel.h"

#include "AblSystemInfo.h"
#include "CpiConfigSetArchive.h"
#include "GmpDateTime.h"
#include "GuiBusyIndicator.h"
#include "HalAssert.h"
#include "UtlTrace.h"

#include "AxisCalculatorHelper.h"
#include "CalculationResults.h"
#include "ConstructionStage.h"
#include "ProjectHelper.h"
#include "ProjectModel.h"
#include "ProjectPersistencyHelper.h"
#include "TpsMeasConfigBackup.h"

#include <cstdio>
#include <exception>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_MainModel";
constexpr int c_nSettingsApplication = 15700;
// Stands at the head of the main data record and tells readProgramData how many groups of fields
// follow. A new field needs a higher number, a write at the end of writeProgramData and a matching
// version test at the end of readProgramData.
constexpr int c_nProgramDataVersion = 10;

// "%d" of a number text; 0 when it holds no number.
int parseNumber(const StringC& text) {
    int number = 0;
    // swscanf skips leading blanks and stops at the first character that does not fit, so "1234-A"
    // gives 1234. Text without a number gives 0 conversions and an empty text gives EOF; both
    // differ from 1.
    if (std::swscanf(text.Data(), L"%d", &number) != 1) {
        return 0;
    }
    return number;
}

// Reports a null member under its name and still returns it, so callers can wrap it around a
// creation or a return value. The line argument is a plain number given by the caller and used for
// the report alone.
template <typename T> T* checked(T* member, const char* name, int line) {
    if (!member) {
        HAL_Assert(name, 0, 0, c_szSource, line);
    }
    return member;
}

} // namespace

CMainModel::CMainModel()
    : m_nSettingsVersion(3), m_releaseDate(GMP::MakeDateTime(2020, 3, 3, 0, 0, 0)), m_nInstrumentNumber(0),
      m_nControllerNumber(0), m_nDeviceType(0), m_pData(nullptr), m_pQuilletModel(nullptr),
      m_pSetoutModel(nullptr), m_pSetupModel(nullptr), m_projectHelper(nullptr), m_labelProvider(nullptr),
      m_pDbAccess(nullptr) {
    const TPI::InstrumentInfoC instrument = TPI::GetInstrumentInfo();
    m_nInstrumentNumber = parseNumber(instrument.GetNumberText());
    m_instrumentVersion = instrument.GetVersion();
    // Without system information the controller number and device type keep the 0 from the
    // initializer list.
    if (ABL::SystemInfoC* system = ABL::GetSystemInfo()) {
        m_nControllerNumber = parseNumber(system->GetNumberText());
        m_nDeviceType = system->GetDeviceType();
    }

    m_pData = checked(new CMainModelData(), "m_pData", 77);
    // The project helper must exist before the profile-scan model, which receives the pointer in
    // its constructor.
    m_projectHelper = checked(new ORXApplicationsBusiness::ProjectHelper(), "m_projectHelper", 80);
    m_labelProvider = checked(new CLabelProvider(), "m_labelProvider", 87);
    m_pQuilletModel = checked(new CQuilletModel(m_projectHelper), "m_pQuilletModel", 90);
    // The setting-out model receives this model while it is still being built: the data, project
    // helper, label provider and profile-scan model are ready, but the setup model and database
    // access are still null.
    m_pSetoutModel = checked(new CSetoutModel(this), "m_pSetoutModel", 93);
    m_pSetupModel = checked(new CSetupModel(), "m_pSetupModel", 96);
    m_pDbAccess = checked(new CDbAccess(), "m_pDbAccess", 99);
}

CMainModel::~CMainModel() {
    delete m_pData;
    // Goes before the project helper, whose pointer this model was given.
    delete m_pQuilletModel;
    delete m_pSetoutModel;
    delete m_pSetupModel;
    delete m_projectHelper;
    delete m_labelProvider;
    delete m_pDbAccess;
}

CQuilletModel* CMainModel::getQuilletModel() const {
    return checked(m_pQuilletModel, "m_pQuilletModel", 147);
}

CSetoutModel* CMainModel::getSetoutModel() const {
    return checked(m_pSetoutModel, "m_pSetoutModel", 153);
}

CSetupModel* CMainModel::getSetupModel() const {
    return checked(m_pSetupModel, "m_pSetupModel", 159);
}

CDbAccess* CMainModel::getDbAccess() const {
    return checked(m_pDbAccess, "m_pDbAccess", 195);
}

ORXApplicationsBusiness::ProjectHelper* CMainModel::getProjectHelper() const {
    return checked(m_projectHelper, "m_projectHelper", 201);
}

CLabelProvider* CMainModel::getLabelProvider() const {
    return checked(m_labelProvider, "m_labelProvider", 207);
}

// The reference points into m_pData, so it shows later changes by setProjectFileName and ends with
// the model.
const StringC& CMainModel::getProjectFileName() const {
    return m_pData->m_persistance.m_projectFileName;
}

void CMainModel::setProjectFileName(const StringC& name) {
    m_pData->m_persistance.m_projectFileName = name;
}

const StringC& CMainModel::getConstructionStageId() const {
    return m_pData->m_persistance.m_constructionStageId;
}

void CMainModel::setConstructionStageId(const StringC& id) {
    m_pData->m_persistance.m_constructionStageId = id;
}

const zeplib::CZ3DCoordinate& CMainModel::getMeasuredPoint() const {
    return m_pData->m_volatile.m_measuredPoint;
}

void CMainModel::setMeasuredPoint(const zeplib::CZ3DCoordinate& point) {
    m_pData->m_volatile.m_measuredPoint = point;
}

const zeplib::CZ3DCoordinate& CMainModel::getStationPosition() const {
    return m_pData->m_volatile.m_stationPosition;
}

void CMainModel::setStationPosition(const zeplib::CZ3DCoordinate& position) {
    m_pData->m_volatile.m_stationPosition = position;
}

// Gives write access to the held point itself; updateStationTunnelPoint fills it through this
// reference.
CTunnelPoint& CMainModel::getStationTunnelPoint() {
    return m_pData->m_volatile.m_stationTunnelPoint;
}

int CMainModel::getCurrentApplication() const {
    return m_pData->m_volatile.m_nCurrentApplication;
}

void CMainModel::setCurrentApplication(int application) {
    m_pData->m_volatile.m_nCurrentApplication = application;
}

void CMainModel::setMeasConfigBackup(ORXApplicationsBusiness::TpsMeasConfigBackup* backup) {
    m_pData->m_volatile.m_pMeasConfigBackup.reset(backup);
}

// The model keeps ownership; the pointer is good only until the next setMeasConfigBackup call or
// the end of the model.
ORXApplicationsBusiness::TpsMeasConfigBackup* CMainModel::getMeasConfigBackup() const {
    return m_pData->m_volatile.m_pMeasConfigBackup.get();
}

// Settings.

void CMainModel::loadSettings() {
    CPI::ConfigSetArchiveC archive;
    archive.Open(c_nSettingsApplication, 0);
    int version = 0;
    // The tests run left to right, so a version is read only from an existing archive. With
    // m_nSettingsVersion at 3, a stored 2 is turned away while 3 and 4 go on to the records.
    if (archive.Exists() && archive.ReadVersion(version) &&
        static_cast<unsigned>(version) >= static_cast<unsigned>(m_nSettingsVersion)) {
        // Each record is read only when the one before it was read whole.
        readProgramData(archive) && m_pQuilletModel->loadSettings(archive) &&
            m_pSetoutModel->loadSettings(archive) && m_pSetupModel->loadSettings(archive);
    }
    archive.Close();
}

bool CMainModel::saveSettings() {
    CPI::ConfigSetArchiveC archive;
    archive.Open(c_nSettingsApplication, 0);
    // The version and the four records carry no names, so they must be written in exactly the
    // order in which loadSettings reads them.
    archive.WriteVersion(m_nSettingsVersion);
    writeProgramData(archive);
    m_pQuilletModel->saveSettings(archive);
    m_pSetoutModel->saveSettings(archive);
    m_pSetupModel->saveSettings(archive);
    // The result is taken before Close, because it decides both the trace and the return value.
    const bool committed = archive.Commit();
    archive.Close();
    if (!committed) {
        UTL_Trace(c_szSource, 0, 6,
                  "ORXApplications::CMainModel::saveSettings: the settings could not be stored\n");
    }
    return committed;
}

void CMainModel::writeProgramData(CPI::ConfigSetArchiveC& archive) const {
    const CProgramPersistance& data = m_pData->m_persistance;
    // This length fills the integer places that readProgramData reads and throws away. They must
    // still be written, or every later field would be read from the wrong position.
    const int firstLength = data.m_firstText.Length();
    // The first number is the version that the reader tests; the second lands in its ignored
    // integer. With a first text of length 2 the record runs 10, 10, text, false, 2, 2, 2, 0.0, 2,
    // 2, file name, '0', its length, '0', stage id.
    archive.WriteInt(c_nProgramDataVersion);
    archive.WriteInt(c_nProgramDataVersion);
    CSettingsArchive::writeWString(archive, data.m_firstText);
    archive.WriteBool(false); // no old position list follows
    for (int i = 0; i < 3; ++i) {
        archive.WriteInt(firstLength);
    }
    // Closes the group of version 2, three integers and a double; the two integers after it belong
    // to versions 3 and 4.
    archive.WriteDouble(0.0);
    archive.WriteInt(firstLength);
    archive.WriteInt(firstLength);
    CSettingsArchive::writeWString(archive, data.m_projectFileName);
    // This character, the length and the next character are the fields of versions 7, 8 and 9.
    // Version 6 adds nothing here because the list flag above is false.
    archive.WriteChar('0');
    archive.WriteInt(data.m_projectFileName.Length());
    archive.WriteChar('0');
    CSettingsArchive::writeWString(archive, data.m_constructionStageId);
}

// Reads the groups cumulatively: a record of version 4 passes the first tests and ends after the
// two single integers, leaving the file name and stage id untouched. The texts go straight into
// the live data, so those read before a failure stay replaced.
bool CMainModel::readProgramData(CPI::ConfigSetArchiveC& archive) {
    CProgramPersistance& data = m_pData->m_persistance;
    int version = 0;
    int ignoredInt = 0;
    double ignoredDouble = 0.0;
    char ignoredChar = 0;
    bool hasPositionList = false;
    if (!archive.ReadInt(version)) {
        return false;
    }
    // The && chain keeps the reads in stored order and stops at the first failure. The list flag
    // is kept because the list itself comes only after the project file name.
    if (version >= 1 &&
        !(archive.ReadInt(ignoredInt) && CSettingsArchive::readWString(archive, data.m_firstText) &&
          archive.ReadBool(hasPositionList))) {
        return false;
    }
    if (version >= 2 && !(archive.ReadInt(ignoredInt) && archive.ReadInt(ignoredInt) &&
                          archive.ReadInt(ignoredInt) && archive.ReadDouble(ignoredDouble))) {
        return false;
    }
    if ((version >= 3 && !archive.ReadInt(ignoredInt)) || (version >= 4 && !archive.ReadInt(ignoredInt))) {
        return false;
    }
    if (version >= 5 && !CSettingsArchive::readWString(archive, data.m_projectFileName)) {
        return false;
    }
    // An old list is read only to move past it. Its count is checked before it drives the loop,
    // and each entry takes one bool and three doubles.
    if (version >= 6 && hasPositionList) {
        int count = 0;
        if (!archive.ReadInt(count) || !CSettingsArchive::isPlausibleCount(archive, count)) {
            return false;
        }
        bool ignoredBool = false;
        for (int i = 0; i < count; ++i) {
            if (!(archive.ReadBool(ignoredBool) && archive.ReadDouble(ignoredDouble) &&
                  archive.ReadDouble(ignoredDouble) && archive.ReadDouble(ignoredDouble))) {
                return false;
            }
        }
    }
    if ((version >= 7 && !archive.ReadChar(ignoredChar)) || (version >= 8 && !archive.ReadInt(ignoredInt)) ||
        (version >= 9 && !archive.ReadChar(ignoredChar))) {
        return false;
    }
    if (version >= 10 && !CSettingsArchive::readWString(archive, data.m_constructionStageId)) {
        return false;
    }
    return true;
}

// Project.

void CMainModel::setProject(const boost::shared_ptr<ORXApplicationsBusiness::Project>& project) {
    if (!project) {
        resetProject();
        return;
    }
    try {
        // The helper must hold the project before its current stage can be asked for the id.
        // Nothing is saved here; the names reach the archive with the next saveSettings.
        m_projectHelper->setProject(project);
        setProjectFileName(StringC(project->fileName()));
        setConstructionStageId(StringC(m_projectHelper->currentConstructionStage()->id()));
    } catch (const std::exception& error) {
        UTL_Trace(c_szSource, 0, 6, "ORXApplications::CMainModel::setProject: %s\n", error.what());
        // Any standard exception from the three steps above ends with no current project, and the
        // label provider is then refreshed for that state.
        m_projectHelper->resetProject();
    }
    updateLabelProvider();
}

void CMainModel::resetProject() {
    m_projectHelper->resetProject();
    updateLabelProvider();
}

bool CMainModel::loadStoredProject() {
    GUI::BusyIndicatorC busy;
    // Uses the file name held in the program data, so the settings must have been loaded or a name
    // set before.
    const boost::shared_ptr<ORXApplicationsBusiness::Project> project =
        ORXApplicationsBusiness::ProjectPersistencyHelper::loadProject(getProjectFileName().StdString());
    bool loaded = false;
    if (project) {
        try {
            m_projectHelper->setProject(project);
            const std::wstring& stageId = getConstructionStageId().StdString();
            // A stage id that the project does not contain is passed over, and the helper keeps
            // the stage it has after setProject.
            if (m_projectHelper->projectContainsConstructionStageId(stageId)) {
                m_projectHelper->setCurrentConstructionStageById(stageId);
            }
            // The stationing mode lives in the profile-scan model's settings and has to be handed
            // to the helper again for each loaded project.
            m_projectHelper->setCurrentStationingCalculationMode(
                static_cast<ORXApplicationsBusiness::StationingCalculationMode>(
                    m_pQuilletModel->getStationingCalculationMode()));
            loaded = true;
        } catch (const std::exception& error) {
            UTL_Trace(c_szSource, 0, 6, "ORXApplications::CMainModel::loadStoredProject: %s\n", error.what());
        }
    }
    // Reached for a null project as well as for an exception. The reset leaves the stored names
    // alone, so the archive saved here still holds the same file name and stage id.
    if (!loaded) {
        m_projectHelper->resetProject();
        saveSettings();
    }
    updateLabelProvider();
    return loaded;
}

void CMainModel::updateStationTunnelPoint() {
    CTunnelPoint& station = getStationTunnelPoint();
    ORXApplicationsBusiness::AxisPointCalculationResults results;
    bool calculated = false;
    // An exception counts the same as a false result: either way there are no axis values for this
    // station.
    try {
        calculated = m_projectHelper->axisCalculatorHelper().tryCalculateAxisPointFullResults(
            ORXApplicationsBusiness::AbsoluteCoordinates(getStationPosition()), results);
    } catch (const std::exception&) {
        calculated = false;
    }
    if (!calculated) {
        station.invalidate();
        return;
    }
    CAxisPoint& axis = station.m_AxisPoint;
    axis.m_AxisPointSpec.m_Length = results.axisCoordinates.stationing;
    axis.m_AxisPointSpec.m_Coordinate =
        zeplib::CZCoordinate(results.axisCoordinates.x, results.axisCoordinates.y);
    axis.m_AxisPointSpec.m_Azimuth = zeplib::CZAzimuth(results.azimuth);
    axis.m_LongSlope = zeplib::CZSlope(results.longSlope);
    axis.m_TransSlope = zeplib::CZSlopePercent(results.transSlopePercent);
    // The flags are set only after all values are in place, undoing an earlier invalidate.
    axis.m_bAxisValid = true;
    axis.m_bPlanValid = true;
}

void CMainModel::updateLabelProvider() {
    // The defaults are set first, so each early return below leaves them in force instead of the
    // context of an earlier project.
    m_labelProvider->setContext(0, 0, 1, 0);
    if (!m_projectHelper->projectIsSet() || m_projectHelper->projectSource() != 0) {
        return;
    }
    int stationingMode = 0;
    // Each application keeps its own stationing mode: 1 takes it from the profile-scan model, 2
    // from the setting-out model.
    switch (getCurrentApplication()) {
        case 1:
            stationingMode = m_pQuilletModel->getStationingCalculationMode();
            break;
        case 2:
            stationingMode = m_pSetoutModel->getStationingMode();
            break;
        default:
            return;
    }
    // The source is 0 here because of the test above; heading type, calculation mode and
    // stationing mode are what vary.
    m_labelProvider->setContext(
        static_cast<int>(m_projectHelper->projectSource()),
        static_cast<int>(m_projectHelper->currentHeadingType()),
        static_cast<int>(m_projectHelper->currentConstructionStage()->calculationMode()), stationingMode);
}

} // namespace ORXApplications
