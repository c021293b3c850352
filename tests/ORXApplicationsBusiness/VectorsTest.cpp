// Sortable list elements: the comparator's modes, the base comparisons, the owning list and its
// stable, null-safe sort; and the calculation library's older form beside it in the same process.

#include "ORX_Vectors.h"

#include "PtrArray.h" // the calculation library's own form (namespace ORX::Calculations)

#include "HalAssert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ORXApplications::CArrayElement;
using ORXApplications::CMP_ARRAY_ELEMENT;
using ORXApplications::CPtrArray;

namespace {

using Mode = CMP_ARRAY_ELEMENT::SortModeT;

// Records the name of every comparison called on it and answers `m_Answer`.
class Spy : public CArrayElement {
public:
    // Several spies can write to one list, which is how a test sees the total number of
    // comparisons made for a pair. The list belongs to the test and must outlive the spies.
    explicit Spy(std::vector<std::string>* calls, bool answer = false) : m_pCalls(calls), m_Answer(answer) {}

    bool compareInvalidAtEnd(CArrayElement*) override { return called("compareInvalidAtEnd"); }
    bool compareDeroleAscInvalidAtEnd(CArrayElement*) override {
        return called("compareDeroleAscInvalidAtEnd");
    }
    bool compareDeroleDescInvalidAtEnd(CArrayElement*) override {
        return called("compareDeroleDescInvalidAtEnd");
    }
    bool compareStngAsc(CArrayElement*) override { return called("compareStngAsc"); }
    bool compareStngDesc(CArrayElement*) override { return called("compareStngDesc"); }
    bool compareNumAsc(CArrayElement*) override { return called("compareNumAsc"); }
    bool compareNumDesc(CArrayElement*) override { return called("compareNumDesc"); }
    bool compareSectionBeginStngAsc(CArrayElement*) override { return called("compareSectionBeginStngAsc"); }
    bool compareSectionIndiStngAsc(CArrayElement*) override { return called("compareSectionIndiStngAsc"); }
    bool compareOrderNumberAsc(CArrayElement*) override { return called("compareOrderNumberAsc"); }
    bool compareOrder2DStngAsc(CArrayElement*) override { return called("compareOrder2DStngAsc"); }

private:
    // Every override ends here and ignores its argument, so a spy can be compared with anything,
    // including null.
    bool called(const char* name) {
        m_pCalls->push_back(name);
        return m_Answer;
    }
    std::vector<std::string>* m_pCalls;
    bool m_Answer;
};

// An element with a stationing key, its place of appending and a count of its destructions. Only
// compareStngAsc and compareStngDesc are overridden; a null other stands after it.
class Station : public CArrayElement {
public:
    // The counter lives outside the element, since it has to be readable after the element is
    // gone. Tests declare it before the list, so that it still exists when the list's destructor
    // deletes its elements.
    Station(int order, double stationing, int* deaths)
        : m_Order(order), m_Stationing(stationing), m_pDeaths(deaths) {}
    ~Station() override { ++*m_pDeaths; }

    // The cast gives null for a null pointer and for an element of another type; both count as
    // standing after this one. Equal stationings answer false in both directions, which is what
    // lets a stable sort recognise them as equal and keep their order.
    bool compareStngAsc(CArrayElement* other) override {
        auto* b = dynamic_cast<Station*>(other);
        return b == nullptr || m_Stationing < b->m_Stationing;
    }
    // The null rule is the same as in ascending order, so nulls go to the end in both directions
    // instead of moving to the front when the order is reversed.
    bool compareStngDesc(CArrayElement* other) override {
        auto* b = dynamic_cast<Station*>(other);
        return b == nullptr || m_Stationing > b->m_Stationing;
    }

