/*
 * Checks the three listings built for display: the jobs of the data directory, the points of a
 * job, and its generic results. Each test stores records through the object interface, calls one
 * listing and compares the plain entries it returns. What matters is the order of the entries and
 * what an entry holds when a part is missing, such as a coordinate or a linked point.
 */
#include "JobTest.h"

#include "PltJobLists.h"

namespace {

class ListsTest : public PLT::test::JobTest {};

TEST_F(ListsTest, JobsOfTheDataDirectoryByNameWithTheActiveOnesMarked) {
    EXPECT_TRUE(PLT::listJobs().empty());
    writeConfig(R"({"jobs": {"measurement": "Scan", "control": "Fix"}})");
    job("Scan");
    job("Fix");
    // Created last but expected first: the list is sorted by name, not by age. It is neither of
    // the configured jobs, so it carries no mark.
    job("Archiv");
    writeFile("jobs/notes.txt", "x");
    const std::vector<PLT::JobListEntry> jobs = PLT::listJobs();
    ASSERT_EQ(jobs.size(), 3u); // the -wal and -shm files and other files are not jobs
    EXPECT_EQ(jobs[0].name, "Archiv");
    EXPECT_FALSE(jobs[0].measurement || jobs[0].control);
    EXPECT_EQ(jobs[1].name, "Fix");
    EXPECT_TRUE(jobs[1].control);
    EXPECT_EQ(jobs[2].name, "Scan");
    EXPECT_TRUE(jobs[2].measurement);
}

TEST_F(ListsTest, PointsOfAJobWithTheirCoordinatesInCreationOrder) {
    ODM::DbDatabaseC* db = job();
    addPoint(db, L"B", 10.5, 20.25, 3.125, 1);
    // A point without name or technical point still gets an entry, in its place between the two
    // others.
    ODM::DbPointRefC bare = ODM::DbPointRefC::Create(db);
    const ODM::DbPointRefC a = addPoint(db, L"A", 1, 2, 3, 3);
    // A second technical point for "A": the list shows its 4 and class 2 in place of the first
    // one's 1 and class 3, and the point keeps its one entry and its position.
    ODM::DbTechnicalPointRefC newer = ODM::DbTechnicalPointRefC::Create(db);
    newer.LinkPoint(a);
    newer.SetTimeStamp(1583399223000);
    newer.StoreObservation(coordinate(4, 5, 6, 2));

    const std::vector<PLT::PointListEntry> points = PLT::listJobPoints(db);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].name, StringC(L"B"));
    EXPECT_TRUE(points[0].hasCoordinate);
    EXPECT_EQ(points[0].east, 10.5);
    EXPECT_EQ(points[0].north, 20.25);
    EXPECT_EQ(points[0].height, 3.125);
    EXPECT_EQ(points[0].pointClass, 1);
    EXPECT_TRUE(points[1].point.SameRecord(bare));
    EXPECT_FALSE(points[1].hasCoordinate);
    EXPECT_TRUE(points[1].name.IsEmpty());
    EXPECT_EQ(points[2].east, 4.0);
    EXPECT_EQ(points[2].pointClass, 2);
    EXPECT_EQ(points[2].timeStamp, 1583399223000);
}

TEST_F(ListsTest, GenericResultsWithTheirAttributesInKeyOrder) {
    ODM::DbDatabaseC* db = job();
    const ODM::DbPointRefC point = addPoint(db, L"ZEP_1_1_1", 1, 2, 3);
    ODM::DbGenericResultC* result = ODM::DbGenericResultC::Create(db);
    result->LinkTechnicalPoint(point.GetTechnicalPoint());
    result->SetTypeName("QUIlletPoint_B");
    ODM::DbVariantC value;
    // The quotes have to be escaped in the JSON, while the umlaut is kept as it is.
    value.SetText(StringC(L"Ü \"quoted\""));
    result->WriteAttribute("Comment", value);
    value.SetShort(2);
    result->WriteAttribute("CorrType", value);
    value.SetBool(false);
    result->WriteAttribute("IsSingle", value);
    // Written after "IsSingle" but listed before it, because the attributes are sorted by key;
    // "CorrType" precedes "CorrVal" as T comes before V.
    value.SetDouble(0.5);
    result->WriteAttribute("CorrVal", value);
    // This result has no linked point and no attributes, which gives an empty point name and "{}"
    // rather than an empty text.
    namedResult(db, "ORXQuilletJobMaxPosInfo", L"ORX_MPNI");

    const std::vector<PLT::ResultListEntry> results = PLT::listGenericResults(db);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].typeName, "QUIlletPoint_B");
    EXPECT_EQ(results[0].pointName, StringC(L"ZEP_1_1_1"));
    EXPECT_EQ(results[0].attributesJson,
              R"({"Comment":"Ü \"quoted\"","CorrType":2,"CorrVal":0.5,"IsSingle":false})");
    EXPECT_EQ(results[1].typeName, "ORXQuilletJobMaxPosInfo");
    EXPECT_EQ(results[1].attachmentName, "ORX_MPNI");
    EXPECT_TRUE(results[1].pointName.IsEmpty());
    EXPECT_EQ(results[1].attributesJson, "{}");
}

} // namespace
