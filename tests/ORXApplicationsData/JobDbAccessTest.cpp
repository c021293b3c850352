// The job-database access on the platform's job database: the four stores, the comment update, the
// highest position number, the control-job read and the simplified-setup reference point.

#include "DbAccessTest.h"

#include "GuiDateTime.h"

#include <functional>
#include <map>
#include <type_traits>

using namespace ORXApplicationsData;
using namespace dbaccess_test;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace {

// The expected journal text of one attribute write, compared as a whole string, so quotes and
// spacing must match the journal exactly. The value comes with its type already around it:
// write("MeasNo", "int(1)") gives DbGenericResultC::WriteAttribute("MeasNo", int(1)).
std::string write(const char* key, const std::string& value) {
    return std::string("DbGenericResultC::WriteAttribute(\"") + key + "\", " + value + ")";
}
// Gives a bool as text, so that the fault table can hold results of bool, int and reference
// operations in one string type.
std::string yes(bool b) {
    return b ? "true" : "false";
}
// The journal's form of a text value. Used with Words, it lets one expectation hold for both
// builds although their words differ.
std::string text(const StringC& value) {
    return "text(\"" + utf8(value) + "\")";
}

// Adds seeding of earlier records, whole-job snapshots and short store calls to the shared
// fixture. What it reads back comes through committed(), so a write left in an open transaction
// does not count as stored.
class JobDbAccessTest : public DbAccessTest {
protected:
    // A record of that type under the application, holding "PosNumber", written the way an earlier
    // run left it (outside any transaction, so committed at once).
    static void addResult(ODM::DbDatabaseC* db, const ODM::DbApplicationRefC& application, int posNumber,
                          const char* typeName = "QUIlletPosInfo") {
        // The search for the highest number selects by type name and by application, so both can
        // be varied here to make records that must not count.
        ODM::DbGenericResultC* result = ODM::DbGenericResultC::Create(db);
        result->SetTypeName(typeName);
        result->SetApplication(application);
        result->WriteAttribute("PosNumber", intValue(posNumber));
    }

    // Every committed row of the job, table by table: equal snapshots mean nothing changed.
    static std::vector<std::string> snapshot(const std::string& name = {}) {
        // Reading a job that does not exist yet creates it empty, so its snapshot is an empty list
        // rather than an error.
        std::vector<std::string> all;
        for (const char* table : {"applications", "points", "technical_points", "observations", "attachments",
                                  "generic_results", "attributes"}) {
            // The table name in front keeps equal rows of two tables apart and shows in a failure
            // message which table changed.
            for (const std::string& row : committed(std::string("SELECT * FROM ") + table, name)) {
                all.push_back(std::string(table) + ": " + row);
            }
        }
        return all;
    }

    // Whether the database calls since the mark ran into an injected fault.
    static bool faultFired(std::uint64_t mark) {
        // Looks in the journal and not at the operation's result, because the access catches the
        // error itself. The rfind with position 0 is a prefix test on the entry's result.
        return !PLT::Journal::sequenceIf(
                    [](const PLT::JournalEntry& e) { return e.result.rfind("DbErrorC(10009", 0) == 0; }, mark)
                    .empty();
    }

    static std::string committedComment(const std::string& typeName) {
        // Gives the comments in order of record creation, printed as a vector, so callers must
        // compare with PrintToString of a vector of strings. Records without a "Comment" attribute
        // drop out through the join.
        return ::testing::PrintToString(
            committed("SELECT a.tval FROM generic_results r JOIN attributes a ON "
                      "a.result_id = r.id AND a.key = 'Comment' WHERE r.type_name = '" +
                      typeName + "' ORDER BY r.id"));
    }

    // Makes a new measured point per call, so two calls leave two records on two technical points
    // even though the points share their default name.
    bool storePosInfo(DbAccess& access, int posNumber, const wchar_t* comment = L"") {
        return access.storePosInfoAttributes(measuredPoint(), posNumber, TPosMethod::NoPositioning,
                                             StringC(comment), TMeasMethod::VerticalProfile, StringC(L"KM"),
                                             false);
    }
    // Like storePosInfo, but for the measurement record; the remaining numbers are fixed at 1
    // because its callers look at the comment alone.
    bool storeMeasInfo(DbAccess& access, int measNumber, const wchar_t* comment) {
        return access.storeMeasInfoAttributes(measuredPoint(), 1, measNumber, StringC(comment), 1);
    }
};

// What the data library's build and the plug-in's copy differ in, spelt out (the other tests take
// these from the build header).
#define DBACCESS_TEST_NAME_OF(x) #x
// The second macro level is needed: # does not expand its operand, so
// DBACCESS_TEST_NAME_OF(ORX_DBACCESS_CLASS) used directly would give the macro's own name instead
// of the class name.
#define DBACCESS_TEST_NAME(x) DBACCESS_TEST_NAME_OF(x)

// Literal values on purpose: if the expectations also came from the build header, a wrong header
// would agree with itself.
struct BuildFacts {
    const char* className;
    const char* source;
    const char* traceOfSearch;
    bool virtualDestructor;
    const char* measMethod2; // the word of measuring method 2
};
#ifdef ORX_DBACCESS_AS_PLUGIN_COPY
// The unqualified names must resolve to the plug-in's namespace. Should they reach the data
// library's classes instead, the build stops here rather than testing the wrong class.
static_assert(std::is_same_v<CDbAccess, ORXApplicationsData::plugin::CDbAccess> &&
                  std::is_same_v<CVariantHelper, ORXApplicationsData::plugin::CVariantHelper>,
              "the copy's names live apart from the data library's");
// The same enumerator, TMeasMethod::TiltedProfile, is stored as "String_Profile" in this build and
// as "Tilted_Profile" in the other, so the words must not be unified.
constexpr BuildFacts kBuild{"CDbAccess", "ORX_DbAccess",
                            "ORXApplications::CDbAccess::findHighestPosNumber()\n", true, "String_Profile"};
#else
// The trace text names JobDbHelper while class and source are JobDbAccess; the trace prefix
// therefore cannot be derived from the class name.
constexpr BuildFacts kBuild{"JobDbAccess", "JobDbAccess",
                            "ORXApplications::JobDbHelper::findHighestPosNumber()\n", false,
                            "Tilted_Profile"};
#endif
// Checked as an equality, so it fails in both directions: when the plug-in's class loses its
// virtual destructor and when the data library's class gains one.
static_assert(std::has_virtual_destructor_v<DbAccess> == kBuild.virtualDestructor,
              "only the plug-in deletes its access through a virtual destructor");

TEST_F(JobDbAccessTest, TheBuildChoosesTheClassTracesAndWords) {
    EXPECT_EQ(std::string(DBACCESS_TEST_NAME(ORX_DBACCESS_CLASS)), kBuild.className);
    DbAccess access;
    // An empty job gives 0. The call also serves to produce the opening banner that is examined
    // next.
    EXPECT_EQ(access.findHighestPosNumber(), 0);
    const auto records = PLT::Trace::records();
    // Must stop the test when it fails, since record 1 is indexed below. A banner is separator,
    // text, separator, so the text stands at index 1.
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[1].source, kBuild.source);
    EXPECT_EQ(records[1].text, kBuild.traceOfSearch);

    // TiltedProfile is chosen because its word differs between the builds, while the word of
    // StationSetup is expected to be the same in both.
    ASSERT_TRUE(access.storePosInfoAttributes(measuredPoint(), 1, TPosMethod::StationSetup, StringC(),
                                              TMeasMethod::TiltedProfile, StringC(), false));
    // A superset match, because the record also holds attributes that do not matter here, such as
    // "Comment" and "PosNumber".
    EXPECT_THAT(committedAttributes("QUIlletPosInfo"),
                ::testing::IsSupersetOf({"QUIlletPosInfo|MeasMethod|" + std::string(kBuild.measMethod2),
                                         std::string("QUIlletPosInfo|PosMethod|Rerez_Positioning")}));
}

