/*
 * Orders list elements by their held distance.
 */
#include "ORX_StationingValue.h"

namespace ORXApplications {

CStationingValue::CStationingValue(double value) : m_value(value) {}

CStationingValue::~CStationingValue() = default;

bool CStationingValue::compareStngAsc(CArrayElement* other) {
    // The cast gives null for a null pointer as well as for another element type.
    const CStationingValue* value = dynamic_cast<const CStationingValue*>(other);
    return !value || m_value < value->m_value;
}

} // namespace ORXApplications
