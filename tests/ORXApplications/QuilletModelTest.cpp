// The profile-scan model: its record of the program settings (field order and kinds, versions, damaged
// archives), the set-ups by scan kind, the measuring-mode queries, and the tunnel point of a measured
// point on the straight tunnel.

#include "ProfileScanTestSupport.h"

#include "ORX_MainModel.h"
#include "ORX_QuilletModel.h"

#include "CpiConfigSetArchive.h"
#include "HalAssert.h"

#include "ProjectHelper.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using ORXApplications::CQuilletModel;
using ORXApplications::CTunnelPoint;

namespace app_test {
namespace {

// ---- the record as items of the archive ----

enum class Kind { Int, Short, Bool, Double, Text };

// One value of the archive together with the typed call that writes or reads it. Numbers of all
// kinds share one double, which holds every 32-bit integer exactly, so comparing with == loses
// nothing.
struct Item {
    Kind kind;
    // A flag is stored as 1 or 0; a text leaves this at 0.
    double number;
    std::wstring text;
};

// The record versions a stored profile-scan record is written with.
struct Versions {
    // The cases below fill these four by position, so their order must stay: {3, 5, 1, 2} is model
    // 3, configuration 5, string set-up 1 and XY record 2. The defaults give the longest record
    // built here.
    int model = 3;
    int configuration = 5;
    int string = 4;
    int xy = 2;
};

// Collects items in the order of the calls, so the order of the calls in storedRecord() is the
// layout of the record.
class RecordBuilder {
public:
    std::vector<Item> items;

