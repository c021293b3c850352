/*
 * Starts the numbers of a scan's state at zero and its flags at false, leaving comment, point and
 * caches to their default constructors.
 */
#include "ORX_QuilletVolatileData.h"

namespace ORXApplications {

CQuilletVolatileData::CQuilletVolatileData()
    : m_nPositionNumber(0), m_nMeasNumber(0), m_nMeasInfoNumber(0), m_nPointNumber(0),
      m_bParallelActive(false), m_nParallelCount(0), m_nParallelIndex(0), m_parallelValue(0.0),
      m_bSinglePoint(false), m_currentStepAngle(0.0) {}

CQuilletVolatileData::~CQuilletVolatileData() = default;

} // namespace ORXApplications