// The stores.

TEST_F(JobDbAccessTest, EachStoreWritesItsFieldsInOrderOnANewResultOfThePoint) {
    DbAccess access;
    // Without this the application columns compared below would not be those of scanApplication(),
    // whose number is 15000.
    access.setApplicationInstance(scanApplication());
    // The store takes the technical point as a parameter so that the loop can create the point
    // before it sets the journal mark.
    struct Case {
        const char* typeName;
        std::function<bool(const ODM::DbTechnicalPointRefC&)> store;
        std::vector<std::string> writes;
    };
    // The writes are listed in call order, and a change of order fails the test even when the
    // stored values stay the same.
    const std::vector<Case> cases = {
        {"QUIlletPoint_B",
         [&](const ODM::DbTechnicalPointRefC& tp) {
             // The first argument after the point, 1, selects type "QUIlletPoint_B" and is also
             // written as "MeasNo". TCorrection::First is expected as short(0), not as a word.
             return access.storeQuilletMeasPointAttributes(tp, 1, 17, StringC(L"Kalotte"), true,
                                                           TCorrection::First, 0.25);
         },
         {write("Comment", "text(\"Kalotte\")"), write("IsSingle", "bool(true)"), write("MeasNo", "int(1)"),
          write("PointNo", "int(17)"), write("CorrType", "short(0)"), write("CorrVal", "double(0.25)")}},
        {"QUIlletPosInfo",
         [&](const ODM::DbTechnicalPointRefC& tp) {
             // This store has one write more than its own fields: it also brings the number kept
             // in the job's attachment up to date. The job is new, so 7 becomes the highest.
             return access.storePosInfoAttributes(tp, 7, TPosMethod::StationSetup, StringC(L"Ulme"),
                                                  TMeasMethod::TiltedProfile, StringC(L"KM"), true);
         },
         {write("Comment", "text(\"Ulme\")"),
          write("PosMethod", text(Words::getPosMethodString(TPosMethod::StationSetup))),
          write("PosNumber", "int(7)"),
          write("MeasMethod", text(Words::getMeasMethodString(TMeasMethod::TiltedProfile))),
          write("IsPattern", "bool(true)"), write("Surveyor", "text(\"KM\")"),
          // then the job's highest position number
          write("MaxPosNumber", "int(7)")}},
        {"QUIlletPosXYInfo",
         [&](const ODM::DbTechnicalPointRefC& tp) {
             // The coordinates and slopes all differ, so two swapped arguments would show up in
             // the writes. The last two arguments are the base Hz, 3.25, and the longitudinal
             // slope, 0.005.
             return access.storePosXYAttributes(tp, 7, true, TSightDir::Against, 1234.5, 1.5, 2.5, 0.01, -1.5,
                                                2.25, -0.02, 3.25, 0.005);
         },
         {write("PosNumber", "int(7)"), write("Is2Axis", "bool(true)"),
          write("SightDirection", text(Words::getSightDirString(TSightDir::Against))),
          write("Stationing", "double(1234.5)"), write("X1", "double(1.5)"), write("Y1", "double(2.5)"),
          write("Slope1", "double(0.01)"), write("X2", "double(-1.5)"), write("Y2", "double(2.25)"),
          write("Slope2", "double(-0.02)"),
          // the longitudinal slope before the base Hz
          write("LongSlp", "double(0.005)"), write("BaseHz", "double(3.25)")}},
        {"QUIlletMeasInfo",
         [&](const ODM::DbTechnicalPointRefC& tp) {
             // Of the numbers passed, 4 alone is written as an attribute; 3 and 7 appear in no
             // expected write.
             return access.storeMeasInfoAttributes(tp, 3, 4, StringC(L"Firste"), 7);
         },
         {write("MeasNumber", "int(4)"), write("Comment", "text(\"Firste\")")}},
    };
    // Each type name is stored once in this job, so the query by type must give exactly one row.
    // The expected time stamp is read after the store, so the equality needs a clock that stands
    // still in between.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeName);
        const ODM::DbTechnicalPointRefC tp = measuredPoint();
        const auto mark = PLT::Journal::mark();
        ASSERT_TRUE(c.store(tp));
        EXPECT_THAT(writesSince(mark), ElementsAreArray(c.writes));
        // Committed: type, technical point, application and time stamp.
        EXPECT_THAT(
            committed(
                "SELECT r.tp_id, p.name, p.number, r.time_ms FROM generic_results r JOIN applications p "
                "ON p.id = r.app_id WHERE r.type_name = '" +
                std::string(c.typeName) + "'"),
            ElementsAre(std::to_string(tp.GetId()) + "|ORXApplications|15000|" +
                        std::to_string(GUI::GetCurrentDateTime())));
    }
    EXPECT_TRUE(PLT::Assertions::all().empty());
}

