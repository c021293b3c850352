#pragma once

#include "ZeplibApi.h"

// Export macro of the alignment-geometry library; in the calculation library's own build of
// these sources (ZEP_CALC_BUILD) nothing is exported.
#if defined(ZEP_CALC_BUILD) && ZEP_CALC_BUILD
#define ZEPMATH_API
#else
#define ZEPMATH_API __attribute__((visibility("default")))
#endif

// The records' small members are inline in the calculation library's build like those of the
// quantities (ZEPLIB_INLINE in ZeplibApi.h), and compiled into this library otherwise.
#define ZEPMATH_INLINE ZEPLIB_INLINE
