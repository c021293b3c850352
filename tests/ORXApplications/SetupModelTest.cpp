// The station-setup model: its settings record in the settings archive, the order of its id lists and
// lookups that leave the model as it was.

#include "AppTestSupport.h"

#include "ORX_MainModel.h"
#include "ORX_SetupModel.h"

#include "CpiConfigSetArchive.h"

#include <gmock/gmock.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using ORXApplications::CSetupModel;
using ::testing::ElementsAre;

namespace app_test {
namespace {

// About 0.00157 rad. The settings are compared exactly, so this must come out as the same double
// as the model's default.
constexpr double kOriDefault = 0.1 * 3.141592653589793 / 200.0; // 0.1 gon

// The seven settings the record stores besides its version (the name as UTF-8).
struct Settings {
    int measMode;
    std::string reflector;
    int points;
    double coordTolerance;
    double oriTolerance;
    bool twoFaces;
    bool automatic;
    // Doubles are compared without a tolerance on purpose: a value that went through the archive
    // has to come back unchanged.
    bool operator==(const Settings& o) const {
        return measMode == o.measMode && reflector == o.reflector && points == o.points &&
               coordTolerance == o.coordTolerance && oriTolerance == o.oriTolerance &&
               twoFaces == o.twoFaces && automatic == o.automatic;
    }
};

// Lets a failed comparison print the settings by value instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Settings& s) {
    return out << "{" << s.measMode << ", " << s.reflector << ", " << s.points << ", " << s.coordTolerance
               << ", " << s.oriTolerance << ", " << s.twoFaces << ", " << s.automatic << "}";
}

// Filled by position, so the order must follow the fields of Settings; two swapped tolerances or
// flags would compile without complaint.
Settings settingsOf(const CSetupModel& m) {
    return {m.getMeasMode(),     utf8(m.getReflector()), m.getNumberOfPoints(), m.getCoordTolerance(),
            m.getOriTolerance(), m.isTwoFacesMode(),     m.isAutomaticMode()};
}

// Writes records item by item, without the model's own saving code, so that old versions and
// damaged lengths can be put in front of loadSettings.
class SetupModelTest : public AppTest {
protected:
    // The settings archive holding only what `write` puts in, opened again for reading.
    void archiveOf(const std::function<void(CPI::ConfigSetArchiveC&)>& write) {
        {
            // The inner scope ends the writing archive before the same one is opened for reading.
            // A failed assertion in this helper leaves only the helper, and the calling test goes
            // on.
            CPI::ConfigSetArchiveC archive;
            ASSERT_TRUE(archive.Open(15700, 0));
            // The version of the archive as a whole, not that of the setup record, which record()
            // writes as its own first item.
            archive.WriteVersion(3);
            write(archive);
            ASSERT_TRUE(archive.Commit());
        }
        ASSERT_TRUE(m_archive.Open(15700, 0));
        int version = 0;
        // Has to be read before the archive is handed out, since loadSettings expects to start at
        // the record itself.
        ASSERT_TRUE(m_archive.ReadVersion(version));
    }
    CPI::ConfigSetArchiveC& archive() { return m_archive; }

