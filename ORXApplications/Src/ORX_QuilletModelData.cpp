/*
 * Stores and restores the settings as one sequence of records without names or lengths, so reading
 * must follow exactly the order of writing. The volatile scan state is in neither direction part
 * of it. Reading goes through readWhole(), which shields each record from a partial read.
 */
#include "ORX_QuilletModelData.h"

#include "CpiConfigSetArchive.h"

namespace ORXApplications {

namespace {

// Reads a record into a copy and takes it over only when it was read whole.
template <class Record> bool readWhole(CPI::ConfigSetArchiveC& archive, Record& record) {
    // The copy starts from the current values, so fields that an older stored version lacks keep
    // them after the assignment.
    Record copy(record);
    if (!copy.read(archive)) {
        return false;
    }
    record = copy;
    return true;
}

// Elements are taken over one by one: if the second of three fails, the first already has its
// stored values and the third is not read.
template <class Record, int N> bool readWhole(CPI::ConfigSetArchiveC& archive, Record (&records)[N]) {
    for (Record& record : records) {
        if (!readWhole(archive, record)) {
            return false;
        }
    }
    return true;
}

} // namespace

CQuilletModelData::CQuilletModelData() : m_nVersion(c_nVersion) {}

CQuilletModelData::~CQuilletModelData() = default;

void CQuilletModelData::write(CPI::ConfigSetArchiveC& archive) const {
    archive.WriteInt(m_nVersion);
    m_configuration.write(archive);
    for (const CQuilletProfileSetupUser& setup : m_profileSetup) {
        setup.write(archive);
    }
    for (const CQuilletParallelSetupUser& setup : m_parallelSetup) {
        setup.write(archive);
    }
    for (const CQuilletPolarSetupUser& setup : m_polarSetup) {
        setup.write(archive);
    }
    m_stringSetup.write(archive);
    m_surfaceSetup.write(archive);
    m_xyPosData.write(archive);
    m_tabSelection.write(archive);
}

bool CQuilletModelData::read(CPI::ConfigSetArchiveC& archive) {
    int version = 0;
    if (!archive.ReadInt(version)) {
        return false;
    }
    if (version >= 1 && !(readWhole(archive, m_configuration) && readWhole(archive, m_profileSetup) &&
                          readWhole(archive, m_parallelSetup) && readWhole(archive, m_polarSetup) &&
                          readWhole(archive, m_stringSetup) && readWhole(archive, m_surfaceSetup))) {
        return false;
    }
    // A version 2 archive yields the position record, leaves the tab selection as it is and still
    // counts as success.
    return (version < 2 || readWhole(archive, m_xyPosData)) &&
           (version < 3 || readWhole(archive, m_tabSelection));
}

} // namespace ORXApplications
