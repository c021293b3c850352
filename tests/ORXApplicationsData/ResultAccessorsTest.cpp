// The typed accessors of the scan's records: keys, value types, defaults, initDefaults, names.

#include "DbAccessTest.h"

#include <functional>
#include <map>

using namespace ORXApplicationsData;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Accessors attached to m_result write into one attribute store, so they see each other's values
// wherever two of them use the same key. The helpers below go past the accessors to the raw
// attribute, because a getter alone cannot show under which key or type its setter stored the
// value.
class ResultAccessorsTest : public dbaccess_test::DbAccessTest {
protected:
    // This override replaces the base's SetUp, so the base has to be called by name, and before
    // job() is asked for.
    void SetUp() override {
        DbAccessTest::SetUp();
        m_result = ODM::DbGenericResultC::Create(job());
    }

    // The value type under which the key is stored; 0 when absent.
    int typeOf(const char* key) const {
        // The type is taken from the stored variant itself, so a value that a getter would convert
        // on reading still shows its own type here.
        ODM::DbVariantC value;
        return m_result->ReadAttribute(key, value) ? value.GetType() : 0;
    }

    // The stored keys and value types of the result.
    std::map<std::string, int> storedTypes(const std::vector<const char*>& keys) const {
        std::map<std::string, int> types;
        for (const char* key : keys) {
            // An absent key gets an entry too, with type 0, so a missing attribute fails the map
            // comparison under its own name. The map sorts its keys, so the order in which a test
            // lists them does not matter.
            types[key] = typeOf(key);
        }
        return types;
    }

    // Writes a variant as it is, which lets a test put a type under a key that the accessor's own
    // setter would not store there.
    void store(const char* key, const ODM::DbVariantC& value) { m_result->WriteAttribute(key, value); }

    // The fixture does not delete this pointer. A test may point it at another result, and typeOf,
    // storedTypes and store then work on that one.
    ODM::DbGenericResultC* m_result = nullptr;
};

// Held as int so that they compare directly with typeOf's answer, where 0 stands for an absent
// key.
constexpr int kShort = ODM::DbVariantC::TYPE_SHORT;
constexpr int kInt = ODM::DbVariantC::TYPE_INT;
constexpr int kDouble = ODM::DbVariantC::TYPE_DOUBLE;
constexpr int kText = ODM::DbVariantC::TYPE_TEXT;
constexpr int kBool = ODM::DbVariantC::TYPE_BOOL;

TEST_F(ResultAccessorsTest, HighestPositionAndPositionInfoReadBackUnderTheirKeysAndTypes) {
    // Made on null and attached afterwards. Passing a result to the constructor records an
    // assertion, as AnAccessorMadeOnAResultIsReportedAndStillHoldsIt shows.
    CQuilletJobMaxPosInfoAccessor highest(nullptr);
    highest.Attach(m_result);
    highest.setMaxPosNumber(12);
    EXPECT_EQ(highest.getMaxPosNumber(), 12);
    // The round trip above would also succeed if setter and getter shared a wrong key, so the raw
    // attribute is checked as well.
    EXPECT_EQ(typeOf("MaxPosNumber"), kInt);

    CQuilletApplResPosInfoAccessor info(nullptr);
    info.Attach(m_result);
    // The number, the non-empty texts and the true flag all differ from what an absent field reads
    // (-1, empty, false), so a setter that stores nothing is noticed.
    info.setPosNumber(7);
    info.setPosMethod(StringC(L"No_Positioning"));
    info.setComment(StringC(L"Ulme Süd"));
    info.setMeasMethod(StringC(L"Vertical_Profile"));
    info.setSurveyor(StringC(L"KM"));
    info.setIsPattern(true);
    EXPECT_EQ(info.getPosNumber(), 7);
    EXPECT_EQ(info.getPosMethod(), StringC(L"No_Positioning"));
    EXPECT_EQ(info.getComment(), StringC(L"Ulme Süd"));
    EXPECT_EQ(info.getMeasMethod(), StringC(L"Vertical_Profile"));
    EXPECT_EQ(info.getSurveyor(), StringC(L"KM"));
    EXPECT_TRUE(info.getIsPattern());
    EXPECT_EQ(storedTypes({"PosNumber", "PosMethod", "Comment", "MeasMethod", "Surveyor", "IsPattern"}),
              (std::map<std::string, int>{{"PosNumber", kInt},
                                          {"PosMethod", kText},
                                          {"Comment", kText},
                                          {"MeasMethod", kText},
                                          {"Surveyor", kText},
                                          {"IsPattern", kBool}}));
    // A later write of a key replaces the value.
    info.setPosNumber(8);
    EXPECT_EQ(info.getPosNumber(), 8);
}

