/*
 * Checks which points, attachments, generic results and application instances the job queries
 * find, and in what order. A test fills the job that job() opens, runs a query and reads the
 * matches from an iterator through Not_done, GetElement and Next. Run answers whether anything
 * matched, so an empty result is a false return and an iterator already at its end. Lookups by
 * name are also checked for identity: by pointer while the job stays open, by id after it is
 * closed and reopened.
 */
#include "JobTest.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

class QueryTest : public PLT::test::JobTest {
protected:
    // The points the iterator walks, as "name E" texts.
    static std::vector<std::string> walk(ODM::DbPointIteratorC& it) {
        std::vector<std::string> seen;
        // Steps the caller's iterator itself, so it stands at its end afterwards and a second walk
        // gives nothing until a query has filled it again.
        for (; it.Not_done(); it.Next()) {
            const ODM::DbPointRefC point = it.GetElement();
            // The easting is cut to an int, so tests give whole eastings that number the points
            // and tell equal names apart.
            seen.push_back(PLT::NarrowUtf8(point.GetName().StdString()) + " " +
                           std::to_string(static_cast<int>(point.GetCoordinateObservation().GetEast())));
        }
        return seen;
    }

    static bool byNames(ODM::DbDatabaseC* db, std::initializer_list<const wchar_t*> names,
                        ODM::DbPointIteratorC& it) {
        // The names are alternatives: a point passes when its name equals one of them. With an
        // empty list the set holds no filter and restricts nothing, so all points come back.
        ODM::DbFilterSetC filters(0);
        for (const wchar_t* name : names) {
            filters.Add(ODM::DbPointNameFilterC(StringC(name), 0));
        }
        ODM::DbPointQueryC query(db, 1);
        return query.Run(filters, ODM::DbQueryOptionC(1, 0), it, 0);
    }
};

TEST_F(QueryTest, PointsByNameComeInCreationOrderAndMatchExactly) {
    ODM::DbDatabaseC* db = job();
    addPoint(db, L"FP1", 1, 0, 0);
    addPoint(db, L"FP2", 2, 0, 0);
    addPoint(db, L"fp1", 3, 0, 0);
    addPoint(db, L"FP1", 4, 0, 0);
    // The trailing blank makes this a different name, which is why the search for FP1 finds
    // eastings 1 and 4 but not 5; fp1 with easting 3 is left out by its case.
    addPoint(db, L"FP1 ", 5, 0, 0);
    addPoint(db, L"Ü1", 6, 0, 0);

    ODM::DbPointIteratorC it;
    ASSERT_TRUE(byNames(db, {L"FP1"}, it));
    EXPECT_THAT(walk(it), ElementsAre("FP1 1", "FP1 4"));
    // The names are given in the opposite order to creation, yet FP2 with easting 2 comes before
    // Ü1 with easting 6: the order follows the records, not the filters.
    ASSERT_TRUE(byNames(db, {L"Ü1", L"FP2"}, it));
    EXPECT_THAT(walk(it), ElementsAre("FP2 2", "Ü1 6"));
    ASSERT_TRUE(byNames(db, {}, it));
    EXPECT_EQ(it.size(), 6u);

    ASSERT_TRUE(ODM::DbPointQueryC(db, 1).Run(it, 0));
    EXPECT_THAT(walk(it), ElementsAre("FP1 1", "FP2 2", "fp1 3", "FP1 4", "FP1  5", "Ü1 6"));
}

TEST_F(QueryTest, EmptyMatchIsNoSuccessAndTheIteratorGivesNullAtTheEnd) {
    ODM::DbDatabaseC* db = job();
    ODM::DbPointIteratorC it;
    EXPECT_FALSE(ODM::DbPointQueryC(db, 1).Run(it, 0));
    EXPECT_FALSE(it.Not_done());
    EXPECT_TRUE(it.GetElement().IsNull());

    addPoint(db, L"A", 1, 0, 0);
    EXPECT_FALSE(byNames(db, {L"B"}, it));
    EXPECT_FALSE(it.Not_done());

    ASSERT_TRUE(byNames(db, {L"A"}, it));
    EXPECT_FALSE(it.GetElement().IsNull());
    it.Next();
    EXPECT_FALSE(it.Not_done());
    EXPECT_TRUE(it.GetElement().IsNull()); // never the last element again
    it.Next();
    EXPECT_TRUE(it.GetElement().IsNull());
}

