#pragma once

// The calculation library's sortable list elements and their owning pointer list (internal).
//
// This is the library's own form: it has no compareOrder2DStngAsc (sort mode 10 compares nothing)
// and reports nothing when an index is out of range. The business library keeps its own form of
// these classes in its own namespace; the two never meet.

#include <algorithm>
#include <type_traits>
#include <vector>

namespace ORX {
namespace Calculations {

// Base of every sortable list element. Each compare method answers whether this element stands
// before the other in its order; one that a class does not override answers true.
class CArrayElement {
public:
    CArrayElement() = default;
    CArrayElement(const CArrayElement&) = default;
    CArrayElement& operator=(const CArrayElement&) = default;
    virtual ~CArrayElement();

    virtual bool compareInvalidAtEnd(CArrayElement* other);
    virtual bool compareDeroleAscInvalidAtEnd(CArrayElement* other);
    virtual bool compareDeroleDescInvalidAtEnd(CArrayElement* other);
    virtual bool compareStngAsc(CArrayElement* other);
    virtual bool compareStngDesc(CArrayElement* other);
    virtual bool compareNumAsc(CArrayElement* other);
    virtual bool compareNumDesc(CArrayElement* other);
    virtual bool compareSectionBeginStngAsc(CArrayElement* other);
    virtual bool compareSectionIndiStngAsc(CArrayElement* other);
    virtual bool compareOrderNumberAsc(CArrayElement* other);
};

// The comparison of a sort: a's compare method chosen by the mode, with b as its argument.
class CMP_ARRAY_ELEMENT {
public:
    enum SortModeT : int {
        InvalidAtEnd = 1,
        DeroleAscInvalidAtEnd = 2,
        DeroleDescInvalidAtEnd = 3,
        StngAsc = 4,
        StngDesc = 5,
        NumAsc = 6,
        NumDesc = 7,
        SectionBeginStngAsc = 8,
        SectionIndiStngAsc = 9,
        // 10 selects no comparison in this form.
        OrderNumberAsc = 11,
    };

    explicit CMP_ARRAY_ELEMENT(int mode) : m_Mode(mode) {}

    // True for a mode without a comparison.
    bool operator()(CArrayElement* a, CArrayElement* b) const;

    int mode() const { return m_Mode; }

private:
    int m_Mode;
};

// An owning list of element pointers, T a pointer to a class derived from CArrayElement. It
// deletes its elements through their virtual destructors.
template <class T> class CPtrArray {
    static_assert(std::is_pointer<T>::value &&
                      std::is_base_of<CArrayElement, typename std::remove_pointer<T>::type>::value,
                  "CPtrArray holds pointers to list elements");

public:
    CPtrArray() = default;
    CPtrArray(const CPtrArray&) = delete;
    CPtrArray& operator=(const CPtrArray&) = delete;
    virtual ~CPtrArray() { removeAll(); }

    int size() const { return static_cast<int>(m_VECTOR.size()); }

    // Appends the pointer, which the list then owns, and returns its index.
    int add(T element) {
        m_VECTOR.push_back(element);
        return size() - 1;
    }

    // The pointer at the index; null for an index that is not below the size (a negative index,
    // compared unsigned, counts as too large).
    T elementAt(int nIndex) const {
        if (static_cast<unsigned>(nIndex) >= m_VECTOR.size()) {
            return nullptr;
        }
        return m_VECTOR[static_cast<unsigned>(nIndex)];
    }

    // Deletes every element that is not null, in list order, and empties the list.
    void removeAll() {
        std::vector<T> elements;
        elements.swap(m_VECTOR);
        for (T element : elements) {
            delete element;
        }
    }

    // A stable sort by the mode: elements that the comparison does not order (equal keys, or a
    // comparison that answers true both ways) keep their order; null entries go last and are
    // never compared.
    void sort(int mode) {
        const CMP_ARRAY_ELEMENT compare(mode);
        std::stable_sort(m_VECTOR.begin(), m_VECTOR.end(), [&compare](T a, T b) {
            if (a == nullptr) {
                return false;
            }
            if (b == nullptr) {
                return true;
            }
            return compare(a, b) && !compare(b, a);
        });
    }

    std::vector<T> m_VECTOR;
};

} // namespace Calculations
} // namespace ORX