TEST_F(ResultAccessorsTest, PositionXYReadsBackUnderItsKeysAsDoubles) {
    CQuilletApplResPosXYAccessor xy(nullptr);
    xy.Attach(m_result);
    xy.set2Axis(true);
    xy.setPosNr(3);
    xy.setSightDirection(StringC(L"Against"));
    // Each setter is paired with its key. The index also ties an entry to the getter at the same
    // place in the read list below, so a new field has to go into both lists at the same position.
    // The lambdas hold xy by reference and use the result it is attached to.
    const std::vector<std::pair<std::function<void(double)>, const char*>> setters = {
        {[&](double v) { xy.setStationing(v); }, "Stationing"},
        {[&](double v) { xy.setX1(v); }, "X1"},
        {[&](double v) { xy.setY1(v); }, "Y1"},
        {[&](double v) { xy.setSlp1(v); }, "Slope1"},
        {[&](double v) { xy.setX2(v); }, "X2"},
        {[&](double v) { xy.setY2(v); }, "Y2"},
        {[&](double v) { xy.setSlp2(v); }, "Slope2"},
        {[&](double v) { xy.setBaseHz(v); }, "BaseHz"},
        {[&](double v) { xy.setLongSlp(v); }, "LongSlp"},
    };
    for (std::size_t i = 0; i < setters.size(); ++i) {
        // Every field gets its own value, from 100.125 for Stationing up to 108.125 for LongSlp,
        // so two fields stored under each other's key would be noticed. The fraction .125 is 1/8,
        // which a double holds exactly, so the values can be compared without a tolerance.
        setters[i].first(100.125 + static_cast<double>(i));
    }
    EXPECT_TRUE(xy.get2Axis());
    EXPECT_EQ(xy.getPosNr(), 3);
    EXPECT_EQ(xy.getSightDirection(), StringC(L"Against"));
    // Same order as the setters above. All getters run after the last setter, so a later write
    // that overwrote an earlier field would show.
    const std::vector<double> read = {xy.getStationing(), xy.getX1(),     xy.getY1(),
                                      xy.getSlp1(),       xy.getX2(),     xy.getY2(),
                                      xy.getSlp2(),       xy.getBaseHz(), xy.getLongSlp()};
    for (std::size_t i = 0; i < setters.size(); ++i) {
        SCOPED_TRACE(setters[i].second);
        EXPECT_EQ(read[i], 100.125 + static_cast<double>(i)); // stored exactly
        EXPECT_EQ(typeOf(setters[i].second), kDouble);
    }
    // The keys are the words, whatever the constants are called.
    EXPECT_EQ(typeOf("Is2Axis"), kBool);
    // This is also the key of CQuilletApplResPosInfoAccessor's position number. With both
    // accessors attached to one result, setPosNr and setPosNumber change the same value.
    EXPECT_EQ(typeOf("PosNumber"), kInt);
    EXPECT_EQ(typeOf("SightDirection"), kText);
}