    int order() const { return m_Order; }

private:
    int m_Order;
    double m_Stationing;
    int* m_pDeaths;
};

// Turns the list into plain numbers that can be compared at once; -1 stands for a null entry,
// which no element uses as its order.
std::vector<int> orders(const CPtrArray<Station*>& list) {
    std::vector<int> result;
    for (const Station* element : list.m_VECTOR) {
        result.push_back(element != nullptr ? element->order() : -1);
    }
    return result;
}

std::vector<std::string> assertedExpressions() {
    std::vector<std::string> expressions;
    for (const PLT::AssertionRecord& record : PLT::Assertions::all()) {
        expressions.push_back(record.expression);
    }
    return expressions;
}

class Vectors : public ::testing::Test {
protected:
    // The assertion records are shared by the whole process, so they are cleared on both sides: no
    // test counts the reports of an earlier one or leaves its own behind.
    void SetUp() override { PLT::Assertions::clear(); }
    void TearDown() override { PLT::Assertions::clear(); }
};

TEST_F(Vectors, EachModeCallsItsComparisonWithTenAndElevenCrossed) {
    // Indexed by mode - 1. The last two entries are in crossed order: mode 10 calls the 2D
    // stationing comparison and mode 11 the order number comparison, although Spy and the base
    // comparison list name them the other way round.
    const std::vector<std::string> expected = {
        "compareInvalidAtEnd",
        "compareDeroleAscInvalidAtEnd",
        "compareDeroleDescInvalidAtEnd",
        "compareStngAsc",
        "compareStngDesc",
        "compareNumAsc",
        "compareNumDesc",
        "compareSectionBeginStngAsc",
        "compareSectionIndiStngAsc",
        "compareOrder2DStngAsc",
        "compareOrderNumberAsc",
    };
    for (int mode = 1; mode <= 11; ++mode) {
        std::vector<std::string> calls;
        Spy a(&calls, false), b(&calls, false);
        EXPECT_FALSE(CMP_ARRAY_ELEMENT(static_cast<Mode>(mode))(&a, &b)) << mode;
        // The list is shared by both spies, so one entry means a single comparison for the pair,
        // with no second call in the opposite direction.
        EXPECT_EQ(calls, std::vector<std::string>{expected[mode - 1]}) << mode;

        calls.clear();
        Spy yes(&calls, true);
        // Only the left element answers true, so a true result shows that the comparison is called
        // on the first operand and its answer passed on unchanged.
        EXPECT_TRUE(CMP_ARRAY_ELEMENT(static_cast<Mode>(mode))(&yes, &b)) << mode;
    }
    EXPECT_EQ(PLT::Assertions::count(), 0u);
}

TEST_F(Vectors, ModesWithoutAComparisonAnswerTrueWithoutACall) {
    std::vector<std::string> calls;
    Spy a(&calls), b(&calls);
    // These are the default mode, which is 0, and the values just outside 1 to 11. The spies
    // answer false, so a true result cannot have come from them.
    for (const CMP_ARRAY_ELEMENT& compare :
         {CMP_ARRAY_ELEMENT(), CMP_ARRAY_ELEMENT(static_cast<Mode>(0)),
          CMP_ARRAY_ELEMENT(static_cast<Mode>(12)), CMP_ARRAY_ELEMENT(static_cast<Mode>(-1))}) {
        EXPECT_TRUE(compare(&a, &b)) << compare.mode();
        // A null second operand is accepted here, since no element is touched in these modes.
        EXPECT_TRUE(compare(&a, nullptr)) << compare.mode();
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(CMP_ARRAY_ELEMENT().mode(), 0);

    CMP_ARRAY_ELEMENT copy;
    // Assignment has to carry the mode over; the default-constructed copy started with 0.
    copy = CMP_ARRAY_ELEMENT(CMP_ARRAY_ELEMENT::Order2DStngAsc);
    EXPECT_EQ(copy.mode(), 10);
}

TEST_F(Vectors, BaseComparisonsReportFalseAndAnswerTrue) {
    CArrayElement a, b;
    using Compare = bool (CArrayElement::*)(CArrayElement*);
    const std::vector<Compare> comparisons = {
        &CArrayElement::compareInvalidAtEnd,
        &CArrayElement::compareDeroleAscInvalidAtEnd,
        &CArrayElement::compareDeroleDescInvalidAtEnd,
        &CArrayElement::compareStngAsc,
        &CArrayElement::compareStngDesc,
        &CArrayElement::compareNumAsc,
        &CArrayElement::compareNumDesc,
        &CArrayElement::compareSectionBeginStngAsc,
        &CArrayElement::compareSectionIndiStngAsc,
        &CArrayElement::compareOrderNumberAsc,
        &CArrayElement::compareOrder2DStngAsc,
    };
    // The calls go through virtual dispatch, but both objects are plain base elements, so the base
    // bodies run.
    for (const Compare compare : comparisons) {
        EXPECT_TRUE((a.*compare)(&b));
    }
    const std::vector<PLT::AssertionRecord> records = PLT::Assertions::all();
    // Exactly one report per call, so no comparison is silent and none falls through to another.
    ASSERT_EQ(records.size(), comparisons.size());
    for (const PLT::AssertionRecord& record : records) {
        EXPECT_EQ(record.expression, "false");
        EXPECT_EQ(record.source, "ORX_Vectors");
        EXPECT_EQ(record.a, 0);
        EXPECT_EQ(record.b, 0);
        // Only a positive line is required, so the bodies may move within their file without
        // breaking this test.
        EXPECT_GT(record.line, 0);
    }
}

TEST_F(Vectors, IndexOutsideTheListReportsTheAssertionAndGivesNull) {
    int deaths = 0;
    CPtrArray<Station*> list;
    // add() returns the index of the new entry. A null takes an index and counts in size() like
    // any other entry.
    EXPECT_EQ(list.add(new Station(0, 0.0, &deaths)), 0);
    EXPECT_EQ(list.add(new Station(1, 0.0, &deaths)), 1);
    EXPECT_EQ(list.add(nullptr), 2);
    EXPECT_EQ(list.size(), 3);
    ASSERT_NE(list.elementAt(1), nullptr);
    EXPECT_EQ(list.elementAt(1)->order(), 1);
    EXPECT_EQ(list.elementAt(2), nullptr); // a null entry, no assertion
    EXPECT_EQ(PLT::Assertions::count(), 0u);

    // 3 is the size and thus the first index past the end. The last value is the smallest int,
    // written as a subtraction because the literal 2147483648 does not fit into an int.
    for (const int index : {3, -1, -2147483647 - 1}) {
        PLT::Assertions::clear();
        EXPECT_EQ(list.elementAt(index), nullptr) << index;
        EXPECT_FALSE(list.removeAt(index)) << index;
        // Two equal reports, one from elementAt and one from removeAt. The text is the asserted
        // expression itself, so rewording the condition changes it.
        EXPECT_EQ(assertedExpressions(), std::vector<std::string>(2, "nIndex>=0&&nIndex<m_VECTOR.size()"))
            << index;
        EXPECT_EQ(PLT::Assertions::all().front().source, "ORX_Vectors");
    }
    // The refused removals neither shortened the list nor deleted an element.
    EXPECT_EQ(list.size(), 3);
    EXPECT_EQ(deaths, 0);
}

TEST_F(Vectors, RemoveAtDeletesExactlyOneAndKeepsTheOrder) {
    int deaths = 0;
    CPtrArray<Station*> list;
    for (int i = 0; i < 5; ++i) {
        list.add(new Station(i, i, &deaths));
    }
    list.add(nullptr);
    // Index 2 holds element 2 at this point. Afterwards the entries move up, so later indexes
    // refer to the shortened list: removing index 3 below reaches the null, which began at index
    // 5.
    EXPECT_TRUE(list.removeAt(2));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(orders(list), (std::vector<int>{0, 1, 3, 4, -1}));
    EXPECT_TRUE(list.removeAt(0));
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(orders(list), (std::vector<int>{1, 3, 4, -1}));
    EXPECT_EQ(PLT::Assertions::count(), 0u);

    // A null entry is taken out with its own report.
    EXPECT_TRUE(list.removeAt(3));
    EXPECT_EQ(assertedExpressions(), std::vector<std::string>{"pEl"});
    EXPECT_EQ(orders(list), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(deaths, 2);
}

TEST_F(Vectors, ClearingAndDestroyingDeleteEachElementOnceAndSkipNulls) {
    int deaths = 0;
    {
        // The inner scope makes the list's destructor run before the final count is read.
        CPtrArray<Station*> list;
        for (int i = 0; i < 4; ++i) {
            list.add(new Station(i, 0.0, &deaths));
        }
        list.add(nullptr);
        list.removeAll();
        EXPECT_EQ(deaths, 4);
        EXPECT_EQ(list.size(), 0);
        // A second call on the emptied list must find nothing left to delete; stale pointers would
        // raise the count here.
        list.removeAll();
        EXPECT_EQ(deaths, 4);
        // The list stays usable after clearing. These two elements are left to the destructor,
        // which brings the count from 4 to 6.
        list.add(new Station(9, 0.0, &deaths));
        list.add(nullptr);
        list.add(new Station(10, 0.0, &deaths));
    }
    EXPECT_EQ(deaths, 6);
    EXPECT_EQ(PLT::Assertions::count(), 0u);
}

TEST_F(Vectors, SortKeepsEqualKeysInAppendOrderAndPutsNullsLast) {
    int deaths = 0;
    CPtrArray<Station*> list;
    // More elements than a small-range insertion sort covers; most share one stationing.
    const int count = 40;
    std::vector<int> expectedAsc, expectedDesc;
    for (int i = 0; i < count; ++i) {
        // Gives nulls at 4, 13, 22 and 31. The test for null comes first, so 31, which also meets
        // i % 7 == 3, becomes a null and not a low stationing.
        if (i % 9 == 4) {
            list.add(nullptr);
            continue;
        }
        // The low stationings are 47, 40, 33, 26 and 12 for i = 3, 10, 17, 24 and 38; the other 31
        // elements share 100.
        list.add(new Station(i, i % 7 == 3 ? 50.0 - i : 100.0, &deaths));
    }
    // Ascending: the few lower stationings by value (they fall with i), then the rest in append order.
    for (int i = count - 1; i >= 0; --i) {
        if (i % 9 != 4 && i % 7 == 3) {
            expectedAsc.push_back(i);
        }
    }
    for (int i = 0; i < count; ++i) {
        if (i % 9 != 4 && i % 7 != 3) {
            expectedAsc.push_back(i);
            expectedDesc.push_back(i);
        }
    }
    // In descending order the equal 100s come first, still in append order, and then 47 down to
    // 12, which is rising i.
    for (int i = 0; i < count; ++i) {
        if (i % 9 != 4 && i % 7 == 3) {
            expectedDesc.push_back(i);
        }
    }
    // Whatever the 36 real elements leave of the 40 places is null, here four entries.
    const std::vector<int> nulls(static_cast<std::size_t>(count - static_cast<int>(expectedAsc.size())), -1);
    expectedAsc.insert(expectedAsc.end(), nulls.begin(), nulls.end());
    expectedDesc.insert(expectedDesc.end(), nulls.begin(), nulls.end());

    list.sort(CMP_ARRAY_ELEMENT::StngAsc);
    EXPECT_EQ(orders(list), expectedAsc);
    // Starts from the ascending result, not from the append order. It still gives append order
    // among equal keys because the first sort had preserved it.
    list.sort(CMP_ARRAY_ELEMENT::StngDesc);
    EXPECT_EQ(orders(list), expectedDesc);
    EXPECT_EQ(PLT::Assertions::count(), 0u);
    // Sorting moves pointers only and deletes no element.
    EXPECT_EQ(deaths, 0);
}

TEST_F(Vectors, SortWithAComparisonTrueForEveryPairEndsAndKeepsTheOrder) {
    int deaths = 0;
    CPtrArray<Station*> list;
    std::vector<int> expected;
    for (int i = 0; i < 33; ++i) {
        if (i % 5 == 2) {
            list.add(nullptr);
        } else {
            // The stationing falls as i rises, so a sort that used it in ascending order would
            // reverse the list and be noticed.
            list.add(new Station(i, 33.0 - i, &deaths));
            expected.push_back(i);
        }
    }
    // i % 5 == 2 holds for 2, 7, 12, 17, 22, 27 and 32, hence seven nulls after the 26 elements.
    expected.insert(expected.end(), 7, -1);
    // Mode 0 and 12 answer true for every pair; a base comparison (not overridden) does too.
    for (const Mode mode : {static_cast<Mode>(0), static_cast<Mode>(12), CMP_ARRAY_ELEMENT::NumAsc}) {
        list.sort(mode);
        EXPECT_EQ(orders(list), expected) << mode;
    }
    // The number of reports depends on how many comparisons the sort makes, so only their presence
    // and their text are checked.
    EXPECT_GT(PLT::Assertions::count(), 0u); // the base comparisons reported themselves
    for (const std::string& expression : assertedExpressions()) {
        EXPECT_EQ(expression, "false");
    }
    EXPECT_EQ(deaths, 0);
}

// The calculation library's form: mode 10 selects nothing there.
class OlderSpy : public ORX::Calculations::CArrayElement {
public:
    explicit OlderSpy(std::vector<std::string>* calls) : m_pCalls(calls) {}
    bool compareOrderNumberAsc(ORX::Calculations::CArrayElement*) override {
        m_pCalls->push_back("compareOrderNumberAsc");
        // Answers false so that a true result in the test below means this comparison was not
        // reached.
        return false;
    }

private:
    std::vector<std::string>* m_pCalls;
};

TEST_F(Vectors, BothFormsInOneProcessEachReachTheirOwnModeTen) {
    std::vector<std::string> businessCalls, olderCalls;
    Spy a(&businessCalls), b(&businessCalls);
    OlderSpy c(&olderCalls), d(&olderCalls);

    EXPECT_FALSE(CMP_ARRAY_ELEMENT(CMP_ARRAY_ELEMENT::Order2DStngAsc)(&a, &b));
    // True without an entry in the list is the behaviour of a mode that selects nothing. The
    // business form with the same number has just called its 2D stationing comparison.
    EXPECT_TRUE(ORX::Calculations::CMP_ARRAY_ELEMENT(10)(&c, &d));
    EXPECT_EQ(businessCalls, std::vector<std::string>{"compareOrder2DStngAsc"});
    EXPECT_TRUE(olderCalls.empty());

    EXPECT_FALSE(CMP_ARRAY_ELEMENT(CMP_ARRAY_ELEMENT::OrderNumberAsc)(&a, &b));
    // With mode 11 both forms reach the order number comparison, so the two differ at 10 and agree
    // here.
    EXPECT_FALSE(ORX::Calculations::CMP_ARRAY_ELEMENT(11)(&c, &d));
    EXPECT_EQ(businessCalls, (std::vector<std::string>{"compareOrder2DStngAsc", "compareOrderNumberAsc"}));
    EXPECT_EQ(olderCalls, std::vector<std::string>{"compareOrderNumberAsc"});

    // The older form's base comparisons answer true silently.
    ORX::Calculations::CArrayElement plain, other;
    // Unlike the business form, whose base comparisons each leave an assertion record, this one
    // leaves the count at zero.
    EXPECT_TRUE(ORX::Calculations::CMP_ARRAY_ELEMENT(4)(&plain, &other));
    EXPECT_EQ(PLT::Assertions::count(), 0u);
}

} // namespace
