#pragma once

// Sortable list elements and the owning pointer list of the application.
//
// CArrayElement is the base of every element, with one comparison per sort order; CMP_ARRAY_ELEMENT
// picks one of them by a sort mode; CPtrArray<T> owns a list of element pointers with checked
// access, removal and a stable sort. A comparison called on a with b answers whether a stands
// before b in its order.
//
// The calculation library keeps an older form of these classes of its own (without
// compareOrder2DStngAsc, sort mode 10 comparing nothing); the two live in different namespaces and
// never meet.

#include "ORXBusinessApi.h"

#include "HalAssert.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace ORXApplications {

// Every comparison of the base reports the assertion "false" and answers true: sorting by an order
// that the element class does not override is a programming error.
class ORXBUSINESS_API CArrayElement {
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
    virtual bool compareOrder2DStngAsc(CArrayElement* other);
};

// The comparison of a sort: a's compare method chosen by the mode, called with b. Mode 10 selects
// compareOrder2DStngAsc and mode 11 compareOrderNumberAsc (the reverse of their declaration order);
// a mode without a comparison answers true.
class ORXBUSINESS_API CMP_ARRAY_ELEMENT {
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
        Order2DStngAsc = 10,
        OrderNumberAsc = 11,
    };

    CMP_ARRAY_ELEMENT() = default;
    CMP_ARRAY_ELEMENT(SortModeT mode) : m_Mode(mode) {}

    // A null a stands before nothing (false) and is not called.
    bool operator()(CArrayElement* a, CArrayElement* b) const;

    SortModeT mode() const { return m_Mode; }

private:
    SortModeT m_Mode = static_cast<SortModeT>(0);
};

// An owning list of element pointers, T a pointer to a class derived from CArrayElement. It deletes
// its elements through their virtual destructors. Indices are checked as unsigned values, so a
// negative index counts as too large; a bad index reports an assertion.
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

    // The pointer at the index; null for an index outside the list.
    T elementAt(int nIndex) const {
        if (!indexInList(nIndex)) {
            return nullptr;
        }
        return m_VECTOR[static_cast<unsigned>(nIndex)];
    }

    // Takes the pointer out of the list (those behind it move up) and deletes its element; false for
    // an index outside the list. A null entry is taken out with the assertion "pEl".
    bool removeAt(int nIndex) {
        if (!indexInList(nIndex)) {
            return false;
        }
        const auto position = m_VECTOR.begin() + static_cast<unsigned>(nIndex);
        T pEl = *position;
        m_VECTOR.erase(position);
        if (pEl == nullptr) {
            HAL_Assert("pEl", 0, 0, "ORX_Vectors", __LINE__);
        } else {
            delete pEl;
        }
        return true;
    }

    // Deletes every element that is not null, in list order, and empties the list.
    void removeAll() {
        std::vector<T> elements;
        elements.swap(m_VECTOR);
        for (T element : elements) {
            delete element;
        }
    }

    // A stable sort by the mode. a goes before b only when the comparison says so one way and not
    // the other, so elements it does not order (equal keys, or a comparison that answers true both
    // ways) keep their order; null entries go last and are never compared.
    void sort(CMP_ARRAY_ELEMENT::SortModeT mode) {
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

private:
    bool indexInList(int nIndex) const {
        if (static_cast<unsigned>(nIndex) >= m_VECTOR.size()) {
            HAL_Assert("nIndex>=0&&nIndex<m_VECTOR.size()", 0, 0, "ORX_Vectors", __LINE__);
            return false;
        }
        return true;
    }
};

} // namespace ORXApplications