TEST_F(ResultAccessorsTest, MeasurementInfoAndMeasuredPointReadBackUnderTheirKeysAndTypes) {
    CQuilletApplResMeasInfoAccessor info(nullptr);
    info.Attach(m_result);
    info.setMeasNumber(4);
    info.setComment(StringC(L"Firste"));
    EXPECT_EQ(info.getMeasNumber(), 4);
    EXPECT_EQ(info.getComment(), StringC(L"Firste"));
    EXPECT_EQ(typeOf("MeasNumber"), kInt);

    // The point gets a result of its own because both accessors store a text under "Comment". On a
    // shared result the "Firste" written above would already satisfy the type check for the
    // point's comment.
    ODM::DbGenericResultC* pointResult = ODM::DbGenericResultC::Create(job());
    CQuilletMeasPointResultsAccessor point(nullptr);
    point.Attach(pointResult);
    point.setMeasNumber(1);
    point.setPointNumber(17);
    point.setComment(StringC(L"Kalotte"));
    point.setIsSingle(true);
    point.setCorrType(TCorrection::Second);
    point.setCorrVal(0.25);
    EXPECT_EQ(point.getMeasNumber(), 1);
    EXPECT_EQ(point.getPointNumber(), 17);
    EXPECT_EQ(point.getComment(), StringC(L"Kalotte"));
    EXPECT_TRUE(point.getIsSingle());
    EXPECT_EQ(point.getCorrType(), TCorrection::Second);
    EXPECT_EQ(point.getCorrVal(), 0.25);
    // storedTypes looks at m_result, so it is turned to the point's result first. On the earlier
    // result "MeasNo" would be absent and give 0, since the measurement info uses the key
    // "MeasNumber".
    m_result = pointResult;
    EXPECT_EQ(storedTypes({"MeasNo", "PointNo", "Comment", "IsSingle", "CorrType", "CorrVal"}),
              (std::map<std::string, int>{{"MeasNo", kInt},
                                          {"PointNo", kInt},
                                          {"Comment", kText},
                                          {"IsSingle", kBool},
                                          {"CorrType", kShort},
                                          {"CorrVal", kDouble}}));
}

TEST_F(ResultAccessorsTest, AbsentFieldsReadTheirDefaults) {
    // All five accessors can share one result here, since nothing is stored and the keys they have
    // in common cannot interfere.
    CQuilletJobMaxPosInfoAccessor highest(nullptr);
    CQuilletApplResPosInfoAccessor info(nullptr);
    CQuilletApplResPosXYAccessor xy(nullptr);
    CQuilletApplResMeasInfoAccessor meas(nullptr);
    CQuilletMeasPointResultsAccessor point(nullptr);
    highest.Attach(m_result);
    info.Attach(m_result);
    xy.Attach(m_result);
    meas.Attach(m_result);
    point.Attach(m_result);

    // Position, measurement and point numbers read -1 when absent, which keeps a missing number
    // apart from a stored 0.
    EXPECT_EQ(highest.getMaxPosNumber(), -1);
    EXPECT_EQ(info.getPosNumber(), -1);
    // Absent words read empty, not as initDefaults' "Unknown".
    EXPECT_TRUE(info.getPosMethod().IsEmpty());
    EXPECT_TRUE(info.getComment().IsEmpty());
    EXPECT_TRUE(info.getMeasMethod().IsEmpty());
    EXPECT_TRUE(info.getSurveyor().IsEmpty());
    EXPECT_FALSE(info.getIsPattern());
    EXPECT_FALSE(xy.get2Axis());
    EXPECT_EQ(xy.getPosNr(), -1);
    EXPECT_TRUE(xy.getSightDirection().IsEmpty());
    for (double value : {xy.getStationing(), xy.getX1(), xy.getY1(), xy.getSlp1(), xy.getX2(), xy.getY2(),
                         xy.getSlp2(), xy.getBaseHz(), xy.getLongSlp()}) {
        EXPECT_EQ(value, 0.0);
    }
    EXPECT_EQ(meas.getMeasNumber(), -1);
    EXPECT_TRUE(meas.getComment().IsEmpty());
    EXPECT_EQ(point.getMeasNumber(), -1);
    EXPECT_EQ(point.getPointNumber(), -1);
    EXPECT_TRUE(point.getComment().IsEmpty());
    EXPECT_FALSE(point.getIsSingle());
    EXPECT_EQ(point.getCorrType(), TCorrection::None);
    // The one double here whose absent value is not 0. It also differs from initDefaults, which
    // stores 0 for CorrVal, so a record without the attribute reads differently from an
    // initialised one.
    EXPECT_EQ(point.getCorrVal(), -1.0);
    // Reading writes nothing.
    EXPECT_EQ(rows("attributes"), 0);
}