    // A record of `version` laid out item by item, with a reflector-name length of its own.
    static void record(CPI::ConfigSetArchiveC& a, int version, int nameLength, const wchar_t* name) {
        a.WriteInt(version);
        // A version 0 record consists of its version number alone.
        if (version < 1) {
            return;
        }
        a.WriteShort(1);
        // Written apart from the text, so a test can claim a length that does not fit the name
        // stored after it.
        a.WriteInt(nameLength);
        a.WriteWString(StringC(name));
        a.WriteInt(7);
        a.WriteDouble(0.02);
        a.WriteDouble(0.003);
        // Each later version only appends: version 2 the two-face flag, version 3 the automatic
        // flag. A version 4 record therefore has the same layout here as version 3.
        if (version >= 2) {
            a.WriteBool(true);
        }
        if (version >= 3) {
            a.WriteBool(true);
        }
    }

private:
    // A member, because it must stay open after archiveOf returns, while the test loads from it.
    CPI::ConfigSetArchiveC m_archive;
};

TEST_F(SetupModelTest, AFreshModelMeasuresFourPrismTargetsInOneFaceByHand) {
    const CSetupModel model;
    EXPECT_EQ(settingsOf(model), (Settings{0, "Rerez Circ Prism", 4, 0.01, kOriDefault, false, false}));
    EXPECT_EQ(model.getNumberOfControlPoints(), 0);
    EXPECT_EQ(model.getNumberOfMeasurements(), 0);
    EXPECT_EQ(model.getResectionResult().m_scale, 1.0);
}

TEST_F(SetupModelTest, OlderRecordsLeaveTheFieldsTheyLackAtTheirDefaults) {
    // A later version is read as version 3.
    struct Case {
        int version;
        Settings expected;
    };
    // Version 0 counts as a successful load although it brings no values. From version 1 on the
    // written values show, with the flags false until the version that adds them.
    const Case cases[] = {
        {0, {0, "Rerez Circ Prism", 4, 0.01, kOriDefault, false, false}},
        {1, {1, "Mini", 7, 0.02, 0.003, false, false}},
        {2, {1, "Mini", 7, 0.02, 0.003, true, false}},
        {3, {1, "Mini", 7, 0.02, 0.003, true, true}},
        {4, {1, "Mini", 7, 0.02, 0.003, true, true}},
    };
    for (const Case& c : cases) {
        archiveOf([&](CPI::ConfigSetArchiveC& a) { record(a, c.version, 4, L"Mini"); });
        // A new model for each record, so that a missing field shows its default and not what the
        // previous record left.
        CSetupModel model;
        EXPECT_TRUE(model.loadSettings(archive())) << "version " << c.version;
        EXPECT_EQ(settingsOf(model), c.expected) << "version " << c.version;
        archive().Close();
    }
}

TEST_F(SetupModelTest, TheNineValuesComeBackThroughTheProgramSettingsWithTheModeInSixteenBits) {
    ORXApplications::CMainModel main;
    CSetupModel& model = *main.getSetupModel();
    // Needs more than sixteen bits on purpose: the record keeps the mode as a short, so 0x12345
    // comes back as 0x2345.
    model.setMeasMode(0x12345);
    model.setReflector(StringC(L"Rerez Mini Prism"));
    model.setNumberOfPoints(9);
    model.setCoordTolerance(0.004);
    model.setOriTolerance(0.0007);
    model.setTwoFacesMode(true);
    model.setAutomaticMode(true);
    ASSERT_TRUE(main.saveSettings());

    // Every setting is changed after saving, so a load that skips one of them leaves a visibly
    // wrong value.
    model.setMeasMode(0);
    model.setReflector(StringC(L"changed"));
    model.setNumberOfPoints(4);
    model.setCoordTolerance(1.0);
    model.setOriTolerance(1.0);
    model.setTwoFacesMode(false);
    model.setAutomaticMode(false);
    main.loadSettings();
    EXPECT_EQ(settingsOf(model), (Settings{0x2345, "Rerez Mini Prism", 9, 0.004, 0.0007, true, true}));
}

TEST_F(SetupModelTest, AnImpossibleReflectorNameLengthStopsTheRecordBeforeAllocating) {
    // Negative, shorter than the stored text, beyond the bytes left. The mode before the name is taken;
    // the name and every field after it keep their values.
    for (const int length : {-1, INT_MIN, 2, 1 << 20, INT_MAX}) {
        // The name has four characters, so 4 would be the right length; the rest of the record is
        // valid and would load if reading went on.
        archiveOf([&](CPI::ConfigSetArchiveC& a) { record(a, 3, length, L"Mini"); });
        CSetupModel model;
        // Neither the default 4 nor the 7 in the record, so finding 5 afterwards proves that the
        // field was neither read nor reset.
        model.setNumberOfPoints(5);
        EXPECT_FALSE(model.loadSettings(archive())) << "length " << length;
        EXPECT_EQ(settingsOf(model), (Settings{1, "Rerez Circ Prism", 5, 0.01, kOriDefault, false, false}))
            << "length " << length;
        archive().Close();
    }
}

TEST_F(SetupModelTest, IdsAreListedInTextOrder) {
    CSetupModel model;
    // Goes up to 10 so that the orders differ: as text, MEAS_10 comes between MEAS_1 and MEAS_2.
    for (int i = 0; i <= 10; ++i) {
        model.setMeasurement(StringC(L"MEAS_" + std::to_wstring(i)), TPI::MeasDataC());
    }
    // Stored in an order that is neither sorted by text nor by number, so a list in order of
    // insertion would not pass either.
    model.setControlPoint(StringC(L"P2"), zeplib::CZ3DCoordinate(1, 2, 3));
    model.setControlPoint(StringC(L"A7"), zeplib::CZ3DCoordinate(4, 5, 6));
    model.setControlPoint(StringC(L"P10"), zeplib::CZ3DCoordinate(7, 8, 9));
    std::vector<std::string> ids;
    for (const StringC& id : model.getMeasurementIds()) {
        ids.push_back(utf8(id));
    }
    EXPECT_THAT(ids, ElementsAre("MEAS_0", "MEAS_1", "MEAS_10", "MEAS_2", "MEAS_3", "MEAS_4", "MEAS_5",
                                 "MEAS_6", "MEAS_7", "MEAS_8", "MEAS_9"));
    ids.clear();
    for (const StringC& id : model.getControlPointIds()) {
        ids.push_back(utf8(id));
    }
    EXPECT_THAT(ids, ElementsAre("A7", "P10", "P2"));
}

TEST_F(SetupModelTest, LookingUpAnIdThatIsNotStoredAddsNothing) {
    CSetupModel model;
    model.setControlPoint(StringC(L"P1"), zeplib::CZ3DCoordinate(1, 2, 3));
    TPI::MeasDataC measured;
    measured.SetHz(1.25);
    model.setMeasurement(StringC(L"MEAS_0"), measured);
    model.setMatchedControlPointId(StringC(L"P1"), StringC(L"MEAS_0"));

    // An unknown id yields a default value: coordinate 0, validity 0 or an empty id. A caller that
    // must tell a missing point from one at the origin has to ask hasControlPoint.
    EXPECT_EQ(model.getControlPoint(StringC(L"P9")).East().Double(), 0.0);
    EXPECT_FALSE(model.hasControlPoint(StringC(L"P9")));
    EXPECT_EQ(model.getMeasurement(StringC(L"MEAS_5")).GetValidity(), 0u);
    EXPECT_EQ(utf8(model.getMatchedControlPointId(StringC(L"MEAS_5"))), "");
    // Counted after the failed lookups: one that inserted its default entry would raise a count to
    // 2.
    EXPECT_EQ(model.getNumberOfControlPoints(), 1);
    EXPECT_EQ(model.getNumberOfMeasurements(), 1);
    EXPECT_EQ(model.getNumberOfMatches(), 1);
    // Stored values are found.
    EXPECT_EQ(model.getControlPoint(StringC(L"P1")).North().Double(), 2.0);
    EXPECT_EQ(model.getMeasurement(StringC(L"MEAS_0")).GetHz(), 1.25);
    EXPECT_EQ(utf8(model.getMatchedControlPointId(StringC(L"MEAS_0"))), "P1");
}

} // namespace
} // namespace app_test
