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