TEST_F(ResultAccessorsTest, NumbersOfAnotherTypeConvertToTheFieldsTypeAndTextsReadAsTheDefault) {
    // Makes a variant and fills it through the given setter in one expression, so that the case
    // table can hold finished values.
    const auto variant = [](auto set) {
        ODM::DbVariantC v;
        set(v);
        return v;
    };
    const auto integer = [&](int value) { return variant([value](ODM::DbVariantC& v) { v.SetInt(value); }); };
    const auto real = [&](double value) {
        return variant([value](ODM::DbVariantC& v) { v.SetDouble(value); });
    };
    const auto boolean = [&](bool value) {
        return variant([value](ODM::DbVariantC& v) { v.SetBool(value); });
    };
    const auto shortInt = [&](short value) {
        return variant([value](ODM::DbVariantC& v) { v.SetShort(value); });
    };
    // The text looks like a number on purpose: the cases expect -1 or 0 for it and not 12, so
    // texts are not parsed.
    const ODM::DbVariantC text = variant([](ODM::DbVariantC& v) { v.SetText(StringC(L"12")); });

    CQuilletMeasPointResultsAccessor point(nullptr);
    CQuilletApplResPosInfoAccessor info(nullptr);
    CQuilletApplResPosXYAccessor xy(nullptr);
    CQuilletJobMaxPosInfoAccessor highest(nullptr);
    point.Attach(m_result);
    info.Attach(m_result);
    xy.Attach(m_result);
    highest.Attach(m_result);
    // The answer is widened to double so that int, bool, enum and double getters share one column.
    // The ints and shorts used here fit a double exactly, so the comparison loses nothing.
    struct Case {
        const char* what;
        const char* key;
        ODM::DbVariantC stored;
        std::function<double()> read; // the getter's answer as a number
        double expected;
    };
    // The cut goes towards zero, so -4.75 becomes -4, where rounding down would give -5. Values
    // out of range are not wrapped: 70000 is above the short's 32767 and reads as None, and 3e9 is
    // above the int's 2147483647 and reads as -1.
    const std::vector<Case> cases = {
        {"an int where a double belongs", "CorrVal", integer(3), [&] { return point.getCorrVal(); }, 3.0},
        {"a short where a double belongs", "Stationing", shortInt(-7), [&] { return xy.getStationing(); },
         -7.0},
        {"a bool where a double belongs", "X1", boolean(true), [&] { return xy.getX1(); }, 1.0},
        {"a whole double where an int belongs", "PosNumber", real(12.0), [&] { return info.getPosNumber(); },
         12},
        {"a double is cut towards zero", "MeasNo", real(-4.75), [&] { return point.getMeasNumber(); }, -4},
        {"a short where an int belongs", "MaxPosNumber", shortInt(9),
         [&] { return highest.getMaxPosNumber(); }, 9},
        {"an int where a short belongs", "CorrType", integer(1), [&] { return point.getCorrType(); },
         TCorrection::Second},
        {"an int where a bool belongs", "IsPattern", integer(1), [&] { return info.getIsPattern(); }, 1},
        {"a zero double where a bool belongs", "IsSingle", real(0.0), [&] { return point.getIsSingle(); }, 0},
        // What does not convert reads as the default.
        {"a text where an int belongs", "PointNo", text, [&] { return point.getPointNumber(); }, -1},
        {"a text where a double belongs", "Y1", text, [&] { return xy.getY1(); }, 0.0},
        {"a text where a bool belongs", "Is2Axis", text, [&] { return xy.get2Axis(); }, 0},
        {"an int beyond a short", "CorrType", integer(70000), [&] { return point.getCorrType(); },
         TCorrection::None},
        {"a double beyond an int", "PosNumber", real(3e9), [&] { return info.getPosNumber(); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored just before the read because CorrType and PosNumber occur twice in the table.
        // Storing all cases first would leave only the last value of each.
        store(c.key, c.stored);
        EXPECT_EQ(c.read(), c.expected);
    }
    // A number where a text belongs is no text.
    store("Comment", integer(3));
    // The stored 3 is not turned into the text "3"; the getter answers as if the comment were
    // absent.
    EXPECT_TRUE(point.getComment().IsEmpty());
}

TEST_F(ResultAccessorsTest, InitDefaultsWritesTheRecordsValuesInOrder) {
    struct Case {
        const char* record;
        // Each lambda makes its own accessor type and attaches it, so one loop can run all five
        // records.
        std::function<void(ODM::DbGenericResultC*)> initDefaults;
        std::vector<std::string> writes;
    };
    // Builds the line expected from the journal: w("MaxPosNumber", "int(-1)") gives
    // DbGenericResultC::WriteAttribute("MaxPosNumber", int(-1)).
    auto w = [](const char* key, const char* value) {
        return std::string("DbGenericResultC::WriteAttribute(\"") + key + "\", " + value + ")";
    };
    // The lists give the order of the writes and not only their content. The position XY record,
    // for instance, writes BaseHz between Slope1 and X2, so sorting a list by hand would break its
    // case.
    const std::vector<Case> cases = {
        {"highest position",
         [](ODM::DbGenericResultC* r) {
             CQuilletJobMaxPosInfoAccessor a(nullptr);
             a.Attach(r);
             a.initDefaults();
         },
         {w("MaxPosNumber", "int(-1)")}},
        {"position info",
         [](ODM::DbGenericResultC* r) {
             CQuilletApplResPosInfoAccessor a(nullptr);
             a.Attach(r);
             a.initDefaults();
         },
         {w("PosNumber", "int(-1)"), w("PosMethod", "text(\"Unknown\")"), w("Comment", "text(\"\")"),
          w("MeasMethod", "text(\"Unknown\")"), w("Surveyor", "text(\"\")"), w("IsPattern", "bool(false)")}},
        {"position XY",
         [](ODM::DbGenericResultC* r) {
             CQuilletApplResPosXYAccessor a(nullptr);
             a.Attach(r);
             a.initDefaults();
         },
         {w("Is2Axis", "bool(false)"), w("PosNumber", "int(-1)"), w("SightDirection", "text(\"Unknown\")"),
          w("Stationing", "double(0)"), w("X1", "double(0)"), w("Y1", "double(0)"), w("Slope1", "double(0)"),
          w("BaseHz", "double(0)"), w("X2", "double(0)"), w("Y2", "double(0)"), w("Slope2", "double(0)"),
          w("LongSlp", "double(0)")}},
        {"measurement info",
         [](ODM::DbGenericResultC* r) {
             CQuilletApplResMeasInfoAccessor a(nullptr);
             a.Attach(r);
             a.initDefaults();
         },
         {w("MeasNumber", "int(-1)"), w("Comment", "text(\"\")")}},
        {"measured point",
         [](ODM::DbGenericResultC* r) {
             CQuilletMeasPointResultsAccessor a(nullptr);
             a.Attach(r);
             a.initDefaults();
         },
         {w("MeasNo", "int(-1)"), w("PointNo", "int(-1)"), w("Comment", "text(\"\")"),
          w("IsSingle", "bool(false)"), w("CorrType", "short(2)"), w("CorrVal", "double(0)")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // A fresh result for each case, so that no record starts with values left by the one
        // before.
        ODM::DbGenericResultC* result = ODM::DbGenericResultC::Create(job());
        // Marked after Create, so that anything creating the result puts in the journal stays out
        // of the comparison.
        const auto mark = PLT::Journal::mark();
        c.initDefaults(result);
        // The match is exact in number and order: a missing, extra or moved write fails the case.
        EXPECT_THAT(writesSince(mark), ElementsAreArray(c.writes));
    }
}

TEST_F(ResultAccessorsTest, AccessorsNameThemselves) {
    // GetAccessorName and the constant c_szNAME are checked separately because callers can use
    // either. The comparison is by characters, not by pointer.
    EXPECT_STREQ(CQuilletJobMaxPosInfoAccessor(nullptr).GetAccessorName(), "ORXQuilletJobMaxPosInfo");
    EXPECT_STREQ(CQuilletJobMaxPosInfoAccessor::c_szNAME, "ORXQuilletJobMaxPosInfo");
    EXPECT_STREQ(CQuilletApplResPosInfoAccessor(nullptr).GetAccessorName(), "ORXApplicationsQuilletPosInfo");
    EXPECT_STREQ(CQuilletApplResPosInfoAccessor::c_szNAME, "ORXApplicationsQuilletPosInfo");
    EXPECT_STREQ(CQuilletApplResPosXYAccessor(nullptr).GetAccessorName(), "ORXApplicationsQuilletPosXYInfo");
    EXPECT_STREQ(CQuilletApplResPosXYAccessor::c_szNAME, "ORXApplicationsQuilletPosXYInfo");
    // Through the platform base, as the platform calls it.
    const CQuilletApplResMeasInfoAccessor meas(nullptr);
    // Called through the base reference, the derived name comes back only if GetAccessorName is
    // virtual and really overridden. A function that merely hid the base's would give the base's
    // name here.
    const ODM::DbGenericResultAccessorC& asBase = meas;
    EXPECT_STREQ(asBase.GetAccessorName(), "ORXApplicationsQuilletMeasInfo");
    // The point accessor keeps the platform's name and names its result type instead.
    const CQuilletMeasPointResultsAccessor point(nullptr);
    EXPECT_STREQ(point.GetAccessorName(), "DbGenericResultAccessor");
    EXPECT_STREQ(point.GetResultType(), "ORXApplicationsQuilletPointResult");
}

TEST_F(ResultAccessorsTest, AnAccessorMadeOnAResultIsReportedAndStillHoldsIt) {
    // The number is the one that ends the assertion text expected for that constructor: 18 gives
    // "false@QuilletResultsDbAccessors:18". It has to be kept in step with what the constructors
    // report.
    const std::vector<std::pair<std::function<bool(ODM::DbGenericResultC*)>, int>> cases = {
        {[](ODM::DbGenericResultC* r) { return CQuilletJobMaxPosInfoAccessor(r).HasResult(); }, 18},
        {[](ODM::DbGenericResultC* r) { return CQuilletApplResPosInfoAccessor(r).HasResult(); }, 58},
        {[](ODM::DbGenericResultC* r) { return CQuilletApplResPosXYAccessor(r).HasResult(); }, 207},
        {[](ODM::DbGenericResultC* r) { return CQuilletApplResMeasInfoAccessor(r).HasResult(); }, 454},
        {[](ODM::DbGenericResultC* r) { return CQuilletMeasPointResultsAccessor(r).HasResult(); }, 516},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        // Emptied for each case because exactly one entry is expected below; the report of the
        // previous case would otherwise still be there.
        PLT::Assertions::clear();
        // Null comes first and must report nothing, so the single entry found later belongs to the
        // construction on m_result.
        EXPECT_FALSE(c.first(nullptr));
        EXPECT_TRUE(assertions().empty());
        // The assertion does not stop the constructor: the accessor is reported and still holds
        // the result it was given.
        EXPECT_TRUE(c.first(m_result));
        EXPECT_THAT(assertions(), ElementsAre("false@QuilletResultsDbAccessors:" + std::to_string(c.second)));
    }
}

TEST_F(ResultAccessorsTest, CopiesWorkOnTheSameResult) {
    CQuilletApplResPosInfoAccessor info(nullptr);
    info.Attach(m_result);
    CQuilletApplResPosInfoAccessor copy(info);
    // Written through the copy and read through the original. This works because the getter reads
    // the attached result and the accessors keep no number of their own.
    copy.setPosNumber(5);
    EXPECT_EQ(info.getPosNumber(), 5);
    CQuilletApplResPosInfoAccessor assigned(nullptr);
    // The assignment replaces the null attachment, so no Attach is needed before reading.
    assigned = info;
    EXPECT_EQ(assigned.getPosNumber(), 5);
}

TEST_F(ResultAccessorsTest, TheVariantHolderSetsAndAnswersEachKind) {
    // One holder is used again for several kinds in turn, so each call has to replace the type
    // left by the one before, from short to text to bool.
    CVariantHelper helper;
    EXPECT_EQ(helper.getVariant(static_cast<short>(2)).GetType(), kShort);
    EXPECT_EQ(helper.getVariant(static_cast<short>(2)).GetShort(), 2);
    // The length 3 is given because a wide string made from the literal alone would end at the
    // inner zero and hold just "a".
    const StringC text(std::wstring(L"a\0b", 3));
    EXPECT_EQ(helper.getVariant(text).GetText(), text); // the whole text, past an inner zero
    EXPECT_EQ(helper.getVariant(true).GetType(), kBool);
    const CVariantHelper copy(helper);
    CVariantHelper other;
    other = copy;
    // The assigned holder must still take a new value; the bool asked for here is its own and not
    // the one copied.
    EXPECT_TRUE(other.getVariant(false).GetType() == kBool);
}

} // namespace
