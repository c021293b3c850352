#pragma once

// The platform's data directory as the file helpers see it (internal to the business library).

#include <string>

namespace ORXApplicationsBusiness {
namespace detail {

// The data directory text the platform gives (ending with its separator), widened; false, with an
// empty text, when the platform gives none.
bool platformDataDirectory(std::wstring& directory);

} // namespace detail
} // namespace ORXApplicationsBusiness
