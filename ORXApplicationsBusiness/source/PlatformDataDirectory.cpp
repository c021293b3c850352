/*
 * Fetches the data folder of the internal medium from the platform's file system as bytes and
 * widens it for the file helpers.
 */
#include "PlatformDataDirectory.h"

#include "StringHelper.h"

#include "CpiFileSystem.h"

#include <vector>

namespace ORXApplicationsBusiness {
namespace detail {

bool platformDataDirectory(std::wstring& directory) {
    std::vector<char> buffer(4096, '\0');
    const bool found = CPI::GetFileSystem()->GetDirectory(
        CPI::MEDIUM_INTERNAL, CPI::FOLDER_DATA, buffer.data(), static_cast<unsigned>(buffer.size()));
    // Ends the text inside the buffer even if all 4096 bytes were filled.
    buffer.back() = '\0';
    directory = found ? StringHelper::toStdWString(std::string(buffer.data())) : std::wstring();
    return found;
}

} // namespace detail
} // namespace ORXApplicationsBusiness
