#include "ORX_SettingsArchive.h"

#include "CpiConfigSetArchive.h"

namespace ORXApplications {

using ORXApplicationsBusiness::SettingsArchiveHelper;

void CSettingsArchive::writeWString(CPI::ConfigSetArchiveC& archive, const StringC& text) {
    SettingsArchiveHelper::writeWString(archive, text);
}

bool CSettingsArchive::readWString(CPI::ConfigSetArchiveC& archive, StringC& text, int maxLength) {
    return SettingsArchiveHelper::readWString(archive, text, maxLength);
}

bool CSettingsArchive::isPlausibleCount(const CPI::ConfigSetArchiveC& archive, int count) {
    return count >= 0 && count <= archive.RemainingBytes();
}

void CSettingsArchive::writeEnum(CPI::ConfigSetArchiveC& archive, int value) {
    archive.WriteShort(static_cast<short>(value));
}

bool CSettingsArchive::readEnum(CPI::ConfigSetArchiveC& archive, int& value) {
    short item = 0;
    if (!archive.ReadShort(item)) {
        return false;
    }
    value = item;
    return true;
}

} // namespace ORXApplications
