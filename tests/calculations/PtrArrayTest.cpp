// The calculation library's own sortable list: index access, ownership, the comparator's modes and
// the stable, null-safe sort.

#include "base/PtrArray.h"
#include "alignment/AxisElements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ORX::Calculations;

namespace {

// An element that counts its destructions and remembers its place of appending.
class Counted : public CAxisElement {
public:
    // The element keeps the address of the caller's counter, so each test declares deaths before
    // the list. Locals are destroyed in reverse order, and the list's destructor still increments
    // the counter while deleting elements.
    Counted(int order, double stationing, int* deaths) : m_Order(order), m_pDeaths(deaths) {
        setStationing(stationing);
    }
    ~Counted() override { ++*m_pDeaths; }
    int order() const { return m_Order; }

private:
    // Position in the test's own numbering, which stays with the element when the list is sorted
    // and so shows where it moved.
    int m_Order;
    int* m_pDeaths;
};

// Reads the underlying vector directly, so the result shows the stored sequence without going
// through elementAt. A null entry becomes -1, which cannot be confused with an element because the
// tests number theirs from 0 upwards.
std::vector<int> Orders(const CPtrArray<Counted*>& list) {
    std::vector<int> orders;
    for (const Counted* element : list.m_VECTOR) {
        orders.push_back(element != nullptr ? element->order() : -1);
    }
    return orders;
}

TEST(PtrArray, IndexOutsideTheListGivesNull) {
    int deaths = 0;
    CPtrArray<Counted*> list;
    EXPECT_EQ(list.elementAt(0), nullptr);
    // add returns the index of the new entry, and a null takes an index like any other entry.
    EXPECT_EQ(list.add(new Counted(0, 0.0, &deaths)), 0);
    EXPECT_EQ(list.add(new Counted(1, 0.0, &deaths)), 1);
    EXPECT_EQ(list.add(nullptr), 2);
    EXPECT_EQ(list.size(), 3);
    EXPECT_EQ(list.elementAt(-1), nullptr);
    EXPECT_EQ(list.elementAt(3), nullptr);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so its
    // negation would have a wider type.
    EXPECT_EQ(list.elementAt(-2147483647 - 1), nullptr);
    ASSERT_NE(list.elementAt(1), nullptr);
    EXPECT_EQ(list.elementAt(1)->order(), 1);
    // Index 2 is inside the list, so this null is the stored entry. A null result alone therefore
    // does not tell a caller that the index was out of range.
    EXPECT_EQ(list.elementAt(2), nullptr);
}

TEST(PtrArray, ClearingAndDestroyingDeleteEachElementOnce) {
    int deaths = 0;
    {
        CPtrArray<Counted*> list;
        for (int i = 0; i < 5; ++i) {
            list.add(new Counted(i, i, &deaths));
        }
        // The null occupies a place but has nothing to delete, so six entries give five
        // destructions.
        list.add(nullptr);
        list.removeAll();
        EXPECT_EQ(deaths, 5);
        EXPECT_EQ(list.size(), 0);
        // Clearing an empty list must not touch the elements already deleted, so the count stays
        // at 5.
        list.removeAll();
        EXPECT_EQ(deaths, 5);
        list.add(new Counted(9, 0.0, &deaths));
        list.add(new Counted(10, 0.0, &deaths));
    }
    // The two elements added after the clearing are deleted when the list leaves the inner scope:
    // 5 + 2 = 7.
    EXPECT_EQ(deaths, 7);
}

TEST(PtrArray, SortByStationingKeepsTheOrderOfEqualStationings) {
    int deaths = 0;
    CPtrArray<Counted*> list;
    // More elements than an insertion sort handles on its own, all at one stationing but a few.
    const int count = 40;
    for (int i = 0; i < count; ++i) {
        // Indices 5, 18 and 31 get the stationings 45, 32 and 19; the other 37 share 100, so their
        // relative order depends on the sort being stable.
        const double stationing = i % 13 == 5 ? 50.0 - i : 100.0;
        list.add(new Counted(i, stationing, &deaths));
    }
    list.sort(CMP_ARRAY_ELEMENT::StngAsc);
    std::vector<int> expected{31, 18, 5}; // stationings 19, 32, 45
    for (int i = 0; i < count; ++i) {
        if (i % 13 != 5) {
            expected.push_back(i);
        }
    }
    EXPECT_EQ(Orders(list), expected);

    // This sort starts from the ascending result, where the elements at 100 are still in append
    // order. They now come first and must keep that order, followed by 45, 32 and 19.
    list.sort(CMP_ARRAY_ELEMENT::StngDesc);
    std::vector<int> descending;
    for (int i = 0; i < count; ++i) {
        if (i % 13 != 5) {
            descending.push_back(i);
        }
    }
    descending.insert(descending.end(), {5, 18, 31});
    EXPECT_EQ(Orders(list), descending);
}

// An answer of true for both (a, b) and (b, a) is not a strict weak ordering, which std::sort
// requires. The list's sort has to end with a defined order even so.
TEST(PtrArray, SortWithoutAnOrderAndWithNullsKeepsAppendOrderAndPutsNullsLast) {
    // Modes the elements do not override (the base answers true for every pair), a mode without
    // a comparison, and null entries among the elements.
    for (const int mode : {0, 1, 6, 10, 11, 12, -3}) {
        SCOPED_TRACE(::testing::Message() << "mode " << mode);
        int deaths = 0;
        CPtrArray<Counted*> list;
        std::vector<int> expected;
        for (int i = 0; i < 50; ++i) {
            if (i % 7 == 3) {
                list.add(nullptr);
            } else {
                // Stationings fall as i rises, so a mode that compared them in ascending order by
                // mistake would reverse the elements and fail the test.
                list.add(new Counted(i, 50.0 - i, &deaths));
                expected.push_back(i);
            }
        }
        list.sort(mode);
        // Seven of the 50 entries are null (3, 10, up to 45), so the 43 expected orders are filled
        // up with seven times -1.
        expected.resize(50, -1);
        EXPECT_EQ(Orders(list), expected);
    }
}

TEST(PtrArray, NullsGoLastInAStationingSort) {
    int deaths = 0;
    CPtrArray<Counted*> list;
    list.add(nullptr);
    list.add(new Counted(0, 3.0, &deaths));
    list.add(nullptr);
    list.add(new Counted(1, 1.0, &deaths));
    list.add(new Counted(2, 2.0, &deaths));
    list.sort(CMP_ARRAY_ELEMENT::StngAsc);
    EXPECT_EQ(Orders(list), (std::vector<int>{1, 2, 0, -1, -1}));
}

// Records which compare method a sort mode reaches.
class Probe : public CArrayElement {
public:
    bool compareInvalidAtEnd(CArrayElement*) override { return hit("InvalidAtEnd"); }
    bool compareDeroleAscInvalidAtEnd(CArrayElement*) override { return hit("DeroleAscInvalidAtEnd"); }
    bool compareDeroleDescInvalidAtEnd(CArrayElement*) override { return hit("DeroleDescInvalidAtEnd"); }
    bool compareStngAsc(CArrayElement*) override { return hit("StngAsc"); }
    bool compareStngDesc(CArrayElement*) override { return hit("StngDesc"); }
    bool compareNumAsc(CArrayElement*) override { return hit("NumAsc"); }
    bool compareNumDesc(CArrayElement*) override { return hit("NumDesc"); }
    bool compareSectionBeginStngAsc(CArrayElement*) override { return hit("SectionBeginStngAsc"); }
    bool compareSectionIndiStngAsc(CArrayElement*) override { return hit("SectionIndiStngAsc"); }
    bool compareOrderNumberAsc(CArrayElement*) override { return hit("OrderNumberAsc"); }

