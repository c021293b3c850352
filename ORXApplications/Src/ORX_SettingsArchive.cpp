#include "ORX_SettingsArchive.h"

#include "CpiConfigSetArchive.h"

#include <vector>

namespace ORXApplications {

void CSettingsArchive::writeWString(CPI::ConfigSetArchiveC& archive, const StringC& text) {
    archive.WriteInt(text.Length());
    archive.WriteWString(text);
}

bool CSettingsArchive::readWString(CPI::ConfigSetArchiveC& archive, StringC& text) {
    int length = 0;
    if (!archive.ReadInt(length)) {
        return false;
    }
    // Every character takes four bytes of the archive.
    if (length < 0 || length > archive.RemainingBytes() / 4) {
        return false;
    }
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
    if (!archive.ReadWString(buffer.data(), length + 1)) {
        return false;
    }
    text = StringC(buffer.data());
    return true;
}

bool CSettingsArchive::isPlausibleCount(const CPI::ConfigSetArchiveC& archive, int count) {
    return count >= 0 && count <= archive.RemainingBytes();
}

} // namespace ORXApplications
