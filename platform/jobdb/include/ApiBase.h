#pragma once

// The root of the framework's interface objects.

#include "PlatformApi.h"

namespace API {

class PLATFORM_API BaseC {
public:
    BaseC() = default;
    BaseC(const BaseC&) = default;
    BaseC& operator=(const BaseC&) = default;
    virtual ~BaseC();

    // The name of the interface an object implements ("API::BaseC" here).
    virtual const char* GetInterfaceName() const;
};

} // namespace API
