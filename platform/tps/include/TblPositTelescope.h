#pragma once

// The framework's telescope-positioning controller. Set a target, add it as a sub-controller and activate
// it: it turns the telescope (a request on the one instrument, superseding a pending one), then notifies
// its subject (0, result) and ends with the result: 1 when the telescope arrived, 0 when the positioning
// failed or was superseded. It has no page: the owner's page stays displayed. It stays registered with its
// owner, and each activation positions afresh. Every call journals itself (area TBL).

#include "GuiController.h"
#include "PlatformApi.h"

#include <memory>

namespace TBL {

class PLATFORM_API PositTelescopeControllerC : public GUI::ControllerC {
public:
    PositTelescopeControllerC();
    ~PositTelescopeControllerC() override;

    // Journalled only.
    void SetMode(int a, int b);
    void SetTarget(double hz, double v);

    void OnActivate() override;
    void OnClose(int result) override;

private:
    class Link;
    double m_hz = 0.0;
    double m_v = 0.0;
    std::unique_ptr<Link> m_link;
};

} // namespace TBL
