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

} // namespace ORXApplications