TEST_F(JobDbAccessTest, AMeasuredPointOfMeasurementOneIsTypedB) {
    DbAccess access;
    // 0 and 2 are the neighbours of 1, which shows that the choice is equality with 1 and not a
    // comparison such as "at most 1".
    for (const int measNumber : {0, 1, 2, 5}) {
        ASSERT_TRUE(access.storeQuilletMeasPointAttributes(measuredPoint(), measNumber, 1, StringC(), false,
                                                           TCorrection::None, 0.0));
    }
    // Ordering by record id gives the order of the stores, so each type can be matched with its
    // measurement number.
    EXPECT_THAT(
        committed("SELECT r.type_name, a.ival FROM generic_results r JOIN attributes a ON a.result_id = r.id "
                  "AND a.key = 'MeasNo' ORDER BY r.id"),
        ElementsAre("QUIlletPoint_C|0", "QUIlletPoint_B|1", "QUIlletPoint_C|2", "QUIlletPoint_C|5"));
}

TEST_F(JobDbAccessTest, EveryStoreRefusesANullTechnicalPointBeforeAnyDatabaseWork) {
    DbAccess access;
    const ODM::DbTechnicalPointRefC none;
    // Each store is paired with the place in the source that its assertion reports, which tells
    // whose check refused the call. The numbers hold for both builds.
    const std::vector<std::pair<std::function<bool()>, int>> stores = {
        {[&] {
             return access.storeQuilletMeasPointAttributes(none, 1, 1, StringC(), false, TCorrection::None,
                                                           0);
         },
         63},
        {[&] {
             return access.storePosInfoAttributes(none, 1, TPosMethod::NoPositioning, StringC(),
                                                  TMeasMethod::VerticalProfile, StringC(), false);
         },
         113},
        {[&] {
             return access.storePosXYAttributes(none, 1, false, TSightDir::With, 0, 0, 0, 0, 0, 0, 0, 0, 0);
         },
         152},
        {[&] { return access.storeMeasInfoAttributes(none, 1, 1, StringC(), 1); }, 197},
    };
    for (const auto& store : stores) {
        SCOPED_TRACE(store.second);
        // Cleared per pass, because the match below demands exactly one assertion.
        PLT::Assertions::clear();
        const auto mark = PLT::Journal::mark();
        EXPECT_FALSE(store.first());
        EXPECT_THAT(assertions(), ElementsAre("!ref.IsNull()@" + std::string(kSource) + ":" +
                                              std::to_string(store.second)));
        // The alternatives cover transactions and generic results, so the null check has to come
        // before the transaction is opened, not merely before the first write.
        EXPECT_THAT(PLT::Journal::sequence("ABL|DbTransactionC|DbGenericResultC", mark), IsEmpty());
    }
    EXPECT_EQ(committedRows("generic_results"), 0);
}

TEST_F(JobDbAccessTest, PositionXYAndACommentSurviveReopeningTheJob) {
    {
        // The inner scope ends the access object before the job databases are closed.
        DbAccess access;
        // The last two values are the base Hz, 1.25, and the longitudinal slope, 0.5; both are
        // looked up again after reopening.
        ASSERT_TRUE(access.storePosXYAttributes(measuredPoint(), 4, false, TSightDir::With, 10.0, 0, 0, 0, 0,
                                                0, 0, 1.25, 0.5));
        ASSERT_TRUE(storePosInfo(access, 4, L"old"));
        ASSERT_TRUE(access.updateComment(true, StringC(L"Wasser an der Ulme")));
    }
    // Closing forces the next job() to open the database again, so the values below come from the
    // stored job and not from objects still in memory.
    PLT::JobDatabases::closeAll();
    ODM::DbDatabaseC* db = job();
    EXPECT_THAT(committedAttributes("QUIlletPosXYInfo"), ::testing::Contains("QUIlletPosXYInfo|BaseHz|1.25"));
    EXPECT_EQ(committedComment("QUIlletPosInfo"),
              ::testing::PrintToString(std::vector<std::string>{"Wasser an der Ulme"}));
    // And as the reopened job lists it.
    const auto results = PLT::listGenericResults(db);
    // Guards the front() that follows. The XY record was stored before the position record and is
    // expected first in the list.
    ASSERT_FALSE(results.empty());
    EXPECT_THAT(results.front().attributesJson, ::testing::HasSubstr("\"LongSlp\":0.5"));
}

