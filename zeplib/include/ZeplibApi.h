#pragma once

// Export macro and namespace of the typed-quantities library.
//
// The calculation library compiles the same sources into itself (ZEP_CALC_BUILD). There the
// classes are not exported and live in the inline namespace zeplib::calc, so code still writes
// zeplib::CZLength while the symbols of the two builds never meet in one process.
#if defined(ZEP_CALC_BUILD) && ZEP_CALC_BUILD
#define ZEPLIB_API
#define ZEPLIB_NAMESPACE_BEGIN                                                                               \
    namespace zeplib {                                                                                       \
    inline namespace calc {
#define ZEPLIB_NAMESPACE_END                                                                                 \
    }                                                                                                        \
    }
#else
#define ZEPLIB_API __attribute__((visibility("default")))
#define ZEPLIB_NAMESPACE_BEGIN namespace zeplib {
#define ZEPLIB_NAMESPACE_END }
#endif

// The small members of the value classes (constructors, accessors, arithmetic, the fast path of
// angle folding) are defined in the headers named ...Inline.h. In the calculation library's build
// the class headers include them, so that every call of such a member can be inlined into the
// geometry's loops; otherwise they are compiled once into this library, where they are exported
// with their classes.
#if defined(ZEP_CALC_BUILD) && ZEP_CALC_BUILD
#define ZEPLIB_INLINE_MEMBERS 1
#define ZEPLIB_INLINE inline
#else
#define ZEPLIB_INLINE_MEMBERS 0
#define ZEPLIB_INLINE
#endif
