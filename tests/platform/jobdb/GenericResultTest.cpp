/*
 * Checks the stored result records of a job: their typed attributes, their links, how long
 * references stay valid, and the accessor classes built on top. Values travel in a variant that
 * carries its type, and a write outside an explicit transaction is stored as well. Several tests
 * check the row counts next to the values, because replacing, sharing and rolling back show there.
 * A result object can outlive its record after a rollback; its calls then raise a not-found error.
 */
#include "JobTest.h"

#include "PltJournal.h"

#include <gmock/gmock.h>

namespace {

using ODM::DbGenericResultC;
using ODM::DbVariantC;

class GenericResultTest : public PLT::test::JobTest {
protected:
    static DbVariantC number(int n) {
        DbVariantC value;
        value.SetInt(n);
        return value;
    }
    static DbVariantC text(const wchar_t* t) {
        DbVariantC value;
        value.SetText(StringC(t));
        return value;
    }
};

TEST_F(GenericResultTest, WritingAKeyAgainReplacesItAndAnAbsentKeyIsNotFound) {
    DbGenericResultC* result = namedResult(job(), "Record");
    result->WriteAttribute("PosNumber", number(7));
    {
        ODM::DbTransactionC transaction(job());
        transaction.Begin(1, 0);
        result->WriteAttribute("PosNumber", number(12));
        result->WriteAttribute("Comment", text(L"Ulme"));
        transaction.Commit();
    }
    result->WriteAttribute("Comment", number(3)); // a new type replaces the old one too
    // Closes the databases so that the reads below come from the stored job and not from objects
    // kept in memory. The old result pointer is not used after this.
    PLT::JobDatabases::closeAll();

    DbGenericResultC* reread = namedResult(job(), "Record");
    DbVariantC value;
    ASSERT_TRUE(reread->ReadAttribute("PosNumber", value));
    EXPECT_EQ(value.GetInt(), 12);
    ASSERT_TRUE(reread->ReadAttribute("Comment", value));
    EXPECT_EQ(value, number(3));
    // Four writes leave two rows, since a key written again replaces its row even when the type
    // changes from text to number.
    EXPECT_EQ(rows("attributes"), 2);

    // Gives the variant a value first, to show that a failed read empties it and does not leave
    // the old content behind.
    value.SetDouble(1.5);
    EXPECT_FALSE(reread->ReadAttribute("posnumber", value)); // keys compare exactly
    EXPECT_TRUE(value.IsEmpty());
    // An empty variant has no type to store, so writing it raises a conversion error.
    EXPECT_EQ(errorOf([&] { reread->WriteAttribute("Empty", DbVariantC()); }).GetCode(),
              ODM::DB_ERROR_CONVERSION);
}

TEST_F(GenericResultTest, KeepsLinkTypeNameApplicationAndTimeStamp) {
    ODM::DbDatabaseC* db = job();
    const ODM::DbPointRefC point = addPoint(db, L"ZEP_12_1_1", 1, 2, 3);
    const ODM::DbTechnicalPointRefC technicalPoint = point.GetTechnicalPoint();
    const ODM::DbApplicationRefC application("ORXApplications", 2, 15000, 0x60008);

    DbGenericResultC* first = DbGenericResultC::Create(db);
    first->LinkTechnicalPoint(technicalPoint);
    first->SetTypeName("QUIlletPoint_B");
    first->SetApplication(application);
    first->SetTimeStamp(1583399223000);
    DbGenericResultC* second = DbGenericResultC::Create(db);
    second->SetApplication(application);

    EXPECT_STREQ(first->GetTypeName(), "QUIlletPoint_B");
    EXPECT_TRUE(first->GetTechnicalPoint().SameRecord(technicalPoint));
    EXPECT_EQ(first->GetTechnicalPoint().GetPoint().GetName(), StringC(L"ZEP_12_1_1"));
    EXPECT_EQ(first->GetTimeStamp(), 1583399223000);
    const ODM::DbApplicationRefC stored = first->GetApplication();
    EXPECT_EQ(stored.GetName(), StringC(L"ORXApplications"));
    EXPECT_EQ(stored.GetKind(), 2);
    EXPECT_EQ(stored.GetNumber(), 15000);
    EXPECT_EQ(stored.GetVersion(), 0x60008u);
    EXPECT_EQ(rows("applications"), 1); // entered once, shared by both results
    // What was not set reads back as a null reference or as an empty text, not as an error.
    EXPECT_TRUE(second->GetTechnicalPoint().IsNull());
    EXPECT_STREQ(second->GetTypeName(), "");
    // Assigning a default-made reference takes the link away again.
    second->SetApplication(ODM::DbApplicationRefC());
    EXPECT_TRUE(second->GetApplication().IsNull());
}

TEST_F(GenericResultTest, ReferenceStaysValidAcrossTransactions) {
    ODM::DbDatabaseC* db = job();
    // Declared outside both blocks, so the reference lives on after the transaction that created
    // its record has ended, and the second transaction writes through it.
    ODM::DbGenericResultRefC last;
    {
        ODM::DbTransactionC transaction(db);
        transaction.Begin(1, 0);
        DbGenericResultC* result = DbGenericResultC::Create(db);
        result->WriteAttribute("Comment", text(L""));
        transaction.Commit();
        last = result;
    }
    {
        ODM::DbTransactionC transaction(db);
        transaction.Begin(1, 0);
        last.Get()->WriteAttribute("Comment", text(L"Nachtrag"));
        transaction.Commit();
    }
    // Reads the table by SQL, past the result objects, so the second transaction's text must
    // really be in the database.
    EXPECT_EQ(PLT::JobDatabases::inspect(kJob, "SELECT tval FROM attributes")[0][0], "Nachtrag");
}

TEST_F(GenericResultTest, ResultOfARolledBackTransactionIsGoneAndItsIdIsNotReused) {
    ODM::DbDatabaseC* db = job();
    DbGenericResultC* lost = nullptr;
    {
        ODM::DbTransactionC transaction(db);
        transaction.Begin(1, 0);
        // The block ends without a Commit, so the transaction's destructor rolls back. The record
        // is gone, but the object can still be called, and reading as well as writing must raise.
        lost = DbGenericResultC::Create(db);
    }
    EXPECT_EQ(errorOf([&] { lost->WriteAttribute("Comment", text(L"x")); }).GetCode(),
              ODM::DB_ERROR_NOT_FOUND);
    EXPECT_EQ(errorOf([&] { lost->SetTypeName("QUIlletPosInfo"); }).GetCode(), ODM::DB_ERROR_NOT_FOUND);
    DbVariantC value;
    EXPECT_EQ(errorOf([&] { lost->ReadAttribute("Comment", value); }).GetCode(), ODM::DB_ERROR_NOT_FOUND);

    DbGenericResultC* next = DbGenericResultC::Create(db);
    EXPECT_NE(next, lost);
    // An id that was rolled back is not given out again; otherwise the stale object would suddenly
    // stand for the new record.
    EXPECT_GT(next->GetId(), lost->GetId());
    EXPECT_EQ(rows("generic_results"), 1);
    EXPECT_EQ(rows("attributes"), 0);
}

// A typed accessor as the application derives them.
class CommentAccessor : public ODM::DbGenericResultAccessorC {
public:
    explicit CommentAccessor(DbGenericResultC* result) : ODM::DbGenericResultAccessorC(result) {}
    const char* GetAccessorName() const override { return "CommentAccessor"; }
    void setComment(const wchar_t* comment) {
        DbVariantC value;
        value.SetText(StringC(comment));
        // GetWritableResult raises a null-reference error when no result is held, so no check is
        // needed here.
        GetWritableResult()->WriteAttribute("Comment", value);
    }
    StringC getComment() const {
        DbVariantC value;
        // A missing attribute gives an empty string, while a missing result raises inside
        // ReadAttribute. Callers cannot tell an absent comment from an empty one.
        return ReadAttribute("Comment", value) ? value.GetText() : StringC();
    }
};

TEST_F(GenericResultTest, AccessorWorksOnTheResultItHolds) {
    ODM::DbDatabaseC* db = job();
    // Without a result, the queries answer false or null, but reading and writing raise.
    CommentAccessor accessor(nullptr);
    EXPECT_FALSE(accessor.HasResult());
    EXPECT_FALSE(accessor.CheckResult());
    EXPECT_EQ(accessor.GetResult(), nullptr);
    EXPECT_EQ(errorOf([&] { accessor.setComment(L"x"); }).GetCode(), ODM::DB_ERROR_NULL_REFERENCE);
    EXPECT_EQ(errorOf([&] { accessor.getComment(); }).GetCode(), ODM::DB_ERROR_NULL_REFERENCE);

    DbGenericResultC* result = DbGenericResultC::Create(db);
    accessor.Attach(result);
    accessor.setComment(L"Ortsbrust");
    EXPECT_TRUE(accessor.HasResult());
    EXPECT_TRUE(accessor.CheckResult());
    EXPECT_EQ(accessor.GetResult(), result);

    // The copy holds the same result as its source but follows its own pointer: when the source is
    // attached elsewhere at the end, the copy still gives the first result.
    const CommentAccessor copy = accessor;
    EXPECT_EQ(copy.getComment(), StringC(L"Ortsbrust"));
    // Calls through the base class to show that the name is virtual; the base class itself answers
    // with its own name.
    const ODM::DbGenericResultAccessorC& base = copy;
    EXPECT_STREQ(base.GetAccessorName(), "CommentAccessor");
    EXPECT_STREQ(ODM::DbGenericResultAccessorC(nullptr).GetAccessorName(), "DbGenericResultAccessor");
    EXPECT_STREQ(static_cast<const API::BaseC&>(copy).GetInterfaceName(), "API::BaseC");

    // Results of job attachments attach through their own call, which refuses others.
    EXPECT_EQ(errorOf([&] { accessor.AttachAttachmentResult(result); }).GetCode(), ODM::DB_ERROR_NOT_FOUND);
    // The extra name makes this a result that belongs to a job attachment, the kind that
    // AttachAttachmentResult accepts; the plain result above was refused.
    DbGenericResultC* cached = namedResult(db, "ORXQuilletJobMaxPosInfo", L"ORX_MPNI");
    accessor.AttachAttachmentResult(cached);
    EXPECT_EQ(accessor.GetResult(), cached);
    EXPECT_EQ(copy.GetResult(), result);
}

} // namespace