TEST_F(JobDbAccessTest, UpdateCommentChangesTheLastRecordThisObjectStored) {
    DbAccess access;
    // Two records of each kind, so that a change to the first one, or to both, can be told from a
    // change to the last.
    ASSERT_TRUE(storePosInfo(access, 1, L"a"));
    ASSERT_TRUE(storePosInfo(access, 2, L"b"));
    ASSERT_TRUE(storeMeasInfo(access, 1, L"m1"));
    ASSERT_TRUE(storeMeasInfo(access, 2, L"m2"));

    // True selects the position record, false the measurement record. They are remembered
    // separately: the position comment is still reachable after two measurement records were
    // stored later.
    EXPECT_TRUE(access.updateComment(true, StringC(L"B")));
    EXPECT_TRUE(access.updateComment(false, StringC(L"M2")));
    EXPECT_EQ(committedComment("QUIlletPosInfo"),
              ::testing::PrintToString(std::vector<std::string>{"a", "B"}));
    EXPECT_EQ(committedComment("QUIlletMeasInfo"),
              ::testing::PrintToString(std::vector<std::string>{"m1", "M2"}));

    // An object that stored nothing changes nothing and answers true.
    DbAccess fresh;
    // The snapshot alone would miss a write of an unchanged value, and the journal alone would
    // miss other changes, so both are checked. The job does hold records here; a new object does
    // not look them up.
    const auto before = snapshot();
    const auto mark = PLT::Journal::mark();
    EXPECT_TRUE(fresh.updateComment(true, StringC(L"x")));
    EXPECT_TRUE(fresh.updateComment(false, StringC(L"y")));
    EXPECT_THAT(writesSince(mark), IsEmpty());
    EXPECT_EQ(snapshot(), before);
}

