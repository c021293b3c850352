#pragma once

// Export macro of the data library: its classes and functions are visible outside the shared
// library; everything else stays hidden (-fvisibility=hidden).
#define ORXDATA_API __attribute__((visibility("default")))
