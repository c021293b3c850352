#pragma once

// Export macro of the calculation library: its classes and functions are visible outside the shared
// library; everything else stays hidden (-fvisibility=hidden).
#define CALCULATIONS_API __attribute__((visibility("default")))
