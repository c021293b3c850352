#pragma once

// Export macro of the business library: its classes and functions are visible outside the shared
// library; everything else stays hidden (-fvisibility=hidden).
#define ORXBUSINESS_API __attribute__((visibility("default")))
