#pragma once

// The two places where a measured profile crosses the theoretical one around a chosen point, as the
// evaluation keeps them: for each crossing its deroled distance (metres), the instrument's Hz and V
// towards it (radians) and its axis coordinates (stationing, x to the right, y up; metres). Crossing 1
// lies towards the lower indices of the point cache (smaller deroled distances), crossing 2 towards
// the higher ones. All values 0 when new.

namespace ORXApplications {

class CQuilletDirevalResult {
public:
    CQuilletDirevalResult();
    CQuilletDirevalResult(const CQuilletDirevalResult&) = default;
    CQuilletDirevalResult& operator=(const CQuilletDirevalResult&) = default;
    virtual ~CQuilletDirevalResult();

    double m_deroledDistance1;
    double m_hz1;
    double m_v1;
    double m_deroledDistance2;
    double m_hz2;
    double m_v2;
    double m_stationing1;
    double m_x1;
    double m_y1;
    double m_stationing2;
    double m_x2;
    double m_y2;
};

} // namespace ORXApplications
