#pragma once

// Small helpers of the data library's tests.

#include <exception>
#include <string>

namespace data_test {

// The message of the std::exception the call throws, or "<no exception>".
template <class F> std::string thrownMessage(F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<no exception>";
}

} // namespace data_test