TEST_F(QueryTest, AttachmentQuerySucceedsOnlyWithAMatch) {
    ODM::DbDatabaseC* db = job();
    EXPECT_EQ(findAttachment(db, L"ORX_MPNI"), nullptr);
    // Differs from the searched name in case alone, so the next search must still give null
    // although an attachment exists.
    ODM::DbJobAttachmentC* other = ODM::DbJobAttachmentC::Create(db);
    other->SetName(StringC(L"orx_mpni"));
    EXPECT_EQ(findAttachment(db, L"ORX_MPNI"), nullptr);

    ODM::DbJobAttachmentC* attachment = ODM::DbJobAttachmentC::Create(db);
    attachment->SetName(StringC(L"ORX_MPNI"));
    attachment->SetKind(2);
    EXPECT_EQ(findAttachment(db, L"ORX_MPNI"), attachment);
    EXPECT_EQ(attachment->GetName(), StringC(L"ORX_MPNI"));
    EXPECT_EQ(attachment->GetKind(), 2);
}

TEST_F(QueryTest, GenericResultNamedXIsTheSameWhenAskedAgain) {
    ODM::DbDatabaseC* db = job();
    ODM::DbJobAttachmentC* attachment = ODM::DbJobAttachmentC::Create(db);
    attachment->SetName(StringC(L"ORX_MPNI"));
    ODM::DbGenericResultC* first = attachment->GetGenericResult("ORXQuilletJobMaxPosInfo");
    EXPECT_EQ(attachment->GetGenericResult("ORXQuilletJobMaxPosInfo"), first);
    // A different name makes a second result, which is one of the two rows counted at the end;
    // asking for a known name adds none.
    EXPECT_NE(attachment->GetGenericResult("Other"), first);
    ODM::DbVariantC value;
    value.SetInt(12);
    first->WriteAttribute("MaxPosNumber", value);
    const long long id = first->GetId();

    PLT::JobDatabases::closeAll();
    ODM::DbGenericResultC* again =
        findAttachment(job(), L"ORX_MPNI")->GetGenericResult("ORXQuilletJobMaxPosInfo");
    EXPECT_EQ(again->GetId(), id);
    EXPECT_STREQ(again->GetName(), "ORXQuilletJobMaxPosInfo");
    ASSERT_TRUE(again->ReadAttribute("MaxPosNumber", value));
    EXPECT_EQ(value.GetInt(), 12);
    EXPECT_EQ(rows("generic_results"), 2);
}

TEST_F(QueryTest, ApplicationInstancesAndTheirResultsByType) {
    ODM::DbDatabaseC* db = job();
    const ODM::DbApplicationRefC scan("ORXApplications", 2, 15000, 0x60008);
    const ODM::DbApplicationRefC other("Survey", 2, 14000, 1);
    const char* types[] = {"QUIlletPosInfo", "QUIlletMeasInfo", "QUIlletPosInfo"};
    std::vector<long long> posInfos;
    for (const char* type : types) {
        ODM::DbGenericResultC* result = ODM::DbGenericResultC::Create(db);
        result->SetTypeName(type);
        result->SetApplication(scan);
        if (std::string(type) == "QUIlletPosInfo") {
            posInfos.push_back(result->GetId());
        }
    }
    ODM::DbGenericResultC::Create(db)->SetApplication(other);
    const ODM::DbApplicationRefC idle("ORXApplications", 2, 15000, 0x50000);
    ODM::DbTechnicalPointRefC::Create(db).SetApplication(idle); // an instance without results

    ODM::DbApplicationIteratorC apps;
    ASSERT_TRUE(ODM::DbApplicationQueryC(db).Run(ODM::DbApplicationFilterC(15000, 0), apps));
    // The three results set to scan make one instance and idle makes the other; Survey carries
    // 14000 and is filtered out.
    ASSERT_EQ(apps.size(), 2u);
    // This reference comes from the query and so belongs to the job, unlike scan, which was built
    // from the same values but raises when asked for its results.
    const ODM::DbApplicationRefC first = apps.GetElement();
    EXPECT_EQ(first.GetVersion(), 0x60008u);
    EXPECT_TRUE(first.HasResults());
    ODM::DbGenericResultIteratorC results;
    ASSERT_TRUE(ODM::DbGenericResultQueryC(first).Run(ODM::DbResultTypeFilterC("QUIlletPosInfo"), results));
    std::vector<long long> found;
    for (; results.Not_done(); results.Next()) {
        found.push_back(results.GetElement().Get()->GetId());
    }
    EXPECT_EQ(found, posInfos);
    EXPECT_FALSE(ODM::DbGenericResultQueryC(first).Run(ODM::DbResultTypeFilterC("QUIlletPoint_B"), results));

    apps.Next();
    EXPECT_EQ(apps.GetElement().GetVersion(), 0x50000u);
    EXPECT_FALSE(apps.GetElement().HasResults());
    EXPECT_FALSE(ODM::DbApplicationQueryC(db).Run(ODM::DbApplicationFilterC(16000, 0), apps));
    // An application made by name is no instance of a job yet.
    EXPECT_EQ(errorOf([&] { scan.HasResults(); }).GetCode(), ODM::DB_ERROR_NULL_REFERENCE);
}

} // namespace
