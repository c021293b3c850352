#pragma once

// A measurement error handler: registered, it hears the error code of every failing request before the
// request's result 1 arrives, and decides what the user sees (the request ends with result 1 whatever it
// answers). The handler registered last hears it; without one the platform's default handling shows the
// message. Every call journals itself (area TBL).
//
// Error codes: 15 no return signal, 16 signal too strong, 20 target not found, 21 timeout, 30 distance
// too short, 40 positioning failed.

#include "HalString.h"
#include "PlatformApi.h"

namespace TBL {

class PLATFORM_API MeasErrorHandlerC {
public:
    MeasErrorHandlerC();
    // Withdraws itself.
    virtual ~MeasErrorHandlerC();
    MeasErrorHandlerC(const MeasErrorHandlerC&) = delete;
    MeasErrorHandlerC& operator=(const MeasErrorHandlerC&) = delete;

    // Registering again, or withdrawing one not registered, changes nothing.
    void Register();
    void Withdraw();
    bool IsRegistered() const;

    // True when handled. Default: DefaultHandling.
    virtual bool OnMeasError(int code);
    // Shows "Error <code>: <text>" on the displayed page's status line; false.
    bool DefaultHandling(int code);
};

// "No return signal" … for the codes above, "Measurement error" for others.
PLATFORM_API StringC MeasErrorText(int code);

} // namespace TBL
