/*
 * Lets one comparator order array elements by different criteria. CMP_ARRAY_ELEMENT looks at its
 * mode and forwards to the matching comparison of the left element, which an element class
 * overrides for the criteria it supports. The base versions here assert when reached, so a class
 * sorted by a criterion it lacks is noticed.
 */
#include "ORX_Vectors.h"

namespace ORXApplications {

namespace {

// The answer of a comparison that the element class does not override.
bool notOverridden(int line) {
    // The line comes from the caller's own __LINE__, so the assertion names the comparison that
    // was missing and not this shared helper.
    HAL_Assert("false", 0, 0, "ORX_Vectors", line);
    return true;
}

} // namespace

CArrayElement::~CArrayElement() = default;

bool CArrayElement::compareInvalidAtEnd(CArrayElement*) {
    return notOverridden(__LINE__);
}
bool CArrayElement::compareDeroleAscInvalidAtEnd(CArrayElement*) {
    return notOverridden(__LINE__);
}
bool CArrayElement::compareDeroleDescInvalidAtEnd(CArrayElement*) {
    return notOverridden(__LINE__);
}
bool CArrayElement::compareStngAsc(CArrayElement*) {
    return notOverridden(__LINE__);
}
bool CArrayElement::compareStngDesc(CArrayElement*) {
    return notOverridden(__LINE__);
}
bool CArrayElement::compareNumAsc(CArrayElement*) {
    return notOverridden(__LINE__);
}
bool CArrayElement::compareNumDesc(CArrayElement*) {
    return notOverridden(__LINE__);
}
bool CArrayElement::compareSectionBeginStngAsc(CArrayElement*) {
    return notOverridden(__LINE__);
}
bool CArrayElement::compareSectionIndiStngAsc(CArrayElement*) {
    return notOverridden(__LINE__);
}
bool CArrayElement::compareOrderNumberAsc(CArrayElement*) {
    return notOverridden(__LINE__);
}
bool CArrayElement::compareOrder2DStngAsc(CArrayElement*) {
    return notOverridden(__LINE__);
}

bool CMP_ARRAY_ELEMENT::operator()(CArrayElement* a, CArrayElement* b) const {
    // A null element is never reported as coming before another one, and the calls below need a
    // real object.
    if (a == nullptr) {
        return false;
    }
    // The mode is fixed in the comparator, so one sort uses one criterion throughout. A new mode
    // needs a case here and a comparison in CArrayElement.
    switch (m_Mode) {
        case InvalidAtEnd:
            return a->compareInvalidAtEnd(b);
        case DeroleAscInvalidAtEnd:
            return a->compareDeroleAscInvalidAtEnd(b);
        case DeroleDescInvalidAtEnd:
            return a->compareDeroleDescInvalidAtEnd(b);
        case StngAsc:
            return a->compareStngAsc(b);
        case StngDesc:
            return a->compareStngDesc(b);
        case NumAsc:
            return a->compareNumAsc(b);
        case NumDesc:
            return a->compareNumDesc(b);
        case SectionBeginStngAsc:
            return a->compareSectionBeginStngAsc(b);
        case SectionIndiStngAsc:
            return a->compareSectionIndiStngAsc(b);
        case Order2DStngAsc:
            return a->compareOrder2DStngAsc(b);
        case OrderNumberAsc:
            return a->compareOrderNumberAsc(b);
    }
    return true;
}

} // namespace ORXApplications
