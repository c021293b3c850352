#pragma once

// Export macro of the platform stand-in library: its classes and functions are visible outside the shared
// library; everything else stays hidden (-fvisibility=hidden).
#define PLATFORM_API __attribute__((visibility("default")))
