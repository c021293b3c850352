/*
 * Provides the default answers of the sortable elements and the dispatcher that turns a sort mode
 * into one virtual compare call. CPtrArray::sort asks the dispatcher in both directions, so a
 * default true both ways counts as a tie and leaves the pair in its existing order.
 */
#include "PtrArray.h"

namespace ORX {
namespace Calculations {

CArrayElement::~CArrayElement() = default;

bool CArrayElement::compareInvalidAtEnd(CArrayElement*) {
    return true;
}
bool CArrayElement::compareDeroleAscInvalidAtEnd(CArrayElement*) {
    return true;
}
bool CArrayElement::compareDeroleDescInvalidAtEnd(CArrayElement*) {
    return true;
}
bool CArrayElement::compareStngAsc(CArrayElement*) {
    return true;
}
bool CArrayElement::compareStngDesc(CArrayElement*) {
    return true;
}
bool CArrayElement::compareNumAsc(CArrayElement*) {
    return true;
}
bool CArrayElement::compareNumDesc(CArrayElement*) {
    return true;
}
bool CArrayElement::compareSectionBeginStngAsc(CArrayElement*) {
    return true;
}
bool CArrayElement::compareSectionIndiStngAsc(CArrayElement*) {
    return true;
}
bool CArrayElement::compareOrderNumberAsc(CArrayElement*) {
    return true;
}

bool CMP_ARRAY_ELEMENT::operator()(CArrayElement* a, CArrayElement* b) const {
    // Only a is checked here; b goes to the compare method as it is. CPtrArray::sort filters out
    // null entries on both sides before it calls.
    if (a == nullptr) {
        return false; // a missing element stands before nothing
    }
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
        case OrderNumberAsc:
            return a->compareOrderNumberAsc(b);
        // Mode 10 and unknown modes end here. The answer is the same for both argument orders, so
        // such a sort leaves the list unchanged apart from moving null entries to the end.
        default:
            return true;
    }
}

} // namespace Calculations
} // namespace ORX