    // The cast is required: inside braces an int variable does not convert to double implicitly,
    // as that counts as narrowing.
    void i32(int v) { items.push_back({Kind::Int, static_cast<double>(v), {}}); }
    void i16(int v) { items.push_back({Kind::Short, static_cast<double>(v), {}}); }
    void flag(bool v) { items.push_back({Kind::Bool, v ? 1.0 : 0.0, {}}); }
    void real(double v) { items.push_back({Kind::Double, v, {}}); }
    // A text takes two items, its length without a terminator and then the characters; "Mini 17"
    // gives 7 and the text. The damage test relies on this pair to find and forge the lengths.
    void text(const std::wstring& v) {
        i32(static_cast<int>(v.size()));
        items.push_back({Kind::Text, 0.0, v});
    }
};

// A stored profile-scan record whose every field differs from its default, each record cut to its
// version as the stored form has it.
std::vector<Item> storedRecord(const Versions& v = {}) {
    RecordBuilder r;
    // The model version decides which blocks follow: from 1 the configuration, the set-ups and the
    // surface spacings, from 2 the XY record as well, from 3 the panel tabs too. The inner
    // versions then shorten single blocks.
    r.i32(v.model);
    if (v.model >= 1) {
        r.i32(v.configuration);
        r.text(L"Maria Öz 北");
        r.i32(41);
        r.flag(true);
        r.i16(1);  // scan kind
        r.i16(-3); // set-up mode: read back sign-extended
        // storedFields() has no entry for this value, so only the item-by-item comparison after
        // saving notices if it gets lost.
        r.i16(-7);
        // Each newer version adds its fields at the end of the configuration, so an older
        // configuration is a shorter one with the same beginning. Version 5 has 13 items counting
        // its version, a number the damage test builds on.
        if (v.configuration >= 2) {
            r.flag(false);
        }
        if (v.configuration >= 3) {
            r.i16(2);
        }
        if (v.configuration >= 4) {
            r.flag(true);
        }
        if (v.configuration >= 5) {
            r.i16(9);
            r.i16(1);
        }
        // Three profile set-ups of nine items each, although only two can be reached through the
        // model. The values depend on the index, so mixed-up set-ups are noticed: the point
        // spacings are 0.2, 1.2 and 2.2.
        for (int i = 0; i < 3; ++i) {
            r.i32(1);
            r.real(0.01 * (i + 1)); // angle step
            r.real(0.2 + i);        // point spacing
            r.real(1.0 + i);        // start angle
            r.real(4.0 + i);        // end angle
            r.real(0.03 * (i + 1)); // plane tilt
            r.flag(false);
            r.i16(1); // step mode
            r.i16(0); // direction
        }
        // The parallel set-ups also come three times with nine items each, and their modes are 1,
        // 2 and 3.
        for (int i = 0; i < 3; ++i) {
            r.i32(1);
            r.i16(i + 1);     // parallel mode
            r.real(-2.5 - i); // start
            r.real(3.5 + i);  // end
            r.real(0.75 + i); // interval
            r.real(0.05 + i); // tolerance
            r.flag(true);     // keep target angles
            r.flag(true);     // use start offset
            r.real(0.3 + i);  // start offset
        }
        // The first polar set-up holds 0.1 to 0.7 and the second 10.1 to 10.7. The first is the
        // one getPolarSetup(true) returns.
        for (int j = 0; j < 2; ++j) {
            r.i32(1);
            for (int k = 1; k <= 7; ++k) {
                r.real(10.0 * j + k / 10.0);
            }
            r.i16(1);
            r.i16(0);
        }
        r.i32(v.string);
        r.i16(0); // measuring mode
        r.i16(1); // correction type
        r.real(0.012);
        // The flags are stored in the order 1, 3, 2, because string 2 joined the record only with
        // version 3. Sorting them by number would break the layout.
        if (v.string >= 2) {
            r.flag(true);  // string 1
            r.flag(false); // string 3
        }
        if (v.string >= 3) {
            r.flag(true); // string 2
        }
        if (v.string >= 4) {
            r.text(L"Mini 17");
        }
        r.i32(1);
        r.real(0.25);
        r.real(0.75);
    }
    if (v.model >= 2) {
        r.i32(v.xy);
        r.flag(true);
        r.i16(1);
        // Eight values from 101 to 108: the first is the XY stationing and the last the base Hz,
        // which the field list checks by these numbers.
        for (int k = 1; k <= 8; ++k) {
            r.real(100.0 + k);
        }
        if (v.xy >= 2) {
            r.real(0.02);
        }
    }
    // The last two numbers are the measurement tab, 2, and the evaluation tab, 3. They end the
    // record, so a load that stops early leaves both tabs untouched.
    if (v.model >= 3) {
        r.i32(1);
        r.i32(2);
        r.i32(3);
    }
    return r.items;
}

// Writes the items as they stand, without checking a length against the text after it. That is
// what lets the damage test store a record with a forged length.
void writeItems(CPI::ConfigSetArchiveC& archive, const std::vector<Item>& items) {
    for (const Item& item : items) {
        switch (item.kind) {
            case Kind::Int:
                archive.WriteInt(static_cast<int>(item.number));
                break;
            case Kind::Short:
                archive.WriteShort(static_cast<short>(item.number));
                break;
            case Kind::Bool:
                archive.WriteBool(item.number != 0.0);
                break;
            case Kind::Double:
                archive.WriteDouble(item.number);
                break;
            case Kind::Text:
                archive.WriteWString(StringC(item.text));
                break;
        }
    }
}

// Reads the archive item by item as `expected` says and reports each difference; the archive must end
// there.
void expectItems(CPI::ConfigSetArchiveC& archive, const std::vector<Item>& expected) {
    // A wrong value is reported and reading goes on, but a failed read ends the loop, because from
    // there on the items would no longer line up with the expected ones.
    for (std::size_t n = 0; n < expected.size(); ++n) {
        const Item& item = expected[n];
        bool read = false;
        double number = 0.0;
        switch (item.kind) {
            case Kind::Int: {
                int value = 0;
                read = archive.ReadInt(value);
                number = value;
                break;
            }
            case Kind::Short: {
                short value = 0;
                read = archive.ReadShort(value);
                number = value;
                break;
            }
            case Kind::Bool: {
                bool value = false;
                read = archive.ReadBool(value);
                number = value ? 1.0 : 0.0;
                break;
            }
            case Kind::Double:
                read = archive.ReadDouble(number);
                break;
            case Kind::Text: {
                // One element more than the text for the terminator. The buffer starts as zeros,
                // so it compares as an empty string if the read puts nothing into it.
                std::vector<wchar_t> buffer(item.text.size() + 1);
                read = archive.ReadWString(buffer.data(), static_cast<int>(buffer.size()));
                EXPECT_EQ(std::wstring(buffer.data()), item.text) << "item " << n;
                break;
            }
        }
        ASSERT_TRUE(read) << "item " << n << " is not of its kind";
        // Texts pass this check too: `number` is still 0 for them, and so is the number of a text
        // item.
        EXPECT_EQ(number, item.number) << "item " << n;
    }
    // Without this check a record with surplus items at its end would pass.
    EXPECT_EQ(archive.RemainingBytes(), 0) << "more was written than the record holds";
}

// ---- the fields as the model shows them ----

struct Field {
    // One field with its stored value built into both functions: `set` puts the value into a model
    // and `holds` tells whether a model has it. The name serves only the failure message.
    const char* name;
    std::function<void(CQuilletModel&)> set;
    std::function<bool(CQuilletModel&)> holds;
};

// Callers name T themselves, because it cannot be deduced from a lambda or a member pointer passed
// as std::function.
template <class T>
Field field(const char* name, T value, std::function<T(CQuilletModel&)> get,
            std::function<void(CQuilletModel&, T)> set) {
    // Value, getter and setter are captured by copy, since the functions are called long after
    // this one has returned. The comparison is exact, for doubles too.
    return {name, [=](CQuilletModel& m) { set(m, value); },
            [=](CQuilletModel& m) { return get(m) == value; }};
}

// Every field the model reaches, with the value storedRecord() gives it.
std::vector<Field> storedFields() {
    using M = CQuilletModel;
    // A member function pointer converts to a std::function that takes the model as its argument.
    // Lambdas are needed where a text has to be converted or the value is a member of the XY data.
    std::vector<Field> f = {
        field<std::wstring>(
            "surveyor", L"Maria Öz 北", [](M& m) { return m.getSurveyor().StdString(); },
            [](M& m, std::wstring v) { m.setSurveyor(StringC(v)); }),
        field<int>("next position", 41, &M::getNextPosNumber, &M::setNextPosNumber),
        field<bool>("meas config flag", true, &M::getMeasConfigFlag, &M::setMeasConfigFlag),
        field<int>("scan kind", 1, &M::getScanKind, &M::setScanKind),
        field<int>("set-up mode", -3, &M::getSetupMode, &M::setSetupMode),
        field<int>("measuring mode", 2, &M::getMeasMode, &M::setMeasMode),
        field<bool>("ignore errors", true, &M::getIgnoreMeasErrors, &M::setIgnoreMeasErrors),
        field<int>("stationing mode", 1, &M::getStationingCalculationMode, &M::setStationingCalculationMode),
        field<int>("string measuring mode", 0, &M::getStringMeasMode, &M::setStringMeasMode),
        field<int>("correction type", 1, &M::getCorrectionType, &M::setCorrectionType),
        field<double>("correction value", 0.012, &M::getCorrectionValue, &M::setCorrectionValue),
        field<bool>("string 1", true, &M::getString1, &M::setString1),
        field<bool>("string 2", true, &M::getString2, &M::setString2),
        field<bool>("string 3", false, &M::getString3, &M::setString3),
        field<std::wstring>(
            "reflector", L"Mini 17", [](M& m) { return m.getReflector().StdString(); },
            [](M& m, std::wstring v) { m.setReflector(StringC(v)); }),
        field<double>("surface spacing 1", 0.25, &M::getSurfaceSpacing1, &M::setSurfaceSpacing1),
        field<double>("surface spacing 2", 0.75, &M::getSurfaceSpacing2, &M::setSurfaceSpacing2),
        field<int>("measurement tab", 2, &M::getMeasPanelTab, &M::setMeasPanelTab),
        field<int>("evaluation tab", 3, &M::getEvalPanelTab, &M::setEvalPanelTab),
        field<bool>(
            "two axes", true, [](M& m) { return m.getXYPosData().m_bTwoAxes; },
            [](M& m, bool v) { m.getXYPosData().m_bTwoAxes = v; }),
        field<int>(
            "sight direction", 1, [](M& m) { return m.getXYPosData().m_nSightDir; },
            [](M& m, int v) { m.getXYPosData().m_nSightDir = v; }),
        field<double>(
            "XY stationing", 101.0, [](M& m) { return m.getXYPosData().m_stationing; },
            [](M& m, double v) { m.getXYPosData().m_stationing = v; }),
        field<double>(
            "XY base Hz", 108.0, [](M& m) { return m.getXYPosData().m_baseHz; },
            [](M& m, double v) { m.getXYPosData().m_baseHz = v; }),
        field<double>(
            "XY longitudinal slope", 0.02, [](M& m) { return m.getXYPosData().m_longSlope; },
            [](M& m, double v) { m.getXYPosData().m_longSlope = v; }),
    };
    // Only two of the three stored set-ups have getters; the third is covered by writing the
    // record back.
    for (int i = 0; i < 2; ++i) {
        // Binds the index to a getter and a setter. It is captured by copy because the resulting
        // functions outlive the loop.
        const auto at = [i](double (M::*get)(int) const, void (M::*set)(int, double)) {
            return std::make_pair(std::function<double(M&)>([=](M& m) { return (m.*get)(i); }),
                                  std::function<void(M&, double)>([=](M& m, double v) { (m.*set)(i, v); }));
        };
        const auto add = [&f](const char* name, double value, const auto& accessors) {
            f.push_back(field<double>(name, value, accessors.first, accessors.second));
        };
        // The expressions repeat those of storedRecord() on purpose: the same calculation gives
        // the same bits, so the exact comparison holds. For index 1 the angle step is 0.01 * 2 in
        // both places.
        add("angle step", 0.01 * (i + 1), at(&M::getAngleStep, &M::setAngleStep));
        add("point spacing", 0.2 + i, at(&M::getPointSpacing, &M::setPointSpacing));
        add("start angle", 1.0 + i, at(&M::getStartAngle, &M::setStartAngle));
        add("end angle", 4.0 + i, at(&M::getEndAngle, &M::setEndAngle));
        add("plane tilt", 0.03 * (i + 1), at(&M::getPlaneTilt, &M::setPlaneTilt));
        add("parallel start", -2.5 - i, at(&M::getParallelStart, &M::setParallelStart));
        add("parallel end", 3.5 + i, at(&M::getParallelEnd, &M::setParallelEnd));
        add("parallel interval", 0.75 + i, at(&M::getParallelInterval, &M::setParallelInterval));
        add("parallel tolerance", 0.05 + i, at(&M::getParallelTolerance, &M::setParallelTolerance));
        add("start offset", 0.3 + i, at(&M::getStartOffset, &M::setStartOffset));
        // Six values share one entry, so a failure here names the group and not the value that
        // differs.
        f.push_back({"profile flags and modes",
                     [i](M& m) {
                         m.setLimitRange(i, false);
                         m.setStepMode(i, 1);
                         m.setDirection(i, 0);
                         m.setParallelMode(i, i + 1);
                         m.setKeepTargetAngles(i, true);
                         m.setUseStartOffset(i, true);
                     },
                     [i](M& m) {
                         return !m.getLimitRange(i) && m.getStepMode(i) == 1 && m.getDirection(i) == 0 &&
                                m.getParallelMode(i) == i + 1 && m.getKeepTargetAngles(i) &&
                                m.getUseStartOffset(i);
                     }});
    }
    for (int j = 0; j < 2; ++j) {
        f.push_back({"polar set-up",
                     [j](M& m) {
                         ORXApplications::CQuilletPolarSetupUser& p = m.getPolarSetup(j == 0);
                         // The pointers follow the order of the seven numbers in the record: k = 1
                         // fills the first angle step with 10 * j + 0.1, and k = 7 the second end
                         // angle with 10 * j + 0.7.
                         double* values[] = {&p.m_angleStep1, &p.m_pointSpacing, &p.m_startAngle1,
                                             &p.m_endAngle1,  &p.m_angleStep2,   &p.m_startAngle2,
                                             &p.m_endAngle2};
                         for (int k = 1; k <= 7; ++k) {
                             *values[k - 1] = 10.0 * j + k / 10.0;
                         }
                         p.m_nStepMode = 1;
                         p.m_nDirection = 0;
                     },
                     [j](M& m) {
                         const ORXApplications::CQuilletPolarSetupUser& p = m.getPolarSetup(j == 0);
                         // Looks at the first and last of the seven numbers and at both modes. The
                         // numbers between them are compared only when the record is written back.
                         return p.m_angleStep1 == 10.0 * j + 0.1 && p.m_endAngle2 == 10.0 * j + 0.7 &&
                                p.m_nStepMode == 1 && p.m_nDirection == 0;
                     }});
    }
    return f;
}

// Writes and reads a single archive through four helpers. They have to agree on the arguments of
// Open and on the leading archive version, which each reader must take off before the record
// begins.
class QuilletModelTest : public ProfileScanTest {
protected:
    // The version goes first and Commit comes before Close. The ASSERT leaves only this helper, so
    // a test goes on after a failed commit.
    static void writeArchive(const std::vector<Item>& items) {
        CPI::ConfigSetArchiveC archive;
        archive.Open(15700, 0);
        archive.WriteVersion(3);
        writeItems(archive, items);
        ASSERT_TRUE(archive.Commit());
        archive.Close();
    }
    // Loads the archive written last into the model; the result of loading.
    static bool load(CQuilletModel& model) {
        // Reads the version first, as otherwise loadSettings would take it for the model version
        // of the record.
        CPI::ConfigSetArchiveC archive;
        archive.Open(15700, 0);
        int version = 0;
        EXPECT_TRUE(archive.ReadVersion(version));
        const bool loaded = model.loadSettings(archive);
        archive.Close();
        return loaded;
    }
    static void save(const CQuilletModel& model) {
        CPI::ConfigSetArchiveC archive;
        archive.Open(15700, 0);
        archive.WriteVersion(3);
        model.saveSettings(archive);
        ASSERT_TRUE(archive.Commit());
        archive.Close();
    }
    static void expectArchive(const std::vector<Item>& expected) {
        CPI::ConfigSetArchiveC archive;
        archive.Open(15700, 0);
        int version = 0;
        ASSERT_TRUE(archive.ReadVersion(version));
        expectItems(archive, expected);
        archive.Close();
    }
};

// Two checks complete each other: the getters show that each value reached its own field, and the
// second comparison shows that saving keeps the layout, including items without a getter.
TEST_F(QuilletModelTest, AStoredRecordFillsEveryFieldAndIsWrittenBackItemForItem) {
    writeArchive(storedRecord());
    CQuilletModel model(nullptr);
    ASSERT_TRUE(load(model));
    for (const Field& f : storedFields()) {
        EXPECT_TRUE(f.holds(model)) << f.name;
    }
    // Written again it is the same record, the third profile and parallel set-ups included, which no
    // getter reaches.
    save(model);
    expectArchive(storedRecord());
}

// Takes the way through the main model instead of a hand-made archive. The second main model is
// new, so the values it holds can come only from what the first one saved.
TEST_F(QuilletModelTest, SavingAndLoadingTheProgramSettingsKeepsEveryField) {
    ORXApplications::CMainModel written;
    const std::vector<Field> fields = storedFields();
    for (const Field& f : fields) {
        f.set(*written.getQuilletModel());
    }
    ASSERT_TRUE(written.saveSettings());
    ORXApplications::CMainModel read;
    read.loadSettings();
    for (const Field& f : fields) {
        EXPECT_TRUE(f.holds(*read.getQuilletModel())) << f.name;
    }
}

TEST_F(QuilletModelTest, OlderRecordsLeaveTheirNewerFieldsAtTheirValues) {
    using M = CQuilletModel;
    struct Case {
        const char* name;
        Versions versions;
        std::function<bool(M&)> holds;
    };
    // Each case lowers one version and checks both sides of the cut. With configuration 2 the
    // measuring mode, the error flag and the stationing mode are absent and keep 0, false and 0,
    // while the position number 41 before them is still read. With model version 1 the XY data and
    // the tabs stay at their defaults, but the surface spacing 0.75 arrives.
    const Case cases[] = {
        {"configuration of version 2",
         {3, 2, 4, 2},
         [](M& m) {
             return m.getMeasMode() == 0 && !m.getIgnoreMeasErrors() &&
                    m.getStationingCalculationMode() == 0 && m.getNextPosNumber() == 41 &&
                    m.getSurveyor() == StringC(L"Maria Öz 北");
         }},
        {"configuration of version 4",
         {3, 4, 4, 2},
         [](M& m) {
             return m.getMeasMode() == 2 && m.getIgnoreMeasErrors() && m.getStationingCalculationMode() == 0;
         }},
        {"string set-up of version 3",
         {3, 5, 3, 2},
         [](M& m) {
             return m.getReflector() == StringC(L"Rerez Circ Prism") && m.getString2() && m.getString1();
         }},
        {"string set-up of version 1",
         {3, 5, 1, 2},
         [](M& m) {
             return m.getCorrectionValue() == 0.012 && !m.getString1() && !m.getString2() && m.getString3();
         }},
        {"model data of version 1",
         {1, 5, 4, 2},
         [](M& m) {
             return m.getXYPosData().m_stationing == 0.0 && !m.getXYPosData().m_bTwoAxes &&
                    m.getMeasPanelTab() == 0 && m.getEvalPanelTab() == 0 && m.getSurfaceSpacing2() == 0.75;
         }},
        {"model data of version 2",
         {2, 5, 4, 2},
         [](M& m) { return m.getXYPosData().m_longSlope == 0.02 && m.getMeasPanelTab() == 0; }},
        {"XY record of version 1",
         {3, 5, 4, 1},
         [](M& m) {
             return m.getXYPosData().m_longSlope == 0.0 && m.getXYPosData().m_baseHz == 108.0 &&
                    m.getMeasPanelTab() == 2;
         }},
    };
    for (const Case& c : cases) {
        writeArchive(storedRecord(c.versions));
        CQuilletModel model(nullptr);
        // Gives the slope a known value before loading. An XY record of version 1 must leave this
        // 0.0 alone, while one of version 2 must replace it by 0.02.
        model.getXYPosData().m_longSlope = 0.0;
        EXPECT_TRUE(load(model)) << c.name;
        EXPECT_TRUE(c.holds(model)) << c.name;
        // The record ended where its version says: nothing is left over.
        CPI::ConfigSetArchiveC archive;
        // load() has closed its archive and does not report what remained, so the record is read a
        // second time, into the same model, just to look at the rest.
        archive.Open(15700, 0);
        int version = 0;
        archive.ReadVersion(version);
        model.loadSettings(archive);
        EXPECT_EQ(archive.RemainingBytes(), 0) << c.name;
    }
}

TEST_F(QuilletModelTest, DamagedRecordsKeepTheirValuesAndEndTheLoad) {
    // Where each damage is done: the length item of the surveyor or the reflector, or the record cut.
    const std::vector<Item> good = storedRecord();
    // A length is the item directly before a text. The surveyor's comes first and the reflector's
    // second, and the cases use them by these positions.
    std::vector<std::size_t> textLengths;
    for (std::size_t n = 0; n + 1 < good.size(); ++n) {
        if (good[n + 1].kind == Kind::Text) {
            textLengths.push_back(n);
        }
    }
    ASSERT_EQ(textLengths.size(), 2u);
    // The model version and the 13 items of the configuration, then 9 of each profile set-up.
    constexpr std::ptrdiff_t kSecondProfileSetup = 1 + 13 + 9;
    // Guards the hand-counted index: 1 + 13 + 9 = 23 is the first item of the second profile
    // set-up, and the next one must be its angle step 0.02. A changed layout stops the test here
    // instead of damaging some other item.
    ASSERT_EQ(good[kSecondProfileSetup + 1].number, 0.02);
    struct Case {
        const char* name;
        std::function<std::vector<Item>()> make;
        int nextPosNumber; // 1 while the configuration kept its values
        // Expected spacing of the set-up with index 1: 1.2 once it was read from the record, 0.5
        // while it kept its default.
        double pointSpacing1;
        const wchar_t* reflector;
    };
    // Works on a copy and changes the length only; the text behind it stays whole.
    const auto forged = [&good](std::size_t at, double length) {
        std::vector<Item> items = good;
        items[at].number = length;
        return items;
    };
    // The results show how far each load came. A bad surveyor length leaves the whole
    // configuration alone, so the position number stays 1. A bad reflector length comes later, so
    // 41 and 1.2 have arrived. The cut keeps 23 + 4 = 27 items, among them the spacing 1.2 of the
    // second set-up, yet 0.5 is expected: a set-up that cannot be read to its end does not pass on
    // the spacing already read.
    const Case cases[] = {
        {"negative surveyor length", [&] { return forged(textLengths[0], -5); }, 1, 0.5, L"Rerez Circ Prism"},
        {"surveyor length beyond the archive", [&] { return forged(textLengths[0], 1 << 30); }, 1, 0.5,
         L"Rerez Circ Prism"},
        {"reflector length beyond the archive", [&] { return forged(textLengths[1], 1 << 28); }, 41, 1.2,
         L"Rerez Circ Prism"},
        {"cut in the second profile set-up",
         [&] { return std::vector<Item>(good.begin(), good.begin() + kSecondProfileSetup + 4); }, 41, 0.5,
         L"Rerez Circ Prism"},
    };
    for (const Case& c : cases) {
        writeArchive(c.make());
        CQuilletModel model(nullptr);
        EXPECT_FALSE(load(model)) << c.name;
        EXPECT_EQ(model.getNextPosNumber(), c.nextPosNumber) << c.name;
        EXPECT_EQ(model.getPointSpacing(1), c.pointSpacing1) << c.name;
        EXPECT_EQ(model.getReflector(), StringC(c.reflector)) << c.name;
        // The tabs stand at the end of the record, so no damaged case may get as far as setting
        // them.
        EXPECT_EQ(model.getMeasPanelTab(), 0) << c.name;
    }
}

TEST_F(QuilletModelTest, OnlyTheFirstTwoSetUpsAreReachable) {
    CQuilletModel model(nullptr);
    // Valid indexes are 0 and 1. Index 2 is refused even though the record stores a third set-up.
    for (const int index : {-1, 2, 3}) {
        // Cleared for each index, so that the assertions found below belong to this index alone.
        PLT::Assertions::clear();
        EXPECT_EQ(model.getProfileSetup(index), nullptr) << index;
        EXPECT_EQ(model.getParallelSetup(index), nullptr) << index;
        model.setAngleStep(index, 1.0);
        // The setter before this must have had no effect, and the getter answers 0 for an index it
        // refuses.
        EXPECT_EQ(model.getAngleStep(index), 0.0) << index;
        EXPECT_EQ(model.getParallelInterval(index), 0.0) << index;
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(PLT::Assertions::all().empty());
        for (const auto& a : PLT::Assertions::all()) {
            EXPECT_EQ(a.expression, "false");
            EXPECT_EQ(a.source, "ORX_QuilletModel");
        }
    }
    EXPECT_NE(model.getProfileSetup(1), nullptr);
    EXPECT_NE(model.getProfileSetup(0), model.getProfileSetup(1));
}

TEST_F(QuilletModelTest, DefaultsAreThoseOfANewScanWithAnglesInGon) {
    // 200 gon are pi radians, so the default range of 150 to 250 gon runs from 135 to 225 degrees,
    // and the step of 5 gon is 4.5 degrees.
    const double gon = M_PI / 200.0;
    CQuilletModel model(nullptr);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(model.getAngleStep(i), 5 * M_PI / 200) << i;
        EXPECT_EQ(model.getStartAngle(i), 150 * M_PI / 200) << i;
        EXPECT_EQ(model.getEndAngle(i), 250 * M_PI / 200) << i;
        EXPECT_EQ(model.getDirection(i), 1) << i;
        EXPECT_TRUE(model.getLimitRange(i)) << i;
        EXPECT_EQ(model.getParallelStart(i), 1.0) << i;
        EXPECT_EQ(model.getParallelEnd(i), 5.0) << i;
        EXPECT_EQ(model.getParallelTolerance(i), 0.4) << i;
    }
    // Here the factor pi / 200 is rounded before it is multiplied by 250, which may differ in the
    // last bits from 250 * pi / 200. Hence a tolerance instead of the exact comparison used above.
    EXPECT_NEAR(model.getPolarSetup(false).m_endAngle2, 250 * gon, 1e-15);
    EXPECT_EQ(model.getSurveyor(), StringC(L"-----"));
    EXPECT_EQ(model.getReflector(), StringC(L"Rerez Circ Prism"));
    EXPECT_EQ(model.getCorrectionType(), 2);
    EXPECT_EQ(model.getNextPosNumber(), 1);
    EXPECT_EQ(model.getProfileCache().getCurrentIndex(), -1);
}

TEST_F(QuilletModelTest, TheMeasuringModeGivesTheOptionsAndTheEdmMode) {
    struct Case {
        int mode;
        bool positioning;
        int edmMode;
        bool distance;
    };
    // Mode 0 only positions, mode 1 positions and measures the distance, mode 2 only measures. The
    // EDM mode is 3 without a distance and 1 with one. One model runs through all modes, so each
    // answer has to follow the mode set last.
    const Case cases[] = {{0, true, 3, false}, {1, true, 1, true}, {2, false, 1, true}};
    CQuilletModel model(nullptr);
    for (const Case& c : cases) {
        model.setMeasMode(c.mode);
        EXPECT_EQ(model.isPositioningOption(), c.positioning) << c.mode;
        EXPECT_EQ(model.measModeToEdmMode(), c.edmMode) << c.mode;
        EXPECT_EQ(model.isDistanceOption(), c.distance) << c.mode;
    }
}

TEST_F(QuilletModelTest, AMeasuredPointGetsTheAxisAndProfileResultsWhereTheTunnelHasThem) {
    ORXApplicationsBusiness::ProjectHelper project;
    project.setProject(straightTunnel());
    struct Case {
        const char* name;
        zeplib::CZ3DCoordinate point;
        bool axisValid;
        bool profileValid;
        // The stationing and both offsets are compared only where the axis is valid; the zeros of
        // the last case are never looked at.
        double stationing;
        double x;
        double y;
    };
    // The axis starts at 0 and the profile at 10. The point at stationing 5 therefore has axis
    // results but no profile, and the one 20 m before the start has neither. As the axis runs
    // north, an offset to the east is x and one in height is y.
    const Case cases[] = {
        {"in a profiled section",
         {kTunnelEast + 1.0, kTunnelNorth + 25.0, kTunnelHeight + 2.0},
         true,
         true,
         25.0,
         1.0,
         2.0},
        {"left of the axis, below it",
         {kTunnelEast - 2.4, kTunnelNorth + 60.0, kTunnelHeight - 1.8},
         true,
         true,
         60.0,
         -2.4,
         -1.8},
        {"where no profile is defined",
         {kTunnelEast + 1.0, kTunnelNorth + 5.0, kTunnelHeight + 2.0},
         true,
         false,
         5.0,
         1.0,
         2.0},
        {"before the axis", {kTunnelEast + 1.0, kTunnelNorth - 20.0, kTunnelHeight}, false, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CTunnelPoint tunnelPoint;
        // A point valid before: the computation starts from an invalid one.
        tunnelPoint.m_bProfileValid = true;
        tunnelPoint.m_AxisPoint.m_bAxisValid = true;
        ORXApplications::calculateMeasuredPointResults(project.quilletCalculatorHelper(), c.point,
                                                       tunnelPoint);
        EXPECT_EQ(tunnelPoint.isAxisValid(), c.axisValid) << c.name;
        EXPECT_EQ(tunnelPoint.m_AxisPoint.m_bPlanValid, c.axisValid) << c.name;
        EXPECT_EQ(tunnelPoint.isProfileValid(), c.profileValid) << c.name;
        if (c.axisValid) {
            EXPECT_NEAR(tunnelPoint.getStationing(), c.stationing, kMm) << c.name;
            EXPECT_NEAR(tunnelPoint.getAxisX(), c.x, kMm) << c.name;
            EXPECT_NEAR(tunnelPoint.getAxisY(), c.y, kMm) << c.name;
            // The axis runs due north, so its azimuth is 0 wherever it is valid.
            EXPECT_NEAR(tunnelPoint.getAzimuth(), 0.0, 1e-9) << c.name;
        }
        if (c.profileValid) {
            // The circle of radius 3 around the axis; its deroled distance runs clockwise from the top.
            const double radial = std::hypot(c.x, c.y);
            // The arguments are in the order x, y, so the angle is 0 at the top and grows to the
            // right. For (1, 2) it is about 0.464, which makes an arc of 1.391 m on the radius of
            // 3.
            double clockwise = std::atan2(c.x, c.y);
            // Points left of the axis give a negative angle, which a full turn makes positive. For
            // (-2.4, -1.8) the angle -2.214 becomes 4.069, an arc of about 12.207 m.
            clockwise = clockwise < 0 ? clockwise + 2 * M_PI : clockwise;
            // The size is compared apart from the sign. For (1, 2) the point lies 2.236 from the
            // axis, so the distance to the circle is 0.764.
            EXPECT_NEAR(std::fabs(tunnelPoint.getProfileDistance()), std::fabs(radial - kTunnelRadius), kMm)
                << c.name;
            EXPECT_LT(tunnelPoint.getProfileDistance(), 0.0) << c.name << ": inside the profile";
            EXPECT_NEAR(tunnelPoint.m_DeroledDistance.Double(), kTunnelRadius * clockwise, kMm) << c.name;
        }
    }
}

} // namespace
} // namespace app_test
