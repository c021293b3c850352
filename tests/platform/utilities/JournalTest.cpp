/*
 * Checks the journal of platform calls: entries are numbered in call order and stamped with
 * virtual time, journalArgs writes their arguments as text, and filters pick them out again by
 * name. A test can take a mark and later read what was recorded after it. The journal is shared
 * static state, and the expected numbers count on each test starting from 1.
 */
#include "PlatformTest.h"

#include "HalAssert.h"
#include "PltClock.h"
#include "PltJournal.h"

#include <gmock/gmock.h>

#include <limits>

using PLT::Journal;
using ::testing::ElementsAre;

namespace {

class JournalTest : public PLT::test::PlatformTest {};

TEST_F(JournalTest, EntriesKeepCallOrderAndVirtualTime) {
    PLT::Clock::set(100);
    Journal::record("GUI", "ShowPage", PLT::journalArgs(3));
    PLT::Clock::advance(250);
    Journal::record("CPI", "ConfigSetArchiveC::Commit", {}, "true");

    const auto entries = Journal::entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].sequence, 1u);
    EXPECT_EQ(entries[0].timeMs, 100);
    EXPECT_EQ(entries[0].area, "GUI");
    EXPECT_EQ(entries[0].text(), "ShowPage(3)");
    EXPECT_EQ(entries[1].sequence, 2u);
    EXPECT_EQ(entries[1].timeMs, 350);
    EXPECT_EQ(entries[1].result, "true");
    EXPECT_EQ(entries[1].line(), "2 350 CPI ConfigSetArchiveC::Commit() -> true");
}

TEST_F(JournalTest, SinceMarkGivesExactlyTheLaterEntries) {
    Journal::record("GUI", "A", {});
    Journal::record("GUI", "B", {});
    const auto mark = Journal::mark();
    EXPECT_TRUE(Journal::since(mark).empty());
    Journal::record("GUI", "C", {});
    Journal::record("GUI", "D", {});

    EXPECT_THAT(Journal::sequence({}, mark), ElementsAre("C()", "D()"));
    const auto later = Journal::since(mark);
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[0].call, "C");

    // Clearing keeps the numbering, so an older mark still means "after this point".
    Journal::clear();
    // A to D took the numbers 1 to 4, so E gets 5 and still lies after the mark set behind B.
    Journal::record("GUI", "E", {});
    EXPECT_THAT(Journal::sequence({}, mark), ElementsAre("E()"));
}

TEST_F(JournalTest, SwitchedOffRecordsNothing) {
    Journal::setEnabled(false);
    Journal::record("GUI", "Hidden", {});
    // An assertion raised while the journal is off must leave no entry either.
    HAL_Assert("hidden", 0, 0, "Src", 1);
    EXPECT_EQ(Journal::size(), 0u);

    Journal::setEnabled(true);
    Journal::record("GUI", "Seen", {});
    EXPECT_THAT(Journal::sequence(), ElementsAre("Seen()"));
    // Calls made while the journal was off use up no number, so the first one seen is 1.
    EXPECT_EQ(Journal::entries()[0].sequence, 1u);
}

TEST_F(JournalTest, FiltersSelectByAreaCallClassOrQualifiedName) {
    Journal::record("CPI", "ConfigSetArchiveC::Open", "15700, 0", "true");
    Journal::record("HAL", "HAL_Assert", "\"false\", 0, 0, \"Src\", 7");
    Journal::record("CPI", "OpenFile", "\"orx\\\\a\", \"a+\"", "ok");
    Journal::record("UTL", "UTL_Trace", "\"Src\", 8, 6, \"x\"");
    Journal::record("CPI", "ConfigSetArchiveC::Commit", {}, "true");

    struct Case {
        std::string filter;
        std::vector<std::string> calls;
    };
    // A filter matches a whole area, class, call or area::call, with | between alternatives, and
    // the empty filter matches each entry here. The expected calls stay in recording order,
    // whatever the order of the alternatives.
    const Case cases[] = {
        {"CPI", {"ConfigSetArchiveC::Open", "OpenFile", "ConfigSetArchiveC::Commit"}},
        {"ConfigSetArchiveC", {"ConfigSetArchiveC::Open", "ConfigSetArchiveC::Commit"}},
        {"CPI::ConfigSetArchiveC::Commit", {"ConfigSetArchiveC::Commit"}},
        {"HAL_Assert|UTL_Trace", {"HAL_Assert", "UTL_Trace"}},
        {"Config", {}}, // no partial names
        {"", {"ConfigSetArchiveC::Open", "HAL_Assert", "OpenFile", "UTL_Trace", "ConfigSetArchiveC::Commit"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> calls;
        for (const auto& e : Journal::entries()) {
            if (e.matches(c.filter)) {
                calls.push_back(e.call);
            }
        }
        EXPECT_EQ(calls, c.calls) << "filter " << c.filter;
    }
    EXPECT_THAT(Journal::sequence("HAL_Assert|UTL_Trace"),
                ElementsAre("HAL_Assert(\"false\", 0, 0, \"Src\", 7)", "UTL_Trace(\"Src\", 8, 6, \"x\")"));
    EXPECT_EQ(Journal::calls("OpenFile").size(), 1u);
    EXPECT_EQ(Journal::calls("CPI::OpenFile").size(), 1u);
    // ConfigSetArchiveC::Open is in the journal, yet the method name alone does not select it; the
    // class has to be named too.
    EXPECT_EQ(Journal::calls("Open").size(), 0u);
}

TEST_F(JournalTest, ArgumentsAreWrittenExactlyAndUnambiguously) {
    EXPECT_EQ(PLT::journalArgs(), "");
    EXPECT_EQ(PLT::journalArgs(1, -2), "1, -2");
    // Doubles are written without needless digits: 0.1 stays 0.1 and 1.0 loses its fraction, so it
    // looks like an integer.
    EXPECT_EQ(PLT::journalArgs(0.1, 1.0, 1e21), "0.1, 1, 1e+21");
    EXPECT_EQ(PLT::journalArgs(std::numeric_limits<double>::quiet_NaN()), "nan");
    EXPECT_EQ(PLT::journalArgs(true, 'x'), "true, 'x'");
    // The quotes tell the comma inside the first text from the one that separates the arguments.
    EXPECT_EQ(PLT::journalArgs("a, b", std::string("c")), "\"a, b\", \"c\"");
    // Wide text is written as UTF-8: U+00C4 becomes C3 84 and U+2800 becomes E2 A0 80.
    EXPECT_EQ(PLT::journalArgs(L"\u00C4rger", std::wstring(L"\u2800")), "\"\xC3\x84rger\", \"\xE2\xA0\x80\"");
    const char* none = nullptr;
    const wchar_t* noneWide = nullptr;
    // Null pointers are written without quotes, which keeps them apart from the text "null".
    EXPECT_EQ(PLT::journalArgs(none, noneWide), "null, null");
    // Control characters are escaped, so an entry stays one line; backslashes stay as they are.
    EXPECT_EQ(PLT::journalArgs("IN\r\n", "a\tb\x01", "orx\\setout.log", '\n'),
              "\"IN\\r\\n\", \"a\\tb\\x01\", \"orx\\setout.log\", '\\n'");
}

} // namespace