    std::string m_Last;

private:
    // Returning false separates an overridden compare from the comparator's own answer, which is
    // true when no method is called.
    bool hit(const char* name) {
        m_Last = name;
        return false;
    }
};

TEST(PtrArray, ComparatorModesSelectTheCompareMethods) {
    struct Case {
        int mode;
        const char* method; // empty: no comparison, the answer is true
    };
    const Case cases[] = {
        {1, "InvalidAtEnd"},
        {2, "DeroleAscInvalidAtEnd"},
        {3, "DeroleDescInvalidAtEnd"},
        {4, "StngAsc"},
        {5, "StngDesc"},
        {6, "NumAsc"},
        {7, "NumDesc"},
        {8, "SectionBeginStngAsc"},
        {9, "SectionIndiStngAsc"},
        {10, ""},
        {11, "OrderNumberAsc"},
        {0, ""},
        {12, ""},
    };
    for (const Case& c : cases) {
        Probe a, b;
        const bool result = CMP_ARRAY_ELEMENT(c.mode)(&a, &b);
        EXPECT_EQ(a.m_Last, c.method) << "mode " << c.mode;
        // The comparator calls the method on its first argument and passes the second, so b
        // records nothing.
        EXPECT_TRUE(b.m_Last.empty());
        // For mode 4 the probe's false must come through unchanged; for mode 10 no method is
        // reached and the result is true.
        EXPECT_EQ(result, std::string(c.method).empty()) << "mode " << c.mode;
    }
    // Unoverridden compare methods answer true.
    CArrayElement plain, other;
    for (int mode = 1; mode <= 11; ++mode) {
        EXPECT_TRUE(CMP_ARRAY_ELEMENT(mode)(&plain, &other)) << "mode " << mode;
    }
}

} // namespace
