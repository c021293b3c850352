#include "SettingsArchiveHelper.h"

#include <CpiConfigSetArchive.h>

#include <vector>

namespace ORXApplicationsBusiness {

void SettingsArchiveHelper::writeWString(CPI::ConfigSetArchiveC& archive, const StringC& text) {
    archive.WriteInt(text.Length());
    archive.WriteWString(text);
}

bool SettingsArchiveHelper::readWString(CPI::ConfigSetArchiveC& archive, StringC& text, int maxLength) {
    int length = 0;
    if (!archive.ReadInt(length)) {
        return false;
    }
    // A length above the bytes left cannot be the text's: every character takes at least one of them.
    if (length < 0 || length > maxLength || length > archive.RemainingBytes()) {
        return false;
    }
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
    if (!archive.ReadWString(buffer.data(), length + 1)) {
        return false;
    }
    text = StringC(buffer.data());
    return true;
}

} // namespace ORXApplicationsBusiness
