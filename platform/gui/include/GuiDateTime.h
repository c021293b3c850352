#pragma once

// The current date-time and date texts of the GUI framework.

#include "HalString.h"
#include "PlatformApi.h"

#include <cstdint>

namespace GUI {

// The configured start date-time plus the virtual clock (GMP date-time value).
PLATFORM_API std::int64_t GetCurrentDateTime();
// "2020-03-03".
PLATFORM_API StringC FormatDate(std::int64_t dateTime);
// "2020-03-03 00:00:00".
PLATFORM_API StringC FormatDateTime(std::int64_t dateTime);

} // namespace GUI
