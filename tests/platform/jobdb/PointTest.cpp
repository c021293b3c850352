/*
 * Checks points and the technical points linked to them: what is stored reads back unchanged, the
 * newest suitable record wins, and unusable references raise instead of writing. A point holds the
 * name, its technical points hold observations and further fields, and a link joins the two. Reads
 * that must prove storage go through a closed and reopened job. The last test needs no job; it
 * fills a station observation field by field, where the order and kind of the calls decide whether
 * the record is complete.
 */
#include "JobTest.h"

#include <cmath>
#include <limits>

namespace {

using ODM::DbPointRefC;
using ODM::DbTechnicalPointRefC;

class PointTest : public PLT::test::JobTest {
protected:
    // The first point of that name in a freshly opened job.
    static DbPointRefC reopenedPoint(const wchar_t* name) {
        // Closing forces the read to come from the file. It also invalidates references the caller
        // still holds, so they must not be used after this call.
        PLT::JobDatabases::closeAll();
        ODM::DbFilterSetC filters(0);
        filters.Add(ODM::DbPointNameFilterC(StringC(name), 0));
        ODM::DbPointIteratorC it;
        ODM::DbPointQueryC(job(), 1).Run(filters, ODM::DbQueryOptionC(1, 0), it, 0);
        return it.GetElement();
    }
};

// The reference point of the simplified station setup, filled as the setup stores it.
TPI::ObservationC setupObservation(double east, double north, double height) {
    TPI::ObservationC o;
    o.SetHeader(15, 140, 140, 10);
    o.SetNorth(north);
    o.SetEast(east);
    o.SetHeight(height);
    o.SetClass(3);
    o.SetSubClass(1);
    o.SetSource(2);
    o.SetRecordFlag(1);
    o.SetQualityPair(0, 0);
    o.SetQualityValues({0, 0, 0, 0, 0, 0});
    o.SetQualityCode(4);
    return o;
}

TEST_F(PointTest, ObservationRecordReadsBackFieldByField) {
    // The setup's values, and one with a distinct value in every field so that no two can swap unseen.
    TPI::ObservationC distinct = setupObservation(2600123.4567891, 1200987.6543219, -0.1 - 0.2);
    // From here on the values shared with the set-up's record are replaced, field by field.
    distinct.SetKind(3, 1, 2);
    distinct.SetFormat(15, 11);
    distinct.SetHeader(16, 141, 142, 17);
    distinct.SetSubClass(5);
    distinct.SetSource(6);
    distinct.SetRecordFlag(7);
    distinct.SetQualityPair(0.25, -0.5);
    // 0.1 + 0.2 is 0.30000000000000004 as a double, not the double nearest to 0.3, so storage that
    // rounds to fewer digits would fail the exact comparison. The height uses the same trick with
    // a negative sign.
    distinct.SetQualityValues({1.5, 2, 3, 4, 5, 0.1 + 0.2});
    distinct.SetQualityCode(9);
    const std::pair<const wchar_t*, TPI::ObservationC> cases[] = {{L"Setup", setupObservation(1.0, 2.0, 3.0)},
                                                                  {L"Distinct", distinct}};
    for (const auto& [name, written] : cases) {
        SCOPED_TRACE(PLT::NarrowUtf8(name));
        // Fetched anew in each round, because reopenedPoint closed the job at the end of the round
        // before.
        DbPointRefC point = DbPointRefC::Create(job());
        point.SetName(StringC(name));
        DbTechnicalPointRefC technicalPoint = DbTechnicalPointRefC::Create(job());
        technicalPoint.LinkPoint(point);
        technicalPoint.StoreObservation(written);

        const TPI::ObservationC read = reopenedPoint(name).GetTechnicalPoint().GetObservation();
        EXPECT_EQ(read.GetHeader(), written.GetHeader());
        EXPECT_EQ(read.GetKind(), written.GetKind());
        EXPECT_EQ(read.GetFormat(), written.GetFormat());
        EXPECT_EQ(read.GetNorth(), written.GetNorth());
        EXPECT_EQ(read.GetEast(), written.GetEast());
        EXPECT_EQ(read.GetHeight(), written.GetHeight());
        EXPECT_EQ(read.GetClass(), written.GetClass());
        EXPECT_EQ(read.GetSubClass(), written.GetSubClass());
        EXPECT_EQ(read.GetSource(), written.GetSource());
        EXPECT_EQ(read.GetRecordFlag(), written.GetRecordFlag());
        EXPECT_EQ(read.GetQualityPair(), written.GetQualityPair());
        EXPECT_EQ(read.GetQualityValues(), written.GetQualityValues());
        EXPECT_EQ(read.GetQualityCode(), written.GetQualityCode());
        // The single comparisons above name the field that differs; this one also covers the
        // record's own equality.
        EXPECT_EQ(read, written);
    }
}

TEST_F(PointTest, CoordinateObservationIsTheNewestTechnicalPointsHoldingOne) {
    ODM::DbDatabaseC* db = job();
    DbPointRefC point = addPoint(db, L"FP7", 1, 1, 1);
    DbTechnicalPointRefC second = DbTechnicalPointRefC::Create(db);
    second.LinkPoint(point);
    second.StoreObservation(coordinate(2, 2, 2, 2));
    // Linked last and holding an observation without a coordinate. It is the point's newest
    // technical point, yet the search for a coordinate passes over it and finds the second one
    // with 2.0.
    DbTechnicalPointRefC withoutCoordinate = DbTechnicalPointRefC::Create(db);
    withoutCoordinate.LinkPoint(point);
    withoutCoordinate.StoreObservation(TPI::ObservationC());

    EXPECT_EQ(point.GetCoordinateObservation().GetEast(), 2.0);
    EXPECT_EQ(point.GetCoordinateObservation().GetClass(), 2);
    EXPECT_TRUE(point.GetTechnicalPoint().SameRecord(withoutCoordinate));

    // Having no technical point is a null answer, but asking such a point for its coordinate is an
    // error, so callers test HasCoordinate first.
    DbPointRefC bare = DbPointRefC::Create(db);
    EXPECT_FALSE(bare.HasName());
    EXPECT_FALSE(bare.HasCoordinate());
    EXPECT_TRUE(bare.GetTechnicalPoint().IsNull());
    const ODM::DbErrorC error = errorOf([&] { bare.GetCoordinateObservation(); });
    EXPECT_EQ(error.GetCode(), ODM::DB_ERROR_NO_COORDINATE);
    EXPECT_STREQ(error.GetText(), "no coordinate");
}

TEST_F(PointTest, TechnicalPointKeepsItsFields) {
    ODM::DbDatabaseC* db = job();
    DbPointRefC point = DbPointRefC::Create(db);
    DbTechnicalPointRefC technicalPoint = DbTechnicalPointRefC::Create(db);
    EXPECT_TRUE(technicalPoint.GetPoint().IsNull());
    EXPECT_FALSE(technicalPoint.HasObservation());
    // A technical point exists before it has an observation; reading one then raises rather than
    // giving an empty record.
    EXPECT_EQ(errorOf([&] { technicalPoint.GetObservation(); }).GetCode(), ODM::DB_ERROR_NOT_FOUND);
    technicalPoint.LinkPoint(point);
    technicalPoint.SetClassCode(25);
    // Larger than 32 bits can hold, so a narrowing on the way to storage would show.
    technicalPoint.SetTimeStamp(1583399223000);
    // The first argument is the index, the second the value. The zero is set explicitly, and the
    // different value at index 1 shows that the two slots are kept apart.
    technicalPoint.SetValues(0, 0);
    technicalPoint.SetValues(1, 7);
    technicalPoint.SetApplication(ODM::DbApplicationRefC("ORXApplications", 2, 15000, 0x60008));

    EXPECT_TRUE(technicalPoint.GetPoint().SameRecord(point));
    EXPECT_EQ(technicalPoint.GetClassCode(), 25);
    EXPECT_EQ(technicalPoint.GetTimeStamp(), 1583399223000);
    EXPECT_EQ(technicalPoint.GetValue(0), 0);
    EXPECT_EQ(technicalPoint.GetValue(1), 7);
    EXPECT_EQ(technicalPoint.GetApplication().GetNumber(), 15000);
    // Valid indexes are 0 and 1; 2 is refused with the conversion error.
    EXPECT_EQ(errorOf([&] { technicalPoint.SetValues(2, 0); }).GetCode(), ODM::DB_ERROR_CONVERSION);
    // Storing a null application clears the one set before.
    technicalPoint.SetApplication(ODM::DbApplicationRefC());
    EXPECT_TRUE(technicalPoint.GetApplication().IsNull());
}

TEST_F(PointTest, NullAndReleasedReferencesRaiseAndNeverWrite) {
    ODM::DbDatabaseC* db = job();
    DbPointRefC point = addPoint(db, L"P", 1, 2, 3);
    DbTechnicalPointRefC technicalPoint = point.GetTechnicalPoint();
    ODM::DbGenericResultC* result = ODM::DbGenericResultC::Create(db);
    // A copy is released, not the original: "point" stays usable and serves below as the valid
    // partner in a link.
    DbPointRefC released = point;
    released.Release();
    DbTechnicalPointRefC releasedTechnicalPoint = technicalPoint;
    releasedTechnicalPoint.Release();
    const DbPointRefC nullPoint;
    const DbTechnicalPointRefC nullTechnicalPoint;
    ODM::DbGenericResultRefC nullResult;
    ODM::DbApplicationRefC nullApplication;
    // Taken after the set-up, so that a record written by one of the failing calls changes the
    // count.
    const long long before = records();

    const std::pair<const char*, std::function<void()>> calls[] = {
        {"SetName", [&] { released.SetName(StringC(L"X")); }},
        {"GetName", [&] { nullPoint.GetName(); }},
        {"GetCoordinateObservation", [&] { nullPoint.GetCoordinateObservation(); }},
        {"SetClassCode", [&] { releasedTechnicalPoint.SetClassCode(25); }},
        {"StoreObservation", [&] { releasedTechnicalPoint.StoreObservation(coordinate(1, 1, 1, 1)); }},
        {"LinkPoint of null", [&] { technicalPoint.LinkPoint(released); }},
        {"LinkPoint on null", [&] { releasedTechnicalPoint.LinkPoint(point); }},
        {"LinkTechnicalPoint", [&] { result->LinkTechnicalPoint(nullTechnicalPoint); }},
        {"Get", [&] { nullResult.Get(); }},
        {"GetName of application", [&] { nullApplication.GetName(); }},
        {"Create", [] { DbPointRefC::Create(nullptr); }},
        {"Create result", [] { ODM::DbGenericResultC::Create(nullptr); }},
        {"Create attachment", [] { ODM::DbJobAttachmentC::Create(nullptr); }},
        {"Begin", [] { ODM::DbTransactionC(nullptr).Begin(1, 0); }},
        {"Run",
         [] {
             ODM::DbPointIteratorC it;
             ODM::DbPointQueryC(nullptr, 1).Run(it, 0);
         }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        // Default-built references, released ones and null databases all end in the same error
        // code.
        EXPECT_EQ(errorOf(call).GetCode(), ODM::DB_ERROR_NULL_REFERENCE);
    }
    EXPECT_TRUE(released.IsNull());
    EXPECT_TRUE(nullApplication.IsNull());
    EXPECT_EQ(records(), before);
    // The refused links must not have loosened or replaced the existing one.
    EXPECT_TRUE(technicalPoint.GetPoint().SameRecord(point));
}

TEST_F(PointTest, ReferencesIntoAClosedJobRaise) {
    DbPointRefC point = addPoint(job(), L"P", 1, 2, 3);
    ODM::DbGenericResultRefC result = ODM::DbGenericResultC::Create(job());
    PLT::JobDatabases::close(kJob);
    EXPECT_EQ(errorOf([&] { point.GetName(); }).GetCode(), ODM::DB_ERROR_CLOSED);
    EXPECT_EQ(errorOf([&] { result.Get(); }).GetCode(), ODM::DB_ERROR_CLOSED);
    // A reference into a closed job is not null: it raises a different error, so a null test does
    // not tell whether it can still be used.
    EXPECT_FALSE(point.IsNull());
}

TEST_F(PointTest, StationObservationTakesItsSeventeenFieldsInOrder) {
    TPI::StationObservationC station;
    // Fields are numbered from 1 in the order of the calls, so each line's position matters as
    // much as its value.
    station.AppendInt(1);
    station.AppendInt(0);
    station.AppendInt(3);
    station.AppendInt(0);
    station.AppendText(StringC(L"Circular prism"));
    station.AppendDouble(-0.0344);
    station.AppendInt(0);
    station.AppendInt(0);
    station.AppendInt(0);
    // Nine fields are in and the horizontal value is field 11, so it reads as NaN rather than as a
    // plausible 0.
    EXPECT_TRUE(std::isnan(station.GetHz()));
    station.AppendDateTime(1583399223000);
    station.AppendDouble(1.25);
    station.AppendBool(false);
    station.AppendDouble(M_PI / 2);
    station.AppendBool(false);
    station.AppendInt(0);
    station.AppendInt(0);
    // Sixteen fields so far; the next one completes the record.
    EXPECT_FALSE(station.IsComplete());
    station.AppendInt(0);
    EXPECT_TRUE(station.IsComplete());
    EXPECT_EQ(station.GetHz(), 1.25);
    EXPECT_EQ(station.GetText(5), StringC(L"Circular prism"));
    EXPECT_EQ(station.GetDateTime(10), 1583399223000);
    EXPECT_EQ(station.GetDouble(13), M_PI / 2);
    EXPECT_EQ(station.GetDouble(6), -0.0344);
    EXPECT_EQ(station.GetInt(3), 3);
    // An eighteenth field makes the record incomplete again: the count has to match exactly, not
    // just be reached.
    station.AppendInt(0);
    EXPECT_FALSE(station.IsComplete());

    // A field of the wrong kind makes the record incomplete.
    TPI::StationObservationC wrong;
    // Exactly the required number of fields is appended, so the count is right and the kinds alone
    // can make the record incomplete. Field 10 takes a date and time above and gets a double here.
    for (int field = 1; field <= TPI::StationObservationC::FIELD_COUNT; ++field) {
        if (field == 10) {
            wrong.AppendDouble(0);
        } else {
            wrong.AppendInt(0);
        }
    }
    EXPECT_FALSE(wrong.IsComplete());
}

} // namespace
