#pragma once

// A fresh platform data directory per test (PLT::test::PlatformTest), with the fixture project
// folder copied in on request and the data directory at hand as a wide device path.

#include "PlatformTest.h"

#include "StringHelper.h"

#include <filesystem>
#include <string>

namespace business_test {

class BusinessFileTest : public PLT::test::PlatformTest {
protected:
    // The data directory as the platform gives it, widened (it ends with '/').
    std::wstring data() const { return ORXApplicationsBusiness::StringHelper::toStdWString(dataDirectory()); }

    // Copies the fixture folder `name` to `relative` under the data directory.
    void copyFixture(const std::string& name, const std::string& relative) const {
        const std::filesystem::path target = dataPath(relative);
        std::filesystem::create_directories(target);
        std::filesystem::copy(std::filesystem::path(ORX_BUSINESS_HELPERS_FIXTURES) / name, target,
                              std::filesystem::copy_options::recursive);
    }
};

} // namespace business_test