TEST_F(JobDbAccessTest, StoringAPositionKeepsTheHigherOfTheKeptAndItsNumber) {
    // When attachment is false nothing is kept beforehand, and the value of kept is not used.
    struct Case {
        const char* name;
        bool attachment;
        int kept;
        int stored;
        int keptAfter;
    };
    const std::vector<Case> cases = {
        {"lower than the kept number", true, 12, 7, 12},
        {"higher than the kept number", true, 12, 15, 15},
        {"no attachment yet", false, 0, 4, 4},
        {"kept -1", true, -1, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A job of its own per case, since a number kept by the case before would change the
        // result.
        PLT::JobDatabases::setMeasurementJob(std::string("Keep ") + c.name);
        if (c.attachment) {
            keepHighest(intValue(c.kept));
        }
        DbAccess access;
        ASSERT_TRUE(storePosInfo(access, c.stored));
        // Reads as kind 2, value type 5, then the number. With 12 kept, storing 7 leaves "2|5|12"
        // and storing 15 gives "2|5|15".
        EXPECT_EQ(keptHighest(), "2|5|" + std::to_string(c.keptAfter));
        // The next search answers from the attachment.
        const auto mark = PLT::Journal::mark();
        // This access stored the position under no chosen application, which does not matter here:
        // the answer is taken from the attachment and no application query runs.
        EXPECT_EQ(access.findHighestPosNumber(), c.keptAfter);
        EXPECT_THAT(PLT::Journal::sequence("DbApplicationQueryC::Run", mark), IsEmpty());
    }
}

// The highest position number.

TEST_F(JobDbAccessTest, TheHighestNumberIsScannedOnceThenAnsweredFromTheJob) {
    // A number kept as text must be treated like a missing one; its 12 differs from the 9 the scan
    // finds, so using it would be noticed.
    ODM::DbVariantC text;
    text.SetText(StringC(L"12"));
    // Stays empty, which makes keepHighest create the attachment and its result but no
    // "MaxPosNumber".
    ODM::DbVariantC absent;
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int expected;
        bool scans;
    };
    // The scanned records hold 3, 9 and 5. A kept negative, missing or text value leads to a scan
    // giving 9; a kept 12 wins without a scan although no record has that number.
    const std::vector<Case> cases = {
        {"empty job", [] {}, 0, true},
        {"position infos", [] {}, 9, true},
        {"kept -1", [&] { keepHighest(intValue(-1)); }, 9, true},
        {"kept negative", [&] { keepHighest(intValue(-5)); }, 9, true},
        {"kept without a number", [&] { keepHighest(absent); }, 9, true},
        {"kept as text", [&] { keepHighest(text); }, 9, true},
        {"kept 12", [&] { keepHighest(intValue(12)); }, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PLT::JobDatabases::setMeasurementJob(std::string("Highest ") + c.name);
        ODM::DbDatabaseC* db = measurementJob();
        if (std::string(c.name) != "empty job") {
            // The highest number stands in the middle, so taking the first or the last record
            // would give 3 or 5 and fail.
            addResult(db, scanApplication(), 3);
            addResult(db, scanApplication(), 9);
            addResult(db, scanApplication(), 5);
            // Other records and other applications do not count.
            addResult(db, scanApplication(), 50, "QUIlletPosXYInfo");
            // Differs from scanApplication() in its number, 15001 instead of 15000, which is
            // enough to keep its 99 out of the result.
            addResult(db, ODM::DbApplicationRefC("ORXApplications", 2, 15001, 0x60008), 99);
        }
        c.arrange();

        DbAccess access;
        // Set after the arrangement, so that the database calls made for seeding are not counted
        // as part of the search.
        auto mark = PLT::Journal::mark();
        EXPECT_EQ(access.findHighestPosNumber(), c.expected);
        // One application query stands for one scan; none means that the kept number was used.
        EXPECT_EQ(PLT::Journal::sequence("DbApplicationQueryC::Run", mark).size(), c.scans ? 1u : 0u);
        // The job keeps it (committed), as an int in a kind-2 attachment.
        EXPECT_EQ(keptHighest(), "2|5|" + std::to_string(c.expected));

        // Invalidates the database pointer obtained above, so db must not be used from here on.
        PLT::JobDatabases::closeAll();
        mark = PLT::Journal::mark();
        // A new object on a reopened job has nothing in memory, so the answer must come from the
        // attachment. This holds for the empty job too: a kept 0 is a valid answer, while a
        // negative one would cause another scan.
        EXPECT_EQ(DbAccess().findHighestPosNumber(), c.expected);
        EXPECT_THAT(PLT::Journal::sequence("DbApplicationQueryC::Run|DbGenericResultQueryC::Run", mark),
                    IsEmpty());
        // An attachment that was present but unusable is reused; a second one of the same name
        // must not appear.
        EXPECT_EQ(committedRows("attachments"), 1);
    }
    EXPECT_TRUE(PLT::Assertions::all().empty());
}

TEST_F(JobDbAccessTest, TheScanTracesItsCountsInOrder) {
    ODM::DbDatabaseC* db = job();
    // Differs from scanApplication() in its last value alone, and its result is still visited,
    // unlike that of an application with another number.
    const ODM::DbApplicationRefC second("ORXApplications", 2, 15000, 0x60009);
    const ODM::DbApplicationRefC withoutResults("ORXApplications", 2, 15000, 0x6000a);
    addResult(db, scanApplication(), 2);
    addResult(db, scanApplication(), 6);
    addResult(db, second, 4);
    // Brings the third application into the job through a technical point without any generic
    // result, so the scan meets an application that adds nothing to the result count.
    measuredPoint().SetApplication(withoutResults);
    // Drops whatever the seeding traced, because the whole list of traces is compared.
    PLT::Trace::clear();

    EXPECT_EQ(DbAccess().findHighestPosNumber(), 6);
    // The result count runs on across applications: 1 and 2 come from the first, 3 from the
    // second. An application is counted before its results, hence the last text is the third
    // application with no result after it.
    std::vector<std::string> expected = banner(prefixed("findHighestPosNumber()\n"));
    for (const char* line : {"Number of application passed 1\n", "Number of pointresults passed 1\n",
                             "Number of pointresults passed 2\n", "Number of application passed 2\n",
                             "Number of pointresults passed 3\n", "Number of application passed 3\n"}) {
        expected.push_back(line);
    }
    for (const std::string& line : banner(prefixed("findHighestPosNumber() THE END!!\n"))) {
        expected.push_back(line);
    }
    EXPECT_THAT(traces(), ElementsAreArray(expected));

    // From the kept number: the banners alone.
    PLT::Trace::clear();
    EXPECT_EQ(DbAccess().findHighestPosNumber(), 6);
    EXPECT_THAT(traces(),
                ElementsAre(kSeparator, prefixed("findHighestPosNumber()\n"), kSeparator, kSeparator,
                            prefixed("findHighestPosNumber() THE END!!\n"), kSeparator));
}

TEST_F(JobDbAccessTest, AnAttachmentThatCannotBeMadeLeavesThePositionStored) {
    DbAccess access;
    // The search at the end scans by application, so the position has to be stored under one that
    // the scan accepts.
    access.setApplicationInstance(scanApplication());
    // Here creation yields no attachment, which is asserted but does not undo the store. A
    // database error at the same stage is different: it rolls the position back, as the fault
    // table further down shows.
    PLT::DbFaults::failCreateAttachment();
    EXPECT_TRUE(storePosInfo(access, 8));
    EXPECT_THAT(assertions(), ElementsAre("pJA@" + std::string(kSource) + ":369"));
    EXPECT_EQ(keptHighest(), "none");
    // The position record alone; no result for the highest number was left behind.
    EXPECT_EQ(committedRows("generic_results"), 1);
    // The next search scans and keeps it.
    EXPECT_EQ(access.findHighestPosNumber(), 8);
    EXPECT_EQ(keptHighest(), "2|5|8");
}

TEST_F(JobDbAccessTest, AnAttachmentQueryMatchWithoutAnElementGivesNoAttachment) {
    // A default iterator has no element, although the first argument below claims that the query
    // found one.
    ODM::DbJobAttachmentIteratorC exhausted;
    auto mark = PLT::Journal::mark();
    EXPECT_EQ(detail::foundAttachment(true, exhausted), nullptr);
    EXPECT_THAT(assertions(), ElementsAre("oItr.Not_done()@" + std::string(kSource) + ":414"));
    // The iterator must be asked whether it has an element before the element is fetched.
    EXPECT_THAT(PLT::Journal::sequence("DbJobAttachmentIteratorC::GetElement", mark), IsEmpty());

    PLT::Assertions::clear();
    ODM::DbJobAttachmentIteratorC nullElement;
    // Now there is an element, but it is a null reference, which is caught by a check of its own.
    nullElement.assign({ODM::DbJobAttachmentRefC()});
    EXPECT_EQ(detail::foundAttachment(true, nullElement), nullptr);
    EXPECT_THAT(assertions(), ElementsAre("!oItr.GetElement().IsNull()@" + std::string(kSource) + ":419"));

    PLT::Assertions::clear();
    ODM::DbJobAttachmentC* attachment = ODM::DbJobAttachmentC::Create(job());
    ODM::DbJobAttachmentIteratorC found;
    found.assign({ODM::DbJobAttachmentRefC(attachment)});
    EXPECT_EQ(detail::foundAttachment(true, found), attachment);
    // A query without a match is a normal outcome: null without an assertion, whatever the
    // iterator holds.
    EXPECT_EQ(detail::foundAttachment(false, found), nullptr);
    EXPECT_THAT(assertions(), IsEmpty());
}

// The control job.

TEST_F(JobDbAccessTest, TheControlJobReadTakesNamedFixAndComputedPointsTheLaterOfANameWinning) {
    ODM::DbDatabaseC* control = job(kControlJob);
    // The last argument is the class of the point: 1 and 3 are taken by the read, 2 is not.
    addPoint(control, L"F1", 1.0, 2.0, 3.0, 1);
    addPoint(control, L"M1", 4.0, 5.0, 6.0, 2); // measured: not a control point
    addPoint(control, L"C1", 7.0, 8.0, 9.0, 3);
    addPoint(control, L"F1", 11.0, 12.0, 13.0, 1); // the later F1 wins
    // Has a coordinate but no name, so it could not be given a key in the map.
    ODM::DbTechnicalPointRefC unnamed = ODM::DbTechnicalPointRefC::Create(control);
    unnamed.LinkPoint(ODM::DbPointRefC::Create(control));
    unnamed.StoreObservation(coordinate(1, 1, 1, 1));
    // The opposite case: a name but no observation. Each of the two points lacks one thing, so
    // each condition is tested by itself.
    ODM::DbPointRefC withoutCoordinate = ODM::DbPointRefC::Create(control);
    withoutCoordinate.SetName(StringC(L"N1"));
    ODM::DbTechnicalPointRefC::Create(control).LinkPoint(withoutCoordinate);

    std::map<StringC, ORX::Calculations::Point3D> points;
    ASSERT_TRUE(DbAccess().readAllPointsFromControlJob(points));
    std::vector<std::string> read;
    for (const auto& entry : points) {
        read.push_back(
            utf8(entry.first) + " " +
            ::testing::PrintToString(std::vector<double>{entry.second.x, entry.second.y, entry.second.z}));
    }
    // The map is ordered by name, hence C1 before F1 although it was added later. F1 shows the
    // coordinates of its second point.
    EXPECT_THAT(read, ElementsAre("C1 { 7, 8, 9 }", "F1 { 11, 12, 13 }"));
    // This read traces a closing banner but no opening one, unlike the search for the highest
    // number.
    EXPECT_THAT(traces(), ElementsAreArray(banner(prefixed("readAllPointsFromControlJob() THE END!!\n"))));
    // Points that are passed over are ordinary data and must not raise assertions.
    EXPECT_THAT(assertions(), IsEmpty());
}

TEST_F(JobDbAccessTest, WithoutItsJobAReadOrReferenceStoreGivesFalseWithoutATrace) {
    std::map<StringC, ORX::Calculations::Point3D> points;
    // An entry put in beforehand shows whether a failed read clears or changes the caller's map.
    points[StringC(L"kept")] = ORX::Calculations::Point3D(1, 2, 3);
    DbAccess access;
    EXPECT_FALSE(access.readAllPointsFromControlJob(points)); // no control job file
    // The job exists from here on, so the next false is due to the injected failure and not to a
    // missing job.
    job(kControlJob);
    PLT::DbFaults::failAvailability(2);
    EXPECT_FALSE(access.readAllPointsFromControlJob(points));
    EXPECT_EQ(points.size(), 1u);

    PLT::DbFaults::failAvailability(1);
    EXPECT_FALSE(access.storeTechnicalPointPointForSimplifiedSetup(1, 2, 3, StringC(L"S"), true));
    // Even the closing banner is absent, which tells this early return from a database error,
    // where the banner is traced.
    EXPECT_THAT(traces(), IsEmpty());
    EXPECT_THAT(assertions(), IsEmpty());
    EXPECT_EQ(committedRows("points"), 0);
}

// The simplified setup's reference point.

TEST_F(JobDbAccessTest, TheReferencePointIsStoredWithItsClassTimeAndObservation) {
    DbAccess access;
    access.setApplicationInstance(scanApplication());
    // The arguments are east, north and height, while the observation below sets north first; the
    // values differ so that a swap would be found.
    ASSERT_TRUE(access.storeTechnicalPointPointForSimplifiedSetup(2600.5, 1200.25, 410.125,
                                                                  StringC(L"202035978"), true));
    // The flag decides the class code: true gives 25 and false gives 50 in the committed rows.
    ASSERT_TRUE(access.storeTechnicalPointPointForSimplifiedSetup(1, 2, 3, StringC(L"other"), false));
    // The traced name is not the method's name; it is part of the expected text and must stay as
    // it is.
    EXPECT_THAT(traces(), ElementsAre(kSeparator, prefixed("storeRefPointForSimplifiedSetup() THE END!!\n"),
                                      kSeparator, kSeparator,
                                      prefixed("storeRefPointForSimplifiedSetup() THE END!!\n"), kSeparator));

    PLT::JobDatabases::closeAll();
    EXPECT_THAT(
        committed(
            "SELECT p.name, t.class_code, t.time_ms, t.value0, t.value1, a.name FROM technical_points t "
            "JOIN points p ON p.id = t.point_id JOIN applications a ON a.id = t.app_id ORDER BY t.id"),
        ElementsAre("202035978|25|" + std::to_string(GUI::GetCurrentDateTime()) + "|0|0|ORXApplications",
                    "other|50|" + std::to_string(GUI::GetCurrentDateTime()) + "|0|0|ORXApplications"));
    // Runs after the databases were closed, so the same access object has to find the point in the
    // reopened job.
    const ODM::DbTechnicalPointRefC stored =
        access.findTechnicalPointForSimplifiedSetup(StringC(L"202035978"));
    ASSERT_FALSE(stored.IsNull());
    // Built field by field and compared as a whole, so a change to any field that the comparison
    // covers fails the test.
    TPI::ObservationC expected;
    expected.SetHeader(15, 140, 140, 10);
    expected.SetNorth(1200.25);
    expected.SetEast(2600.5);
    expected.SetHeight(410.125);
    expected.SetClass(3);
    expected.SetSubClass(1);
    expected.SetSource(2);
    expected.SetRecordFlag(1);
    expected.SetQualityPair(0, 0);
    expected.SetQualityValues({0, 0, 0, 0, 0, 0});
    expected.SetQualityCode(4);
    EXPECT_TRUE(stored.GetObservation() == expected);
}

TEST_F(JobDbAccessTest, FindingTheReferencePointTakesTheNewestOfItsName) {
    DbAccess access;
    // Setup ids come from the date and time; two setups may share one.
    ASSERT_TRUE(access.storeTechnicalPointPointForSimplifiedSetup(1, 1, 1, StringC(L"2026111"), true));
    // The same name is accepted a second time and adds a second point; it neither replaces the
    // first nor fails.
    ASSERT_TRUE(access.storeTechnicalPointPointForSimplifiedSetup(2, 2, 2, StringC(L"2026111"), true));
    const ODM::DbTechnicalPointRefC found = access.findTechnicalPointForSimplifiedSetup(StringC(L"2026111"));
    ASSERT_FALSE(found.IsNull());
    // East was 1 for the first point and 2 for the second, so 2 identifies the newer.
    EXPECT_EQ(found.GetObservation().GetEast(), 2.0);
    // "202611" is the beginning of the stored "2026111"; a search by prefix would wrongly find it.
    EXPECT_TRUE(access.findTechnicalPointForSimplifiedSetup(StringC(L"202611")).IsNull());
    EXPECT_THAT(assertions(), IsEmpty());
}

TEST_F(JobDbAccessTest, ANullSystemInformationIsReportedAndTheSearchAnswersNull) {
    // Has to be set before the access is made, since the constructor fetches the system
    // information and asserts on it.
    PLT::SystemInfoHooks::setNull(true);
    DbAccess access;
    EXPECT_THAT(assertions(), ElementsAre("m_pSysInfo@" + std::string(kSource) + ":44"));
    // The job access does not need it.
    EXPECT_TRUE(access.storeTechnicalPointPointForSimplifiedSetup(1, 2, 3, StringC(L"S1"), true));
    EXPECT_EQ(access.findHighestPosNumber(), 0);
    PLT::Assertions::clear();
    // The point "S1" was stored just above, so null here comes from the lacking system information
    // and not from a missing point.
    EXPECT_TRUE(access.findTechnicalPointForSimplifiedSetup(StringC(L"S1")).IsNull());
    EXPECT_THAT(assertions(), ElementsAre("false@" + std::string(kSource) + ":568"));
}

// Database errors.

TEST_F(JobDbAccessTest, ADatabaseErrorAnywhereInAnOperationRollsItBackAndIsReported) {
    // One row per operation. The loop below repeats the row with the fault moved one database call
    // further each time, until the operation gets through without meeting it.
    struct Case {
        const char* operation;
        // Fills the job (the measurement job, or the control job for the control-job read).
        std::function<void(DbAccess&)> arrange;
        // Runs the operation (on a measured point made before) and gives its result as text.
        std::function<std::string(DbAccess&, const ODM::DbTechnicalPointRefC&)> run;
        // A list, because the search returns what it had found when the error came; the other
        // operations have a single failure result.
        std::vector<std::string> failed; // the results a failure may give
        std::string succeeded;
        int traceLine; // 0: no trace
        int assertionLine;
        std::string closing; // the closing banner's text, if any
    };
    const std::vector<Case> cases = {
        {"storeQuilletMeasPointAttributes",
         [](DbAccess&) {},
         [](DbAccess& a, const ODM::DbTechnicalPointRefC& tp) {
             return yes(
                 a.storeQuilletMeasPointAttributes(tp, 1, 2, StringC(L"c"), true, TCorrection::First, 0.1));
         },
         {"false"},
         "true",
         102,
         103,
         ""},
        {"storePosInfoAttributes",
         [](DbAccess&) { keepHighest(intValue(3)); },
         [](DbAccess& a, const ODM::DbTechnicalPointRefC& tp) {
             // With 3 kept and 8 stored the attachment's number must be rewritten inside the
             // store, so the faults also hit that part and the position record has to be rolled
             // back with it.
             return yes(a.storePosInfoAttributes(tp, 8, TPosMethod::NoPositioning, StringC(L"c"),
                                                 TMeasMethod::StringProfile, StringC(L"s"), false));
         },
         {"false"},
         "true",
         144,
         145,
         ""},
        {"storePosXYAttributes",
         [](DbAccess&) {},
         [](DbAccess& a, const ODM::DbTechnicalPointRefC& tp) {
             return yes(a.storePosXYAttributes(tp, 8, true, TSightDir::With, 1, 2, 3, 4, 5, 6, 7, 8, 9));
         },
         {"false"},
         "true",
         187,
         188,
         ""},
        {"storeMeasInfoAttributes",
         [](DbAccess&) {},
         [](DbAccess& a, const ODM::DbTechnicalPointRefC& tp) {
             return yes(a.storeMeasInfoAttributes(tp, 1, 2, StringC(L"c"), 8));
         },
         {"false"},
         "true",
         220,
         221,
         ""},
        {"updateComment",
         [](DbAccess& a) {
             // Stored through the same object that runs the operation, since updateComment changes
             // what its own object remembers and would otherwise succeed without touching the
             // database.
             a.storePosInfoAttributes(measuredPoint(), 8, TPosMethod::NoPositioning, StringC(L"old"),
                                      TMeasMethod::VerticalProfile, StringC(), false);
         },
         [](DbAccess& a, const ODM::DbTechnicalPointRefC&) {
             return yes(a.updateComment(true, StringC(L"new")));
         },
         {"false"},
         "true",
         261,
         262,
         ""},
        {"findHighestPosNumber",
         [](DbAccess&) {
             // A fault before the first record gives 0, one between the two gives 3, and one after
             // both, such as while the number is being kept, gives 9.
             addResult(measurementJob(), scanApplication(), 3);
             addResult(measurementJob(), scanApplication(), 9);
         },
         [](DbAccess& a, const ODM::DbTechnicalPointRefC&) {
             return std::to_string(a.findHighestPosNumber());
         },
         {"0", "3", "9"},
         "9",
         353,
         354,
         prefixed("findHighestPosNumber() THE END!!\n")},
        {"readAllPointsFromControlJob",
         [](DbAccess&) { addPoint(job(PLT::JobDatabases::controlJob()), L"F1", 1, 2, 3, 1); },
         [](DbAccess& a, const ODM::DbTechnicalPointRefC&) {
             // The map is local because its content does not matter here; the row checks the
             // answer and the unchanged job.
             std::map<StringC, ORX::Calculations::Point3D> points;
             return yes(a.readAllPointsFromControlJob(points));
         },
         {"false"},
         "true",
         470,
         471,
         prefixed("readAllPointsFromControlJob() THE END!!\n")},
        {"storeTechnicalPointPointForSimplifiedSetup",
         [](DbAccess&) {},
         [](DbAccess& a, const ODM::DbTechnicalPointRefC&) {
             return yes(a.storeTechnicalPointPointForSimplifiedSetup(1, 2, 3, StringC(L"S"), true));
         },
         {"false"},
         "true",
         530,
         531,
         prefixed("storeRefPointForSimplifiedSetup() THE END!!\n")},
        {"findTechnicalPointForSimplifiedSetup",
         [](DbAccess& a) { a.storeTechnicalPointPointForSimplifiedSetup(1, 2, 3, StringC(L"S"), true); },
         [](DbAccess& a, const ODM::DbTechnicalPointRefC&) {
             return a.findTechnicalPointForSimplifiedSetup(StringC(L"S")).IsNull() ? "null" : "found";
         },
         {"null"},
         "found",
         0,
         568,
         ""},
    };
    for (const Case& c : cases) {
        // n = 0 fails the opening of the job; n ≥ 1 the n-th counted database call.
        for (int n = 0;; ++n) {
            SCOPED_TRACE(std::string(c.operation) + ", fault " + std::to_string(n));
            // A job of its own per operation and fault number, so that what an earlier round
            // committed cannot influence the next.
            const std::string name = std::string(c.operation) + "-" + std::to_string(n);
            PLT::JobDatabases::setMeasurementJob(name);
            // Both roles point to the same job, so one snapshot covers the operation whether it
            // works on the measurement job or on the control job.
            PLT::JobDatabases::setControlJob(name);
            // Made before the fault is armed, as are the arranged data and the point, so that the
            // fault can strike in the operation alone.
            DbAccess access;
            c.arrange(access);
            const ODM::DbTechnicalPointRefC tp = measuredPoint();
            // Taken after the arrangement and the point: a rollback must lead back to this state,
            // not to an empty job.
            const auto before = snapshot(name);
            PLT::Trace::clear();
            PLT::Assertions::clear();
            const auto mark = PLT::Journal::mark();
            if (n == 0) {
                PLT::DbFaults::failOpen();
            } else {
                PLT::DbFaults::failCall(n);
            }
            const std::string result = c.run(access, tp);
            // The fault lay beyond the operation's last database call, so this round is the
            // successful one. Round 0 is left out of this exit: a failed opening has to be handled
            // as an error.
            if (n > 0 && !faultFired(mark)) {
                // The fault is still armed; without this it would strike in the checks or in the
                // next operation.
                PLT::DbFaults::failCall(0);
                EXPECT_EQ(result, c.succeeded);
                // Without a minimum, an operation that no fault ever reached would end the loop at
                // once and pass untested. Ending at 4 or later means that calls 1 to 3 have
                // failed.
                EXPECT_GT(n, 3); // the table reached the operation's own calls
                break;
            }
            EXPECT_THAT(c.failed, ::testing::Contains(result));
            // Holds for the search as well: even when it returns 9, the attachment begun in the
            // failed transaction is gone.
            EXPECT_EQ(snapshot(name), before);
            std::vector<std::string> expectedTraces;
            if (c.traceLine) {
                const auto errors = tracesAt("Database Error: ");
                // Exactly one error trace, so an error must not be reported again on its way out
                // through nested calls.
                ASSERT_EQ(errors.size(), 1u);
                EXPECT_THAT(errors[0], StartsWith(std::to_string(c.traceLine) + ": Database Error: "));
                EXPECT_THAT(errors[0], ::testing::HasSubstr("injected fault"));
            } else {
                EXPECT_THAT(tracesAt("Database Error: "), IsEmpty());
            }
            EXPECT_THAT(assertions(),
                        ElementsAre("false@" + std::string(kSource) + ":" + std::to_string(c.assertionLine)));
            if (!c.closing.empty()) {
                const auto all = traces();
                // Protects the iterator arithmetic below, which would be invalid with fewer than
                // three traces.
                ASSERT_GE(all.size(), 3u);
                // The closing banner must come last even after an error, so it may not be skipped
                // by the jump into the error handling.
                EXPECT_THAT(std::vector<std::string>(all.end() - 3, all.end()),
                            ElementsAreArray(banner(c.closing)));
            }
        }
    }
}

TEST_F(JobDbAccessTest, AnErrorWhileKeepingTheHighestNumberReturnsTheNumberFound) {
    addResult(job(), scanApplication(), 3);
    addResult(job(), scanApplication(), 9);
    // Fails by name the call that follows the creation of the attachment, so an attachment already
    // exists in the transaction when the error comes.
    PLT::DbFaults::failNamed("DbJobAttachmentC::SetKind");
    // The scan had finished with 9 before the error, and losing the kept number costs no more than
    // another scan later.
    EXPECT_EQ(DbAccess().findHighestPosNumber(), 9);
    EXPECT_EQ(keptHighest(), "none");
    // The attachment created before the failing call is rolled back too; one left without kind and
    // number would otherwise remain in the job.
    EXPECT_EQ(committedRows("attachments"), 0);
}

} // namespace
