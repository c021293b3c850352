/*
 * Zeroes a new record, so values read before the first successful intersection are defined.
 */
#include "ORX_QuilletDirevalResult.h"

namespace ORXApplications {

CQuilletDirevalResult::CQuilletDirevalResult()
    : m_deroledDistance1(0.0), m_hz1(0.0), m_v1(0.0), m_deroledDistance2(0.0), m_hz2(0.0), m_v2(0.0),
      m_stationing1(0.0), m_x1(0.0), m_y1(0.0), m_stationing2(0.0), m_x2(0.0), m_y2(0.0) {}

CQuilletDirevalResult::~CQuilletDirevalResult() = default;

} // namespace ORXApplications
