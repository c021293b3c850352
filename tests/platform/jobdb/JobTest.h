#pragma once

// Fixture of the job-database tests: the platform fixture plus the job helpers of JobSupport.h.

#include "JobSupport.h"
#include "PlatformTest.h"

#include <gtest/gtest.h>

namespace PLT::test {

class JobTest : public PlatformTest, public JobHelpers {};

} // namespace PLT::test
