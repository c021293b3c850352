/*
 * Gives the chain elements their zeroed start values, comparisons by stationing in both
 * directions, and a type code that differs between the four classes.
 */
#include "AxisElements.h"

namespace ORX {
namespace Calculations {

namespace {

// Null for a null pointer as well as for an element of another class, so callers must test the
// result before reading a stationing.
const CAxisElement* AsChainElement(CArrayElement* other) {
    return dynamic_cast<const CAxisElement*>(other);
}

} // namespace

CAxisElement::CAxisElement() : m_dStationing(0.0), m_nKind(0), m_pNext(nullptr), m_pPrevious(nullptr) {}
CAxisElement::~CAxisElement() = default;

bool CAxisElement::compareStngAsc(CArrayElement* other) {
    const CAxisElement* element = AsChainElement(other);
    // A null or foreign element gives true; equal stationings give false, so 10.0 against 12.5 is
    // true and 10.0 against 10.0 is not.
    return element == nullptr || m_dStationing < element->m_dStationing;
}

bool CAxisElement::compareStngDesc(CArrayElement* other) {
    const CAxisElement* element = AsChainElement(other);
    // Not the negation of compareStngAsc: both give false for equal stationings and true for a
    // null or foreign element.
    return element == nullptr || m_dStationing > element->m_dStationing;
}

int CAxisElement::typeCode() const {
    return 20;
}

CHoralElement::CHoralElement()
    : m_Point(0.0, 0.0), m_dEndRadius(0.0), m_dStartRadius(0.0), m_dParameter(0.0) {}
CHoralElement::~CHoralElement() = default;

int CHoralElement::typeCode() const {
    return 52;
}

CVeralElement::CVeralElement() : m_dHeight(0.0), m_dRoundingValue(0.0) {}
CVeralElement::~CVeralElement() = default;

int CVeralElement::typeCode() const {
    return 36;
}

CTransSlopeElement::CTransSlopeElement() : m_dValue(0.0) {}
CTransSlopeElement::~CTransSlopeElement() = default;

int CTransSlopeElement::typeCode() const {
    return 28;
}

} // namespace Calculations
} // namespace ORX
