/*
 * Translates wide texts, short values and coordinates between memory and a settings archive. Texts
 * are handed to the business library's helper; the other read functions fill local variables first
 * and assign only after success.
 */
#include "ORX_SettingsArchive.h"

#include "CpiConfigSetArchive.h"

#include "ZCoordinate.h"

namespace ORXApplications {

using ORXApplicationsBusiness::SettingsArchiveHelper;

void CSettingsArchive::writeWString(CPI::ConfigSetArchiveC& archive, const StringC& text) {
    SettingsArchiveHelper::writeWString(archive, text);
}

bool CSettingsArchive::readWString(CPI::ConfigSetArchiveC& archive, StringC& text, int maxLength) {
    return SettingsArchiveHelper::readWString(archive, text, maxLength);
}

bool CSettingsArchive::isPlausibleCount(const CPI::ConfigSetArchiveC& archive, int count) {
    // With 40 bytes left, a count of 40 passes while 41 and -1 fail.
    return count >= 0 && count <= archive.RemainingBytes();
}

void CSettingsArchive::writeEnum(CPI::ConfigSetArchiveC& archive, int value) {
    archive.WriteShort(static_cast<short>(value));
}

bool CSettingsArchive::readEnum(CPI::ConfigSetArchiveC& archive, int& value) {
    // The local short keeps the caller's value intact on failure and widens with its sign, so a
    // stored -1 comes back as -1.
    short item = 0;
    if (!archive.ReadShort(item)) {
        return false;
    }
    value = item;
    return true;
}

void CSettingsArchive::writeCoordinate(CPI::ConfigSetArchiveC& archive, const zeplib::CZ3DCoordinate& point) {
    archive.WriteDouble(point.East().Double());
    archive.WriteDouble(point.North().Double());
    archive.WriteDouble(point.Elevation().Double());
}

bool CSettingsArchive::readCoordinate(CPI::ConfigSetArchiveC& archive, zeplib::CZ3DCoordinate& point) {
    double east = 0.0;
    double north = 0.0;
    double elevation = 0.0;
    if (!(archive.ReadDouble(east) && archive.ReadDouble(north) && archive.ReadDouble(elevation))) {
        return false;
    }
    // Reached only with all three doubles read, so a point is never half replaced.
    point = zeplib::CZ3DCoordinate(east, north, elevation);
    return true;
}

} // namespace ORXApplications
